// The floating-point conversions declared in include/charconv, on the C library's printf and strtod, which
// round correctly.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class T>
T read_back(const char* text) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The fewest digits ("%.*f" or "%.*e") that read back as `value`: printf rounds to the nearest, so the first
// precision that reads back gives the digits closest to the value among the shortest.
template <class T>
std::string shortest(T value, char conversion) {
  static constexpr int kMaxPrecision = 1100;  // enough for the smallest double in fixed notation
  std::string text(64, '\0');
  for (int precision = 0;; ++precision) {
    const char format[] = {'%', '.', '*', conversion, '\0'};
    int n = std::snprintf(text.data(), text.size(), format, precision, static_cast<double>(value));
    if (n >= static_cast<int>(text.size())) {
      text.resize(static_cast<size_t>(n) + 1);
      n = std::snprintf(text.data(), text.size(), format, precision, static_cast<double>(value));
    }
    if (read_back<T>(text.c_str()) == value || precision >= kMaxPrecision) {
      text.resize(static_cast<size_t>(n));
      return text;
    }
  }
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result to_text(char* first, char* last, T value, std::chars_format format) {
  if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
  if (format == std::chars_format::fixed) return put(first, last, shortest(value, 'f'));
  if (format == std::chars_format::scientific) return put(first, last, shortest(value, 'e'));
  // Either notation, whichever is shorter; fixed when they tie.
  const std::string fixed = shortest(value, 'f'), scientific = shortest(value, 'e');
  return put(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the number at [first, last) in the given format, 0 when there is none.
size_t number_length(const char* first, const char* last, std::chars_format format) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  for (const char* word : {"infinity", "inf", "nan"}) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) >= n && strncasecmp(p, word, n) == 0)
      return static_cast<size_t>(p + n - first);
  }
  size_t digits = 0;
  while (p < last && is_digit(*p)) ++p, ++digits;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && is_digit(*p)) ++p, ++digits;
  }
  if (digits == 0) return 0;
  const bool may_have_exponent = format != std::chars_format::fixed;
  bool has_exponent = false;
  if (may_have_exponent && p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && is_digit(*q)) {
      while (q < last && is_digit(*q)) ++q;
      p = q;
      has_exponent = true;
    }
  }
  if (format == std::chars_format::scientific && !has_exponent) return 0;
  return static_cast<size_t>(p - first);
}

// A decimal of few digits and a small exponent, such as pictures and documents are full of, read without
// strtod (whose exact method is slow in the browser): when the digits as an integer and the power of ten are
// both exact in T, one division or multiplication rounds correctly, so the value is strtod's. False for
// anything else.
template <class T>
bool read_short_decimal(const char* p, const char* end, T& out) {
  constexpr int kDigits = sizeof(T) == sizeof(float) ? 7 : 15;  // below 2^24 and 2^53
  constexpr int kMaxPower = sizeof(T) == sizeof(float) ? 10 : 22;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t digits = 0;
  int count = 0, exponent = 0;
  bool leading = true;
  for (bool fraction = false; p < end; ++p) {
    if (*p == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (!is_digit(*p)) break;
    if (fraction) --exponent;
    if (leading && *p == '0') continue;
    leading = false;
    if (++count > kDigits) return false;
    digits = digits * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (p < end) {  // the exponent
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    int e = 0;
    for (; p < end; ++p) {
      if (!is_digit(*p) || e > 1000) return false;
      e = e * 10 + (*p - '0');
    }
    exponent += down ? -e : e;
  }
  if (exponent < -kMaxPower || exponent > kMaxPower) return false;
  T power = 1;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
  const T magnitude = exponent < 0 ? static_cast<T>(digits) / power : static_cast<T>(digits) * power;
  out = negative ? -magnitude : magnitude;
  return true;
}

template <class T>
std::from_chars_result from_text(const char* first, const char* last, T& value, std::chars_format format) {
  const size_t length = number_length(first, last, format);
  if (length == 0) return {first, std::errc::invalid_argument};
  if (read_short_decimal(first, first + length, value)) return {first + length, std::errc()};
  const std::string text(first, length);  // strtod needs the end marked
  errno = 0;
  const T read = read_back<T>(text.c_str());
  // strtod also flags a subnormal result, which from_chars gives as it is.
  if (errno == ERANGE && (read == 0 || std::isinf(read)))
    return {first + length, std::errc::result_out_of_range};
  value = read;
  return {first + length, std::errc()};
}

}  // namespace

namespace std {

#if _LIBCPP_VERSION < 14000
to_chars_result to_chars(char* first, char* last, float value) {
  return to_text(first, last, value, chars_format::general);
}
to_chars_result to_chars(char* first, char* last, double value) {
  return to_text(first, last, value, chars_format::general);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return to_text(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return to_text(first, last, value, format);
}
#endif

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format) {
  return from_text(first, last, value, format);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
  return from_text(first, last, value, format);
}

}  // namespace std

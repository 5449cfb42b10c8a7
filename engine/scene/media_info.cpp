/*
 * Reads just enough of a WAV or SVG header to learn a sound's length and format or a picture's
 * size. read_wav_info walks the chunks of a seekable stream until it meets the samples;
 * read_svg_info scans text up to the root tag, where attribute picks out a value and pixels turns
 * it into world units. Trouble goes into the result's error field, sometimes beside values that
 * were still read, so error and not a zero tells whether reading went well. Nothing is kept
 * between calls.
 */
#include "engine/scene/media_info.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace eng {

namespace {

// WAV numbers are little-endian, so the bytes are joined by hand and the result does not depend on
// the machine's byte order. The top byte is widened to unsigned before its shift, since 0x80 or
// more shifted by 24 does not fit a signed int. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A short read counts as failure, so no caller goes on with a partly filled buffer.
bool read_bytes(std::istream& in, unsigned char* out, size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

WavInfo read_wav_info(std::istream& in) {
  WavInfo info;
  in.seekg(0, std::ios::end);
  const std::streamoff file_size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (file_size < 0 || !in) {
    info.error = "cannot read the file";
    return info;
  }

  std::array<unsigned char, 12> riff{};
  if (!read_bytes(in, riff.data(), riff.size()) ||
      std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE") {
    info.error = "not a WAV file (no RIFF/WAVE header)";
    return info;
  }

  bool have_format = false;
  int block_align = 0;
  std::streamoff at = 12;
  // Another chunk needs at least eight bytes, its id and its size. Ids other than the two handled
  // below are stepped over by size alone.
  while (at + 8 <= file_size) {
    std::array<unsigned char, 8> head{};
    in.seekg(at);
    if (!read_bytes(in, head.data(), head.size())) break;
    const std::string_view id(reinterpret_cast<char*>(head.data()), 4);
    const std::streamoff size = le32(head.data() + 4);
    const std::streamoff body = at + 8;
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      // Reading the chunk's head left the stream at its body, so the fields follow directly. Extra
      // bytes of a longer format chunk are skipped by the step at the loop's end.
      if (size < 16 || !read_bytes(in, fmt.data(), fmt.size())) {
        info.error = "short format chunk";
        return info;
      }
      const uint16_t format = le16(fmt.data());
      if (format != 1 && format != 0xFFFE) {
        info.error = "not PCM (format " + std::to_string(format) + ")";
        return info;
      }
      info.channels = le16(fmt.data() + 2);
      info.sample_rate = static_cast<int>(le32(fmt.data() + 4));
      block_align = le16(fmt.data() + 12);
      info.bits = le16(fmt.data() + 14);
      have_format = true;
    } else if (id == "data") {
      if (!have_format) {
        info.error = "data chunk before the format chunk";
        return info;
      }
      // Both values divide below, so zero must stop here. The rate can also turn negative, when
      // the stored 32-bit number is above INT_MAX.
      if (info.sample_rate <= 0 || block_align <= 0) {
        info.error = "bad format: sample rate " + std::to_string(info.sample_rate) + ", block size " +
                     std::to_string(block_align);
        return info;
      }
      // A header written before the recording ended may claim more than the file holds.
      const std::streamoff bytes = std::min(size, file_size - body);
      // The integer division drops an incomplete last block. 176400 bytes in blocks of 4 make
      // 44100 blocks, which at 44100 per second last 1 second.
      info.length = static_cast<double>(bytes / block_align) / info.sample_rate;
      // The length is already set, so a file with another sample size yields both a length and an
      // error.
      if (info.bits != 16)
        info.error = "expected 16-bit samples, found " + std::to_string(info.bits) + "-bit";
      return info;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  info.error = have_format ? "no data chunk" : "no format chunk";
  return info;
}

namespace {

// The value of one attribute of an element's opening tag, or nullopt.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  // Walks the name="value" pairs in order and compares whole names, so stroke-width is not taken
  // for width as a plain text search would do. The result is a view into tag. A value without
  // quotes, or without its closing quote, ends the search even if the wanted name comes later.
  size_t i = 0;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < tag.size()) {
    while (i < tag.size() && space(tag[i])) ++i;
    const size_t name_start = i;
    while (i < tag.size() && !space(tag[i]) && tag[i] != '=') ++i;
    const std::string_view key = tag.substr(name_start, i - name_start);
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      if (i == name_start) ++i;  // a stray character: step over it
      continue;
    }
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i++];
    const size_t end = tag.find(quote, i);
    if (end == std::string_view::npos) return std::nullopt;
    if (key == name) return tag.substr(i, end - i);
    i = end + 1;
  }
  return std::nullopt;
}

// A length in pixels ("320", "320px", "12.5"); an error for other units.
bool pixels(std::string_view text, float& out, std::string& error, const char* what) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  const std::string_view unit(end, static_cast<size_t>(text.data() + text.size() - end));
  // Writing the test as !(value > 0) also turns away NaN. "50%" parses as 50 but fails on its
  // unit.
  if (ec != std::errc() || !(value > 0) || (unit != "" && unit != "px")) {
    error = std::string(what) + " \"" + std::string(text) + "\" is not a positive length in pixels";
    return false;
  }
  // "320px" becomes 3.2 world units. A refused text never gets here, so out keeps the caller's
  // default.
  out = value / kPixelsPerUnit;
  return true;
}

}  // namespace

SvgInfo read_svg_info(std::string_view text) {
  SvgInfo info;
  size_t at = 0;
  // Skip the XML declaration, processing instructions, comments and the doctype up to the root element.
  while (true) {
    at = text.find('<', at);
    if (at == std::string_view::npos) {
      info.error = "no <svg> root element";
      return info;
    }
    // Each skip leaves at on the terminator, and the next search for '<' goes on from there.
    // Comments are tested before other "<!" markup because their text may contain a '>' of its
    // own.
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<?")) {
      at = text.find("?>", at);
    } else if (rest.starts_with("<!--")) {
      at = text.find("-->", at);
    } else if (rest.starts_with("<!")) {
      at = text.find('>', at);
    } else {
      break;
    }
    if (at == std::string_view::npos) {
      info.error = "no <svg> root element";
      return info;
    }
  }
  const std::string_view rest = text.substr(at + 1);
  // The character after the name has to end it, so a root such as <svgx> is refused.
  if (!rest.starts_with("svg") || rest.size() < 4 ||
      (rest[3] != ' ' && rest[3] != '\t' && rest[3] != '\n' && rest[3] != '\r' && rest[3] != '>' &&
       rest[3] != '/')) {
    info.error = "the root element is not <svg>";
    return info;
  }
  const size_t close = rest.find('>');
  if (close == std::string_view::npos) {
    info.error = "unterminated <svg> tag";
    return info;
  }
  const std::string_view tag = rest.substr(3, close - 3);
  // A missing attribute keeps the default and is no error. If both values are bad, the message
  // about the height replaces the one about the width.
  if (auto w = attribute(tag, "width")) pixels(*w, info.width, info.error, "width");
  if (auto h = attribute(tag, "height")) pixels(*h, info.height, info.error, "height");
  return info;
}

}  // namespace eng

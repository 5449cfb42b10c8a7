/*
 * Converts calendar dates to and from day counts, ticks and ISO text. Day counts start at 0 for
 * 0001-01-01, and the tick functions scale them by kTicksPerDay. Conversions to and from ticks
 * clamp what is out of range, while parse_iso rejects it.
 */
#include "engine/store/date.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Days from 0001-01-01 to the given date (civil-from-days arithmetic over 400-year eras).
int64_t days_since_epoch(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end. For 0001-01-01, y is 0, mp is 10 and doy is 306, which gives day 0.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to round down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;  // March = 0
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days_from_0000_03_01 = era * 146097 + doe;
  return days_from_0000_03_01 - 306;  // 0000-03-01 .. 0001-01-01 is 306 days
}

// The inverse of days_since_epoch. Day 0 gives z = 306, yoe = 0 and mp = 10, which is January 1;
// the year then goes up by one because January belongs to the March-based year before.
Date date_from_days(int64_t days) {
  const int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
  // year does not spill into the next.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Date{year, month, day};
}

const int64_t kLastDay = days_since_epoch(kMaxYear, 12, 31);

}  // namespace

bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 has 0 days, which also keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

bool is_valid(Date date) {
  return date.year >= kMinYear && date.year <= kMaxYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= days_in_month(date.year, date.month);
}

Date today_local() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time cannot be worked out, the date is 1970-01-01.
  if (localtime_r(&now, &local) == nullptr) return Date{1970, 1, 1};
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int64_t to_ticks(Date date) {
  const int year = std::clamp(date.year, kMinYear, kMaxYear);
  const int month = std::clamp(date.month, 1, 12);
  // The day is clamped last because its limit depends on the clamped year and month: 2023-02-31
  // becomes 2023-02-28.
  const int day = std::clamp(date.day, 1, days_in_month(year, month));
  return days_since_epoch(year, month, day) * kTicksPerDay;
}

Date from_ticks(int64_t ticks) {
  // The division drops the time of day. Negative counts give 0001-01-01.
  const int64_t days = std::clamp<int64_t>(ticks / kTicksPerDay, 0, kLastDay);
  return date_from_days(days);
}

uint64_t packed_form(Date date) {
  return static_cast<uint64_t>(to_ticks(date));
}

Date from_packed(uint64_t packed) {
  // Keeps the low 62 bits, so the cast to a signed value cannot turn negative.
  constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
  return from_ticks(static_cast<int64_t>(packed & kTicksMask));
}

std::string to_iso(Date date) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

std::optional<Date> parse_iso(std::string_view text) {
  // The length is checked first, which keeps every index below in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t count) -> std::optional<int> {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day) return std::nullopt;
  const Date date{*year, *month, *day};
  // Digits alone are not enough: 2023-02-29 gets this far and is rejected here.
  if (!is_valid(date)) return std::nullopt;
  return date;
}

}  // namespace eng

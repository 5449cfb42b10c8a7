#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A calendar date at local midnight (proleptic Gregorian, years 1 to 9999), as the save store keeps it.
struct Date {
  int year = 1;
  int month = 1;
  int day = 1;

  friend bool operator==(const Date&, const Date&) = default;
  friend std::strong_ordering operator<=>(const Date&, const Date&) = default;
};

inline constexpr int64_t kTicksPerDay = 864'000'000'000;  // 100-ns intervals in a day

bool is_leap_year(int year);
int days_in_month(int year, int month);
// Years 1 to 9999, a real month and a day that month has.
bool is_valid(Date date);

// Today's local date with the time of day cleared.
Date today_local();

// 100-ns intervals since 0001-01-01 00:00. Fields outside the valid range are clamped into it first.
int64_t to_ticks(Date date);
// The date a tick count falls on (time of day dropped); counts outside 0001-01-01..9999-12-31 are clamped.
Date from_ticks(int64_t ticks);

// The 64-bit packed form of a date-and-time value: ticks in the low 62 bits, the time-zone kind in the top
// two. Our dates carry no kind, so the packed form equals the tick count.
uint64_t packed_form(Date date);
// Reads a packed form, ignoring its kind bits.
Date from_packed(uint64_t packed);

// "2026-12-23"; years below 1000 are zero-padded to four digits.
std::string to_iso(Date date);
// Exactly "YYYY-MM-DD" naming a valid date; anything else gives nullopt.
std::optional<Date> parse_iso(std::string_view text);

}  // namespace eng

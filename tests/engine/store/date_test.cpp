/*
 * Checks calendar dates and their conversions to ticks, to the packed form and to ISO text, as
 * well as today's local date. Ticks count from 1 January of year 1, which is 0, and grow by
 * kTicksPerDay for each day up to the end of 9999. Tick counts outside that range are clamped,
 * while text that is not an exact, real date is refused.
 */
#include "engine/store/date.h"

#include <gtest/gtest.h>

#include <ctime>

namespace eng {
namespace {

TEST(Date, PackedFormOfTheResetDate) {
  // For this date the packed number equals the plain tick count, with the top two bits zero.
  EXPECT_EQ(packed_form(Date{2017, 11, 4}), 636453504000000000u);
  EXPECT_EQ(from_packed(636453504000000000u), (Date{2017, 11, 4}));
  // A kind in the top two bits does not change the date.
  EXPECT_EQ(from_packed(636453504000000000u | (uint64_t{2} << 62)), (Date{2017, 11, 4}));
}

TEST(Date, TicksOfKnownDates) {
  struct Case {
    Date date;
    int64_t ticks;
  };
  // The first two rows fix the origin and the size of a day. 1 March 2000 comes right after the
  // leap day of a century year, and the last row is the upper limit.
  const Case cases[] = {
      {{1, 1, 1}, 0},
      {{1, 1, 2}, kTicksPerDay},
      {{1970, 1, 1}, 621355968000000000},
      {{2000, 3, 1}, 630874656000000000},
      {{9999, 12, 31}, 3155378112000000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_ticks(c.date), c.ticks) << to_iso(c.date);
    EXPECT_EQ(from_ticks(c.ticks), c.date) << to_iso(c.date);
  }
}

TEST(Date, EveryDayFromYear1To9999RoundTripsOneDayApart) {
  Date expected{1, 1, 1};
  // Covers over 3.6 million days. The expected date is advanced by its own carry from day to month
  // to year, independent of the tick arithmetic, and ASSERT stops at the first mismatch instead of
  // reporting every later day too.
  for (int64_t ticks = 0; ticks <= to_ticks(Date{9999, 12, 31}); ticks += kTicksPerDay) {
    const Date got = from_ticks(ticks);
    ASSERT_EQ(got, expected) << ticks;
    ASSERT_EQ(to_ticks(got), ticks);
    // The next calendar day.
    if (++expected.day > days_in_month(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

TEST(Date, TimeOfDayIsDroppedAndOutOfRangeTicksAreClamped) {
  // One tick before the next midnight still belongs to the same day.
  EXPECT_EQ(from_ticks(636453504000000000 + kTicksPerDay - 1), (Date{2017, 11, 4}));
  EXPECT_EQ(from_ticks(-1), (Date{1, 1, 1}));
  EXPECT_EQ(from_ticks(INT64_MAX), (Date{9999, 12, 31}));
}

TEST(Date, OrderAndEquality) {
  EXPECT_EQ((Date{2017, 11, 4}), (Date{2017, 11, 4}));
  EXPECT_NE((Date{2017, 11, 4}), (Date{2017, 11, 5}));
  // The later date has the smaller month here, and the smaller day in the next line, so a
  // comparison that did not start with the year, then the month, would fail.
  EXPECT_LT((Date{2017, 12, 1}), (Date{2018, 1, 1}));
  EXPECT_LT((Date{2018, 1, 31}), (Date{2018, 2, 1}));
}

TEST(Date, TodayIsTheLocalCalendarDate) {
  // Read before today_local, so if midnight passes in between, today can only be one day ahead of
  // this reading, not behind it.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const Date today = today_local();
  // Allow for midnight passing between the two readings.
  const Date seen{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  EXPECT_TRUE(today == seen || to_ticks(today) == to_ticks(seen) + kTicksPerDay) << to_iso(today);
  EXPECT_TRUE(is_valid(today));
}

TEST(Date, IsoTextRoundTrips) {
  for (const Date d :
       {Date{2026, 12, 23}, Date{1, 1, 1}, Date{5, 3, 7}, Date{2000, 2, 29}, Date{9999, 12, 31}}) {
    const std::string text = to_iso(d);
    ASSERT_EQ(text.size(), 10u) << text;
    EXPECT_EQ(parse_iso(text), d) << text;
  }
  EXPECT_EQ(to_iso(Date{2026, 12, 23}), "2026-12-23");
  EXPECT_EQ(to_iso(Date{5, 3, 7}), "0005-03-07");
}

TEST(Date, ParseIsoRejectsAnythingButARealDate) {
  // Lengths, separators and digits are strict, and the day must exist: 1900 is divisible by 100
  // but not by 400, so it has no 29 February, while 2016 does. The full-width digits look like a
  // year but are not ASCII.
  for (const char* bad : {"",           "2017-02-29", "1900-02-29",     "2016-02-30",
                          "2017-04-31", "2017-13-01", "2017-00-10",     "2017-01-00",
                          "2017-01-32", "0000-01-01", "2017-1-01",      "2017-01-1",
                          "20170101",   "2017/01/01", " 2017-01-01",    "2017-01-01 ",
                          "+017-01-01", "2017-0a-01", "２０１７-01-01", "2017-01-01T00:00"})
    EXPECT_EQ(parse_iso(bad), std::nullopt) << bad;
  EXPECT_EQ(parse_iso("2016-02-29"), (Date{2016, 2, 29}));
}

}  // namespace
}  // namespace eng

// The ledger at each launch: the first-launch hearts, the daily hearts and the daily popup.
#include "tests/game/hearts/hearts_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class DailyGrant : public HeartsFixture {};

TEST_F(DailyGrant, FirstLaunchGives88HeartsThePopupAndTheSpecialButton) {
  system.set_language("Japanese");
  launch(kDay);
  EXPECT_EQ(ledger->Heart(), 88);
  EXPECT_EQ(label(), "88");
  EXPECT_EQ(panel(), "heart_panel_5");
  EXPECT_TRUE(logged("起動回数1ハート数88"));
  EXPECT_EQ(live_named("login_j"), 1u);
  EXPECT_EQ(live_named("SP_BTN_j"), 1u);
  EXPECT_EQ(sounds(), Strings{"pinporon"});

  // What the next launch finds on disk.
  close_stores();
  open_stores();
  EXPECT_EQ(saves->GetInt("heartCount", -1), 88);
  EXPECT_EQ(saves->GetInt("kidouCount", -1), 1);
  EXPECT_EQ(saves->GetDate("todayNow"), kDay);
  EXPECT_TRUE(saves->GetBool("easyS_sumi", false));
}

TEST_F(DailyGrant, ASecondLaunchTheSameDayGrantsNothingAndShowsNoPopup) {
  launch(kDay);
  ledger->AddHeartTap();
  launch(kDay);
  EXPECT_EQ(ledger->Heart(), 89);
  EXPECT_EQ(label(), "89");
  EXPECT_EQ(stored_heart(), 89);
  EXPECT_TRUE(logged("///////////今日やってる"));
  EXPECT_EQ(live_named("login_e"), 0u);
  EXPECT_EQ(live_named("SP_BTN_e"), 1u);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(saves->GetDate("todayNow"), kDay);
}

struct OtherDay {
  const char* name;
  bool has_date;
  eng::Date last;
};

class DailyGrantOnAnotherDay : public HeartsFixture, public ::testing::WithParamInterface<OtherDay> {};

// Any other date counts, also one in the future (the clock set back). A missing date, which no writer leaves
// behind, counts as another day too.
TEST_P(DailyGrantOnAnotherDay, GrantsFiveHeartsAndShowsThePopup) {
  seed_started(40, GetParam().last);
  if (!GetParam().has_date) saves->DeleteKey("todayNow");
  launch(kDay);
  EXPECT_EQ(ledger->Heart(), 45);
  EXPECT_EQ(label(), "45");
  EXPECT_EQ(stored_heart(), 45);
  EXPECT_TRUE(logged("///////////今日やってない"));
  EXPECT_EQ(live_named("login_e"), 1u);
  EXPECT_EQ(sounds(), Strings{"pinporon"});
  EXPECT_EQ(saves->GetDate("todayNow"), kDay);

  launch(kDay);  // and only once that day
  EXPECT_EQ(ledger->Heart(), 45);
  EXPECT_EQ(live_named("login_e"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyGrantOnAnotherDay,
                         ::testing::Values(OtherDay{"NextDay", true, kDayBefore},
                                           OtherDay{"ClockSetBack", true, kNextDay},
                                           OtherDay{"MissingDate", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyGrant, ADailyGrantPassesTheCaps) {
  seed_started(998, kDayBefore);
  launch(kDay);
  EXPECT_EQ(ledger->Heart(), 1003);
  EXPECT_EQ(stored_heart(), 1003);
}

}  // namespace

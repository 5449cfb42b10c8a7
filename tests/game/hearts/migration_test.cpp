// The move of the older edition's heart count, and the developer reset of the saved hearts.
#include "engine/store/date.h"
#include "game/hearts/saved_state.h"
#include "tests/game/hearts/hearts_fixture.h"

namespace {

// One starting state of the two stores and what the first launch must make of it. -1 can mean
// "absent" because the test also passes -1 as the default when it reads the keys back.
struct Installation {
  const char* name;
  int kidou;       // -1: absent
  int save_heart;  // -1: absent
  bool already_moved;
  // Expected after the first launch.
  int hearts;
  int kidou_after;  // -1: absent
  int save_heart_after;
  bool daily_popup;
};

class Migration : public HeartsFixture, public ::testing::WithParamInterface<Installation> {};

// A "kidou" of 2 or more marks an older installation whose hearts are still to be moved. With
// kidou 5 and SaveHeart 12 the ledger ends at 12 + 10 = 22; with no SaveHeart it ends at 10. A
// kidou of 1 moves nothing, and the normal first start grants 88 with its popup.
TEST_P(Migration, MovesTheOlderEditionsCountOnce) {
  const Installation& c = GetParam();
  if (c.kidou >= 0) prefs->SetInt("kidou", c.kidou);
  if (c.save_heart >= 0) prefs->SetInt("SaveHeart", c.save_heart);
  prefs->Save();
  // The seeded date is the launch day itself, so no daily grant is added and the 40 must come
  // through unchanged.
  if (c.already_moved) seed_started(40, kDay);

  launch(kDay, /*run_first_frame=*/false);  // the move happens on creation, before the start
  // Only a move has stored a count by now; in the other cases the first frame below has yet to
  // run.
  if (c.kidou >= 2 && !c.already_moved) {
    EXPECT_EQ(stored_heart(), c.hearts);
    EXPECT_EQ(label(), std::to_string(c.hearts));
  }
  world->step();

  EXPECT_EQ(ledger->Heart(), c.hearts);
  EXPECT_EQ(stored_heart(), c.hearts);
  EXPECT_EQ(prefs->GetInt("kidou", -1), c.kidou_after);
  EXPECT_EQ(prefs->GetInt("SaveHeart", -1), c.save_heart_after);
  EXPECT_EQ(saves->GetInt("kidouCount", -1), 1);
  EXPECT_EQ(saves->GetDate("todayNow"), kDay);
  EXPECT_TRUE(saves->GetBool("easyS_sumi", false));
  EXPECT_EQ(live_named("login_e"), c.daily_popup ? 1u : 0u);

  // A later launch moves nothing again.
  prefs->SetInt("kidou", 7);
  prefs->Save();
  launch(kNextDay);
  // The 5 is the next day's grant, for example 22 + 5 = 27. A second move would also have set
  // "kidou" back to 0, so the 7 must survive.
  EXPECT_EQ(ledger->Heart(), c.hearts + 5);
  EXPECT_EQ(prefs->GetInt("kidou", -1), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, Migration,
    ::testing::Values(Installation{"OlderEditionWithHearts", 5, 12, false, 22, 0, 8, false},
                      Installation{"FirstLaunchOfThisEdition", 1, -1, false, 88, 1, -1, true},
                      Installation{"OlderEditionWithoutSavedHearts", 3, -1, false, 10, 0, 8, false},
                      Installation{"AlreadyMoved", 5, 12, true, 40, 5, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A day has 864,000,000,000 ticks of 100 ns, and 736,636 days lie between 1 January of year 1 and
// 4 November 2017; their product is the number below.
TEST(SavedStateDate, TheResetDatesPackedFormIsItsTickCount) {
  EXPECT_EQ(eng::packed_form(kResetDate), 636453504000000000ULL);
  EXPECT_EQ(eng::from_packed(636453504000000000ULL), (eng::Date{2017, 11, 4}));
}

class SavedStateReset : public HeartsFixture {};

// The launch first moves the older count, so the reset has hearts in both stores to clear. The
// stores are then closed and reopened, so the checks read what reached the files and not what was
// in memory.
TEST_F(SavedStateReset, LeavesANewPlayerWithNoHeartsAndTheNextStartGrants88) {
  prefs->SetInt("kidou", 4);
  prefs->SetInt("SaveHeart", 30);
  prefs->Save();
  launch(kDay);
  ledger->add_Heart();

  EXPECT_EQ(reset_saved_state(*world), kResetDate);
  EXPECT_EQ(prefs->GetString("today_save"), "636453504000000000");
  world.reset();
  close_stores();
  open_stores();
  // Each default differs from the expected value, so a key that is missing fails the check instead
  // of passing as a reset one.
  EXPECT_EQ(saves->GetInt("heartCount", -1), 0);
  EXPECT_EQ(saves->GetInt("kidouCount", -1), 0);
  EXPECT_EQ(saves->GetDate("todayNow"), kResetDate);
  EXPECT_FALSE(saves->GetBool("easyS_sumi", true));
  EXPECT_EQ(prefs->GetInt("kidou", -1), 0);
  EXPECT_EQ(prefs->GetInt("SaveHeart", -1), 0);
  EXPECT_FALSE(prefs->HasKey("today_save"));  // written without a flush

  launch(kDay);
  // With "kidouCount" at 0 this is a first start again, and with "kidou" at 0 no older count is
  // moved on top of the 88.
  EXPECT_EQ(ledger->Heart(), 88);
  EXPECT_EQ(live_named("login_e"), 1u);
}

}  // namespace

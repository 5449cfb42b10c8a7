// The paid special time behind the desktop's break card: while the full-screen card covers the ride, the
// countdown and the special-vehicle panel's buttons wait, so that a 60 s period keeps its 60 s of play.
// Before, a card watched through ate 5 of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_content.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/desktop_screen.h"
#include "engine/services/fake_consent.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "tests/support/fake_device.h"

namespace {

class AdBreak : public testing::Test {
 protected:
  void SetUp() override {
    content.load(TRAIN_RIDE_SOURCE_DIR "/content");
    ASSERT_TRUE(content.ok()) << content.problems().front().text();
    start();
  }
  // A first start of the ride (the daily popup open), on fresh stores.
  void start() {
    world.reset();
    device.saves = eng::SaveStore::in_memory();
    device.prefs = eng::PreferenceStore::in_memory();
    world = std::make_unique<eng::World>(eng::WorldConfig{1.0 / 60.0, 5});
    device.attach(*world);
    device.system.set_today(eng::Date{2026, 12, 23});
    device.system.set_language("English");
    world->services().ads = &ads;
    world->services().consent = &consent;
    world->input().set_screen_size(1280, 720);
    content.attach(*world);
    world->system<eng::DesktopScreen>().attach(&ads, &consent, app::desktop_looks(content));
    world->load_scene("MainScene");
    world->step();
  }
  void TearDown() override { world.reset(); }

  void run_seconds(double seconds) {
    const double until = world->time() + seconds;
    while (world->time() < until - 1e-9) world->step();
  }
  void tap(eng::Object* o) {
    ASSERT_NE(o, nullptr);
    world->queue_tap(*o);
    world->step();
  }
  void tap(const std::string& name) { tap(world->find(name)); }
  bool card_up() { return world->system<eng::DesktopScreen>().card() != nullptr; }
  std::string countdown() {
    eng::Object* o = world->find("TimerText");
    return o && o->text() ? o->text()->text : "none";
  }
  bool panel_up() { return world->find("SP_item_BTN") != nullptr; }

  // Buys the special time; returns the game time of the purchase.
  double buy_special_time() {
    tap("CloseBtn");  // the daily popup
    tap(world->find_with_tag("SP_BTN"));
    run_seconds(0.5);
    tap("UseBtn");
    EXPECT_TRUE(panel_up());
    return world->time();
  }

  eng::Content content;
  testing_support::FakeDevice device;
  eng::DesktopAds ads;  // a card of 5 s, as in the window game
  eng::FakeConsent consent;
  std::unique_ptr<eng::World> world;
};

TEST_F(AdBreak, TheSpecialTimeWaitsWhileTheCardIsUp) {
  struct Case {
    const char* what;
    bool closed_early;
    double held;  // seconds of the card
  };
  for (const Case c : {Case{"watched through", false, eng::DesktopAds::kOnScreenSeconds},
                       Case{"closed after 2 s", true, 2.0}}) {
    SCOPED_TRACE(c.what);
    start();
    const double bought = buy_special_time();
    run_seconds(10);
    tap("Heart_plus_Btn");
    tap("WatchBtn");
    world->step();  // the ad opens a frame after the show
    ASSERT_TRUE(card_up());
    const double card_shown = world->time();
    const std::string before = countdown();
    EXPECT_EQ(before.size(), 2u) << before;
    run_seconds(c.closed_early ? 2 : 4.5);
    ASSERT_TRUE(card_up());
    EXPECT_EQ(countdown(), before) << "the countdown stands still behind the card";
    if (c.closed_early) {
      eng::Object* close = world->system<eng::DesktopScreen>().card()->find_child("CloseBtn");
      ASSERT_NE(close, nullptr);
      tap(close);
    }
    while (card_up()) world->step();
    const double card_time = world->time() - card_shown;
    EXPECT_NEAR(card_time, c.held, 0.05);

    // The period ends 60 s of play after the purchase: the card's seconds come on top.
    const double end = bought + 60 + card_time;
    run_seconds(end - 0.5 - world->time());
    EXPECT_TRUE(panel_up());
    EXPECT_EQ(countdown(), "0");
    run_seconds(1);
    EXPECT_FALSE(panel_up());
    EXPECT_EQ(world->find_with_tag("sp_timer"), nullptr);
  }
}

// Outside a special time the card holds nothing else: the heart button's offer still leads to its grant.
TEST_F(AdBreak, AWatchedCardGrantsItsHeartsOnce) {
  tap("CloseBtn");
  heart_controller_Script* ledger = find_heart_ledger(*world);
  ASSERT_NE(ledger, nullptr);
  run_seconds(2);
  const int before = ledger->Heart();
  tap("Heart_plus_Btn");
  tap("WatchBtn");
  run_seconds(eng::DesktopAds::kOnScreenSeconds + 1);
  EXPECT_FALSE(card_up());
  EXPECT_EQ(ledger->Heart(), before + 5);
}

}  // namespace

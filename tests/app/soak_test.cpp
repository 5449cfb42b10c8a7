// A long ride on the game's own ride scene: random taps, drags on the lever and anywhere else, and the
// device's language and network changing under it. Nothing may pile up: the scene's object count stays
// bounded, apart from the how-to popups that the permanent how-to button stacks one per tap by design.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "tests/support/fake_device.h"

namespace {

constexpr float kScreenWidth = 1280, kScreenHeight = 720;
constexpr int kFramesPerMinute = 60 * 60;
// One simulated hour (216,000 frames). The sanitizer build, some forty times slower on the ride scene, rides
// a quarter of it so that it stays off the suite's critical path.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMinutes = 15;
#else
constexpr int kMinutes = 60;
#endif

// Popups that stack by design, one more at every tap of their button: the how-to popup, the settings menu and
// the review prompt with its stars. They are counted apart from the ride's own objects.
bool in_stacking_popup(const eng::Object* o) {
  for (; o; o = o->parent()) {
    const std::string& tag = o->tag();
    if (tag == "howto" || tag == "Set_menu" || tag == "review" || tag.rfind("hoshi_", 0) == 0) return true;
  }
  return false;
}

TEST(Soak, AnHourOfRandomInputOnTheRideSceneKeepsTheObjectCountBounded) {
  eng::Content content;
  content.load(TRAIN_RIDE_SOURCE_DIR "/content");
  ASSERT_TRUE(content.ok()) << content.problems().front().text();

  eng::World world(eng::WorldConfig{1.0 / 60.0, 20260510});
  int errors = 0;
  world.log().set_capture(false);
  world.log().set_sink([&errors](const eng::LogLine& line) { errors += line.level == eng::LogLevel::Error; });
  testing_support::FakeDevice device;
  eng::FakeAds ads;
  eng::FakeConsent consent;
  device.attach(world);
  world.services().ads = &ads;
  world.services().consent = &consent;
  device.system.set_today(eng::Date{2026, 5, 10});
  world.input().set_screen_size(kScreenWidth, kScreenHeight);
  content.attach(world);
  world.load_scene("MainScene");
  world.step();
  ASSERT_EQ(world.scene_name(), "MainScene");

  std::mt19937 rng(7);
  auto chance = [&rng](int one_in) { return std::uniform_int_distribution<int>(0, one_in - 1)(rng) == 0; };
  auto between = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  int drag_frames_left = 0;
  float drag_x = 0, drag_y = 0;
  size_t first_minutes_peak = 0, last_minutes_peak = 0, stacked_popups = 0;
  int taps = 0, drags = 0, changes = 0;

  for (int minute = 0; minute < kMinutes; ++minute) {
    for (int f = 0; f < kFramesPerMinute; ++f) {
      eng::Input& input = world.input();
      input.begin_frame();
      if (drag_frames_left > 0) {
        // A finger held down and moving, half the time on the lever at the right of the screen.
        drag_x = std::clamp(drag_x + between(-12, 12), 0.f, kScreenWidth);
        drag_y = std::clamp(drag_y + between(-20, 20), 0.f, kScreenHeight);
        if (--drag_frames_left > 0)
          input.pointer_move(drag_x, drag_y);
        else
          input.pointer_up(drag_x, drag_y);
      } else if (chance(20)) {
        world.queue_tap_at_pixel(between(0, kScreenWidth), between(0, kScreenHeight));
        ++taps;
      } else if (chance(240)) {
        drag_x = chance(2) ? between(1150, 1250) : between(0, kScreenWidth);
        drag_y = between(0, kScreenHeight);
        drag_frames_left = std::uniform_int_distribution<int>(2, 120)(rng);
        input.pointer_down(drag_x, drag_y);
        ++drags;
      }
      if (chance(1800)) {
        device.system.set_language(chance(2) ? "Japanese" : "English");
        ++changes;
      }
      if (chance(1800)) {
        device.system.set_reachability(chance(2) ? eng::Reachability::NotReachable
                                                 : eng::Reachability::ViaLocalArea);
        ++changes;
      }
      world.step();
      // A tap may lead out of the ride (a menu to the title); the ride starts again, as a child would.
      if (world.scene_name() != "MainScene") world.load_scene("MainScene");
    }
    size_t others = 0;
    stacked_popups = 0;
    for (const eng::Object* o : world.objects()) (in_stacking_popup(o) ? stacked_popups : others) += 1;
    if (minute < kMinutes / 4) first_minutes_peak = std::max(first_minutes_peak, others);
    if (minute >= kMinutes - kMinutes / 4) last_minutes_peak = std::max(last_minutes_peak, others);
  }

  RecordProperty("minutes", kMinutes);
  RecordProperty("objects_first_quarter_peak", static_cast<int>(first_minutes_peak));
  RecordProperty("objects_last_quarter_peak", static_cast<int>(last_minutes_peak));
  RecordProperty("stacked_popups", static_cast<int>(stacked_popups));
  EXPECT_EQ(errors, 0);
  EXPECT_GT(taps, kMinutes * 100);
  EXPECT_GT(drags, kMinutes * 5);
  EXPECT_GT(changes, kMinutes);
  // The ride renews its cars, trains and effects; it never accumulates them.
  EXPECT_GT(first_minutes_peak, 0u);
  EXPECT_LE(last_minutes_peak, first_minutes_peak + first_minutes_peak / 4);
  EXPECT_LE(last_minutes_peak, 1000u);
  EXPECT_LE(stacked_popups, static_cast<size_t>(taps));
}

}  // namespace

// The shared game helpers: partner lookups, the heart chance, the language pair and the popup swell.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/system/scripted_system.h"
#include "game/common/heart_chance.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/common/popup_swell.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"
#include "game/traffic/Taxi_Script.h"
#include "tests/support/prefab_builder.h"

namespace {

using testing_support::PrefabBuilder;

// A tappable thing that offers the heart chance.
struct ChanceTapper : eng::Behaviour {};
REGISTER_BEHAVIOUR(ChanceTapper) {}

// A bare world on a scripted Japanese device. Each test adds just the objects it needs, so lookups
// can also be checked while their partner is absent.
class CommonHelpers : public testing::Test {
 protected:
  void SetUp() override {
    world.services().system = &system;
    system.set_language("Japanese");
  }
  // The scene's language flag on "_ScriptFolder" (Japanese device) and a second one on "Localization".
  void add_flags(bool second_forced_english) {
    PrefabBuilder folder("_ScriptFolder");
    folder.behaviour("LocalizationController");
    world.instantiate_scene(folder);
    PrefabBuilder second("Localization");
    // With true, this flag reports English on the Japanese device while the first follows the
    // device, so a lookup that reads the wrong flag gives a visibly different answer.
    second.behaviour("LocalizationController", {{"ForceEnglish", eng::FieldValue{second_forced_english}}});
    world.instantiate_scene(second);
  }

  // The fixed seed makes the random draws repeat from run to run, which the win bounds of the
  // heart chance test rely on.
  eng::World world{{.seed = 3}};
  eng::ScriptedSystem system;
};

TEST_F(CommonHelpers, PartnersAreFoundByNameClassAndPathAndGoWithTheirObjects) {
  EXPECT_EQ(find_sound_board(world), nullptr);
  PrefabBuilder scene("_ScriptFolder");
  scene.behaviour("Audio_Controller");
  const int canvas = scene.node("Canvas", -1);
  scene.canvas();
  scene.node("LoadPanel", canvas);
  // The panel is hidden, and the lookups below must find it all the same.
  scene.shown(false);
  scene.node("TaxiObject", -1);
  scene.behaviour("Taxi_Script");
  scene.node("heart_controller", -1);  // the name without the class
  world.instantiate_scene(scene);

  ASSERT_NE(find_sound_board(world), nullptr);
  EXPECT_EQ(&find_sound_board(world)->object(), world.find("_ScriptFolder"));
  EXPECT_EQ(find_heart_ledger(world), nullptr);
  ASSERT_NE(find_load_panel(world), nullptr);
  EXPECT_EQ(find_load_panel(world)->name(), "LoadPanel");
  EXPECT_EQ(find_canvas(world), world.find("Canvas"));
  ASSERT_NE(find_taxi_object(world), nullptr);
  EXPECT_EQ(&find_taxi_object(world)->object(), world.find("TaxiObject"));
  EXPECT_EQ(find_partner<eng::Object>(world, "Canvas/LoadPanel"), find_load_panel(world));
  // The object exists but lacks the class, so the typed lookup gives null.
  EXPECT_EQ(find_partner<Audio_Controller>(world, "Canvas"), nullptr);

  // Destroying the canvas takes its child panel along, and the lookup must give null at once,
  // without a frame in between.
  world.destroy(world.find("Canvas"));
  EXPECT_EQ(find_load_panel(world), nullptr);
}

TEST_F(CommonHelpers, HeartChanceIsOfferedOnceAndAWinShowsTheEffectAndPaysTheLedger) {
  PrefabBuilder ledger_scene("heart_controller");
  ledger_scene.behaviour("heart_controller_Script");
  world.instantiate_scene(ledger_scene);
  PrefabBuilder effect("heart_get");
  eng::Object& tapper = world.create_object("car");
  tapper.set_position({2, 1, 5});
  auto& self = tapper.add<ChanceTapper>();
  // The ledger gets its first frame before its heart count is taken as the baseline.
  world.step();
  heart_controller_Script* ledger = find_heart_ledger(world);
  ASSERT_NE(ledger, nullptr);
  const int before = ledger->Heart();

  // 1 in 1: the first offer wins; the effect stands at the offset from the car.
  int ikkai2 = 0;
  EXPECT_TRUE(heart_chance(self, ikkai2, 1, &effect.prefab(), {0, 0.5f, 0}, ledger));
  // The counter is the caller's own and marks the offer as used; passing it in again at 1 is what
  // blocks the second call.
  EXPECT_EQ(ikkai2, 1);
  EXPECT_EQ(ledger->Heart(), before + 1);
  ASSERT_NE(world.find("heart_get"), nullptr);
  // The car at {2, 1, 5} plus the offset {0, 0.5, 0} gives {2, 1.5, 5}.
  EXPECT_EQ(world.find("heart_get")->position(), (eng::Vec3{2, 1.5f, 5}));

  // Later taps offer nothing, even at certain odds.
  EXPECT_FALSE(heart_chance(self, ikkai2, 1, &effect.prefab(), {0, 0.5f, 0}, ledger));
  EXPECT_EQ(ledger->Heart(), before + 1);

  // A lost draw still uses up the chance; a missing ledger or effect is no fault.
  int wins = 0;
  for (int i = 0; i < 200; ++i) {
    // A new counter for each draw, as a used one would refuse the offer without drawing.
    int fresh = 0;
    if (heart_chance(self, fresh, 20, nullptr, {}, nullptr)) ++wins;
    EXPECT_EQ(fresh, 1);
  }
  EXPECT_GT(wins, 0);
  // At 1 in 20, 200 draws win about 10 times, so bounds of 1 to 39 catch odds that are ignored
  // without pinning an exact count.
  EXPECT_LT(wins, 40);
  EXPECT_EQ(ledger->Heart(), before + 1);
}

TEST_F(CommonHelpers, LanguagePairPicksByTheNamedFlagAndPlacesUnderTheCanvas) {
  PrefabBuilder ja("howto_j"), en("howto_e");
  // The two templates differ in name and position, so the result shows which one was used and
  // whether its placement was kept.
  ja.position({1, 2, 0});
  en.position({3, 4, 0});
  eng::Object& canvas = world.create_object("Canvas");
  // The canvas stands away from the origin, so a placement taken in world space would show up as a
  // wrong local position.
  canvas.set_position({10, 0, 0});
  canvas.set_canvas(true);

  // No flag in the scene: English.
  EXPECT_FALSE(is_japanese(world));
  eng::Object* made = instantiate_in_language(world, &ja.prefab(), &en.prefab(), &canvas);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "howto_e");

  add_flags(true);
  EXPECT_TRUE(is_japanese(world));
  EXPECT_FALSE(is_japanese(world, kLocalization));
  made = instantiate_in_language(world, &ja.prefab(), &en.prefab(), &canvas);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "howto_j");
  EXPECT_EQ(made->parent(), &canvas);
  EXPECT_EQ(made->local_position(), (eng::Vec3{1, 2, 0}));  // the template's own placement
  EXPECT_EQ(instantiate_in_language(world, &ja.prefab(), &en.prefab(), &canvas, kLocalization)->name(),
            "howto_e");
  // Japanese is chosen and its template is null, so nothing is made; there is no fallback to the
  // English one.
  EXPECT_EQ(instantiate_in_language(world, nullptr, &en.prefab(), &canvas), nullptr);
  EXPECT_EQ(in_language(world, 1, 2), 1);
}

TEST_F(CommonHelpers, PopupSwellOvershootsThenSettlesAtItsEndScale) {
  struct Case {
    std::optional<float> end_depth;
    eng::Vec3 end;
  };
  // The end depth sets only z: 0 flattens the popup, 1 gives full depth, and no value keeps the
  // 0.5 it started with. Width and height end at 1 in each case.
  for (const Case& c : {Case{0.0f, {1, 1, 0}}, Case{1.0f, {1, 1, 1}}, Case{std::nullopt, {1, 1, 0.5f}}}) {
    eng::Object& popup = world.create_object("popup");
    popup.set_local_scale({0.2f, 0.2f, 0.5f});
    play_popup_swell(popup, c.end_depth);
    float peak = 0;
    // The 50 frames have to outlast the swell, because the end scale is compared exactly
    // afterwards.
    for (int f = 0; f < 50; ++f) {
      world.step();
      // Sampled every frame, since the overshoot is gone by the time the scale settles at 1; the
      // peak must pass 1.05.
      peak = std::max(peak, popup.local_scale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(popup.local_scale(), c.end);
    world.destroy(&popup);
    world.step();
  }
}

}  // namespace

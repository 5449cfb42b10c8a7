/*
 * Puts the ride's small decorative scripts into a simulated scene and checks what they leave
 * behind: a compass label, drifting pieces, a language-dependent button and sprite, and a growing,
 * fading effect. start() sets the language and builds the scene, add() attaches the script under
 * test to a new object, and stepped frames let it act. Results are read back from positions, tags,
 * object counts and the captured log. Where a script is expected to remove its object, the test
 * takes the object's id beforehand and looks that up afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "game/ride/Btn_controller_Script.h"
#include "game/ride/ScaleAndFadeScript.h"
#include "game/ride/mojiCntScript.h"
#include "tests/game/ride/ride_fixture.h"

namespace {

using eng::Vec3;
using V = eng::FieldValue;

class Dressing : public RideFixture {
 protected:
  // The ride scene, a second language flag on "Localization", and a first frame.
  void start(const char* language = "Japanese") {
    // The language is set first because LocalizationController has its answer as soon as it is
    // instantiated, without waiting for a frame.
    system.set_language(language);
    build();
    Builder flag("Localization");
    flag.behaviour("LocalizationController");
    world.instantiate(*keep(std::move(flag)), {});
    world.step();
  }

  // Field values go into the prefab before the object is made, so the script starts out with them.
  // The world owns the returned object, so the reference must not be used once the object has been
  // destroyed.
  eng::Object& add(const std::string& name, Vec3 at, const std::string& cls,
                   std::initializer_list<std::pair<const char*, V>> fields = {}, bool sprite = false) {
    Builder b(name);
    if (sprite) b.sprite();
    b.behaviour(cls, fields);
    return world.instantiate(*keep(std::move(b)), at);
  }

  eng::Object* canvas() { return world.find("Canvas"); }

  std::vector<eng::Object*> tagged(const std::string& tag) const { return world.find_all_with_tag(tag); }
};

TEST(CompassLabel, EachHeadingFallsInItsPointsRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Entry k starts at 11.25 + 22.5 * k degrees, lower bound included and upper bound excluded: 90
  // lies in entry 3, from 78.75 to 101.25. Entry 15 starts at 348.75 and wraps through 0 up to
  // 11.25. Negative headings, 360 and above, and NaN give -1.
  const struct {
    float heading;
    int entry;
  } table[] = {{0, 15},       {11.24f, 15}, {11.25f, 0},  {22.5f, 0},    {33.74f, 0},
               {33.75f, 1},   {90, 3},      {101.24f, 3}, {101.25f, 4},  {180, 7},
               {191.25f, 8},  {270, 11},    {337.5f, 14}, {348.74f, 14}, {348.75f, 15},
               {359.99f, 15}, {-0.01f, -1}, {360, -1},    {720, -1},     {nan, -1}};
  for (const auto& row : table) EXPECT_EQ(mojiCntScript::entry_for(row.heading), row.entry) << row.heading;
  // Every entry is some range's.
  std::vector<int> seen(16);
  // Half degrees are exact in float and miss the range bounds, which end in .25 or .75, so each
  // range gets 22.5 / 0.5 = 45 samples. The index cast relies on no heading in this loop giving
  // -1.
  for (float h = 0; h < 360; h += 0.5f) seen[static_cast<size_t>(mojiCntScript::entry_for(h))]++;
  for (int k = 0; k < 16; ++k) EXPECT_EQ(seen[static_cast<size_t>(k)], 45) << k;
}

TEST_F(Dressing, CompassLabelShowsOnlyWithAHeadingAndChangesOnlyWithItsRange) {
  start();
  std::vector<const eng::Prefab*> labels;
  for (int k = 0; k < 16; ++k) {
    Builder b("moji_" + std::to_string(k));
    b.tag("moji").position({5.35f, 4.35f, 0}).sprite();
    labels.push_back(keep(std::move(b)));
  }
  mojiCntScript* compass =
      add("CompassLabel", {}, "mojiCntScript", {{"moji_kirikae", V{labels}}}).get<mojiCntScript>();
  compass->canvas = canvas();  // as the scene's reference sets it

  // The desktop has no compass: no label at all, never a fixed north.
  world.run_frames(120);
  EXPECT_TRUE(tagged("moji").empty());
  EXPECT_EQ(compass->shown_entry(), -1);

  // 95 and 100 share entry 3, so the label stays. 400 is no valid heading and leaves the last
  // label standing. 350 and 5 both belong to entry 15, which spans north.
  struct Step {
    float heading;
    const char* label;
    bool replaced;
  } steps[] = {{95, "moji_3", true},   {100, "moji_3", false}, {200, "moji_8", true},
               {400, "moji_8", false}, {350, "moji_15", true}, {5, "moji_15", false}};
  eng::ObjectId shown{};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.heading);
    world.input().set_heading(step.heading);
    const size_t objects = world.object_count();
    world.run_frames(60);
    const auto now = tagged("moji");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->name(), step.label);
    EXPECT_EQ(now[0]->parent(), canvas());
    EXPECT_EQ(now[0]->local_position(), (Vec3{5.35f, 4.35f, 0}));
    // Name and position cannot tell a kept label from a fresh copy of the same prefab, but the id
    // can. The empty starting id makes the first label count as replaced.
    EXPECT_EQ(now[0]->id() != shown, step.replaced);
    if (!step.replaced) {
      EXPECT_EQ(world.object_count(), objects);  // nothing made or left over
    }
    shown = now[0]->id();
  }
  EXPECT_FLOAT_EQ(compass->houi_hani, 5);
}

TEST_F(Dressing, SceneryAndItemsDriftWithTheTrainInBothModesAndGoPastTheirEdge) {
  start();
  struct Piece {
    const char* cls;
    float removal_x;
  } pieces[] = {{"BgCangeScript", 30}, {"itemscript", 20}};
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.cls);
    // Automatic mode: the ride ramps up to 2, and each frame the piece moves 1.6 x the speed x the frame
    // time.
    ride->SetMascon_mode(0);
    // The previous piece left a small speed behind; from 0 the 300 frames cover both the ramp,
    // about 200 frames at 0.01 each, and the steady speed after it.
    ride->SetSpeed_densha(0);
    eng::Object& p = add("piece", {-20, -2.8f, 4}, piece.cls);
    world.step();
    for (int f = 0; f < 300; ++f) {
      const float x = p.position().x, before = ride->Speed_densha();
      world.step();
      const float after = ride->Speed_densha(), dx = p.position().x - x;
      // The two bounds accept either order of ramp and movement within a frame. At the steady
      // speed of 2 a frame moves the piece 1.6 * 2 / 60, about 0.053.
      EXPECT_GE(dx, 1.6f * before / 60 - 1e-5f);
      EXPECT_LE(dx, 1.6f * after / 60 + 1e-5f);
    }
    EXPECT_NEAR(ride->Speed_densha(), 2, 0.011f);  // the ramp's last step of 0.01
    // Lever mode: the lever sets the speed; at rest the piece stays.
    ride->SetMascon_mode(1);
    ride->SetSpeed_densha(0);
    world.step();
    const float resting = p.position().x;
    world.run_frames(600);
    EXPECT_FLOAT_EQ(p.position().x, resting);
    ride->SetSpeed_densha(5);
    world.run_frames(60);
    // 60 frames are one second, so the distance is 1.6 * 5 * 1 = 8.
    EXPECT_NEAR(p.position().x, resting + 8, 1e-3f);

    // Exactly at the edge it stays; a hair past it, it goes.
    ride->SetSpeed_densha(0);
    p.set_position({piece.removal_x, -2.8f, 4});
    world.step();
    const eng::ObjectId id = p.id();
    ASSERT_NE(world.get(id), nullptr);
    // This moves the piece by only 1.6 * 0.001 / 60, about 0.00003, which a float near 20 or 30
    // can still register.
    ride->SetSpeed_densha(0.001f);
    world.step();
    EXPECT_EQ(world.get(id), nullptr);
  }
}

TEST_F(Dressing, PaidEditionButtonOnlyWhenSwitchedOnInThePlayersLanguage) {
  const struct {
    bool on;
    const char* language;
    const char* button;  // null: none
  } table[] = {{false, "Japanese", nullptr},
               {false, "English", nullptr},
               {true, "Japanese", "koukokunashiBtn_j"},
               {true, "English", "koukokunashiBtn_e"}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.language) + (row.on ? " on" : " off"));
    world.clear_scene();
    start(row.language);
    // LocalizationController logs a line when it is created, so the log is emptied after start()
    // to leave just the button's own output.
    world.log().clear_captured();
    Builder j("koukokunashiBtn_j"), e("koukokunashiBtn_e");
    j.position({-6.95f, 3.05f, 0}).sprite();
    e.position({-5.75f, 3.05f, 0}).sprite();
    eng::Object& controller = add("BtnController", {}, "Btn_controller_Script",
                                  {{"sell_btn_on", V{row.on}},
                                   {"koukokunashiBtn_j", V{keep(std::move(j))}},
                                   {"koukokunashiBtn_e", V{keep(std::move(e))}}});
    controller.get<Btn_controller_Script>()->canvas = canvas();  // as the scene's reference sets it
    const size_t objects = world.object_count();
    // The second frame would reveal a button or log line that is produced again every frame.
    world.run_frames(2);
    EXPECT_EQ(world.log().texts(),
              row.on ? std::vector<std::string>{"有料ボタン　出す"} : std::vector<std::string>{});
    if (!row.button) {
      EXPECT_EQ(world.object_count(), objects);
      continue;
    }
    EXPECT_EQ(world.object_count(), objects + 1);
    eng::Object* shown = world.find(row.button);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), canvas());
    // The last letter of the name selects the x given to that prefab, so this shows that parenting
    // to the canvas kept the local position.
    EXPECT_EQ(shown->local_position().x, std::string(row.button).back() == 'j' ? -6.95f : -5.75f);
  }
}

TEST_F(Dressing, LanguageSpriteShowsThePlayersFace) {
  for (const char* language : {"Japanese", "English"}) {
    SCOPED_TRACE(language);
    world.clear_scene();
    start(language);
    eng::Image ja, en;
    ja.name = "scenery/eki_j";
    en.name = "scenery/eki_e";
    eng::Object& sign = add("eki_sign", {}, "Sprite_Change_Script",
                            {{"Sprite_Change_j", V{&ja}}, {"Sprite_Change_e", V{&en}}}, true);
    // Starting from the English image means the Japanese pass can succeed only if the script
    // really swaps it.
    sign.sprite()->image = &en;
    world.step();
    EXPECT_EQ(sign.sprite()->image, std::string(language) == "Japanese" ? &ja : &en);
    // The images are locals of this loop body and the sign points at them, so it is removed before
    // they go out of scope.
    world.destroy(&sign);
    world.step();
  }
}

TEST_F(Dressing, SwellAndFadeEndsThreeTimesAsBigAndInvisibleThenGoes) {
  start();
  // This one starts at scale 0.3 and must still end at 3, not 0.9, so the final size is fixed. The
  // second object has no sprite, so the script must also grow and remove an object with nothing to
  // fade.
  eng::Object& burst = add("burst", {1, 2, 27}, "ScaleAndFadeScript", {}, true);
  burst.set_local_scale({0.3f, 0.3f, 0.3f});
  eng::Object& bare = add("bare", {0, 0, 0}, "ScaleAndFadeScript");
  world.run_frames(30);  // half a second: grown most of the way, not yet fading
  EXPECT_GT(burst.local_scale().x, 2);
  EXPECT_FLOAT_EQ(burst.sprite()->alpha(), 1);
  // Now 59 frames have run, just short of one second, and both objects still exist to be measured.
  world.run_frames(29);
  EXPECT_LT(burst.sprite()->alpha(), 0.05f);
  EXPECT_NEAR(burst.local_scale().x, 3, 0.01f);
  EXPECT_NEAR(bare.local_scale().z, 3, 0.01f);
  const eng::ObjectId burst_id = burst.id(), bare_id = bare.id();
  world.run_frames(2);
  EXPECT_EQ(world.get(burst_id), nullptr);
  EXPECT_EQ(world.get(bare_id), nullptr);
}

}  // namespace

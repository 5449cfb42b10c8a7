// Everything drawn answers a tap: the things on the landscape pictures (a house's door opens, a tree's leaves
// shake, the sun smiles, a cloud puffs, birds rise from a hill), the heart strip sparkles without a heart,
// and the lever wiggles in automatic running without touching the speed. One table of answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "game/ride/landscape_tap.h"
#include "game/ride/lever_touch.h"
#include "tests/game/ride/ride_fixture.h"

namespace {

using V = eng::FieldValue;

struct Answer {
  const char* thing;
  const char* clip;  // the sound of a tap
  float effect_x, effect_y, effect_scale, effect_rise;
  bool on_canvas;  // the heart strip: a control's row on the canvas
};

const Answer kAnswers[] = {
    {"house", "door_open", -0.4f, -0.55f, 0.5f, 0, false},
    {"tree", "tree_rustle", 0, 0.3f, 1.1f, 0, false},
    {"sun", "sun_smile", 0, 0, 1, 0, false},
    {"cloud", "cloud_puff", 0.1f, -0.1f, 1.3f, 0, false},
    {"hill", "hill_birds", 0, 0.2f, 1.5f, 1, false},
    {"heart_panel_5", "strip_twinkle", 0, 0.45f, 1, 0, true},
};

class LandscapeAnswers : public RideFixture {
 protected:
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (const auto& p : world.played_sounds()) out.push_back(p.clip);
    return out;
  }
  eng::Object* effect_under(eng::Object& region) const {
    for (eng::Object* c : region.children())
      if (c->live() && c->name() == "fx") return c;
    return nullptr;
  }
  std::deque<eng::AudioClip> clips;
};

TEST_F(LandscapeAnswers, EachThingAnswersWithItsSoundAndAMotionOverItThatScrollsWithIt) {
  build();
  world.run_frames(200);  // the ride at its running speed: the landscape drifts
  for (const Answer& a : kAnswers) {
    SCOPED_TRACE(a.thing);
    clips.push_back({a.clip, std::string(a.clip) + ".wav", 0.5, nullptr});
    Builder fx("fx");
    fx.scale({2, 2, 1}).sprite();
    const eng::Prefab* effect = keep(std::move(fx));
    // The thing's tap region on a picture that moves (the landscape's layer), or on the canvas.
    Builder b(std::string(a.thing) + "_picture");
    if (!a.on_canvas) b.behaviour("BgCangeScript");
    b.node(a.thing, 0);
    b.position({1, 0.5f, 0}).audio().tap("landscape_tap", "onClickAct");
    b.behaviour("landscape_tap", {{"se", V{&clips.back()}},
                                  {"effect", V{effect}},
                                  {"effect_x", V{double{a.effect_x}}},
                                  {"effect_y", V{double{a.effect_y}}},
                                  {"effect_scale", V{double{a.effect_scale}}},
                                  {"effect_rise", V{double{a.effect_rise}}}});
    eng::Object& picture = a.on_canvas ? world.instantiate_under(*keep(std::move(b)), world.find("Canvas"))
                                       : world.instantiate(*keep(std::move(b)), {-4, 1, 45});
    eng::Object& region = *picture.children().at(0);
    world.step();
    world.clear_played_sounds();

    ASSERT_TRUE(world.tap(region));
    world.step();
    EXPECT_EQ(heard(), std::vector<std::string>{a.clip});
    eng::Object* shown = effect_under(region);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->local_scale().x, 2 * a.effect_scale);
    EXPECT_FLOAT_EQ(shown->local_position().x, a.effect_x);
    const float picture_x = picture.position().x, shown_x = shown->position().x;

    // A drumming finger while it shows is dropped; the motion goes on with the picture.
    EXPECT_TRUE(world.tap(region));
    world.run_frames(30);
    EXPECT_EQ(heard(), std::vector<std::string>{a.clip});
    ASSERT_EQ(effect_under(region), shown);
    EXPECT_NEAR(shown->position().x - shown_x, picture.position().x - picture_x, 1e-4f);
    if (a.on_canvas) {
      EXPECT_FLOAT_EQ(picture.position().x, picture_x);  // the strip stays put
    } else {
      EXPECT_GT(picture.position().x, picture_x + 1);  // the layer drifted, 3.2 units a second
    }
    if (a.effect_rise > 0) {
      EXPECT_GT(shown->local_position().y, a.effect_y + a.effect_rise / 2);
    }

    // Once it has gone, the next tap answers again.
    world.run_frames(45);
    EXPECT_EQ(effect_under(region), nullptr);
    ASSERT_TRUE(world.tap(region));
    world.step();
    EXPECT_EQ(heard(), (std::vector<std::string>{a.clip, a.clip}));
    EXPECT_NE(effect_under(region), nullptr);
    world.destroy(&picture);
    world.step();
  }
}

TEST_F(LandscapeAnswers, TheLeverWigglesAtATouchInAutomaticRunningAndLeavesTheSpeedAlone) {
  build();
  eng::AudioClip wiggle{"lever_wiggle", "lever_wiggle.wav", 0.45, nullptr};
  Builder b("Lever");
  b.audio()
      .tap("lever_touch", "onClickAct")
      .behaviour("TapScript")
      .behaviour("lever_touch", {{"se", V{&wiggle}}});
  eng::Object& lever = world.instantiate(*keep(std::move(b)), {7, 0.9f, 5});
  world.run_frames(300);  // automatic running, up to speed
  world.clear_played_sounds();
  const float speed = ride->Speed_densha();
  const eng::Vec3 rest = lever.position();

  struct Mode {
    float mascon_mode;
    bool answers;
  };
  for (const Mode m : {Mode{0, true}, Mode{1, false}}) {
    SCOPED_TRACE(m.mascon_mode);
    ride->SetMascon_mode(m.mascon_mode);
    world.clear_played_sounds();
    ASSERT_TRUE(world.tap(lever));
    float widest = 0;
    for (int f = 0; f < 10; ++f) {
      world.step();
      widest = std::max(widest, std::fabs(lever.local_rotation().z));
      if (f == 2) {
        EXPECT_TRUE(world.tap(lever));  // dropped while it wiggles
      }
    }
    world.run_frames(30);
    if (m.answers) {
      EXPECT_EQ(heard(), std::vector<std::string>{"lever_wiggle"});
      EXPECT_GT(widest, lever_touch::kWiggleDegrees / 2);
    } else {
      EXPECT_TRUE(heard().empty());  // in lever mode a touch is the drag, nothing more
      EXPECT_FLOAT_EQ(widest, 0);
    }
    EXPECT_NEAR(lever.local_rotation().z, 0, 1e-4f);  // back at rest
    EXPECT_FLOAT_EQ(lever.position().y, rest.y);      // the notch stays
    EXPECT_FLOAT_EQ(ride->Speed_densha(), speed);     // the speed is the ride's own
  }
}

TEST_F(LandscapeAnswers, APicturesTapRegionsComeWithItAndScrollWithIt) {
  build();
  Builder regions("things");
  regions.node("house", 0);
  regions.position({-3, 0.4f, 0}).tap("landscape_tap", "onClickAct");
  regions.node("tree", 0);
  regions.position({2.5f, 0.6f, 0}).tap("landscape_tap", "onClickAct");
  const eng::Prefab* things = keep(std::move(regions));
  Builder b("bg02_1");
  b.behaviour("BgCangeScript")
      .behaviour("landscape_things", {{"things", V{std::vector<const eng::Prefab*>{things}}}});
  eng::Object& picture = world.instantiate(*keep(std::move(b)), {0, 0.55f, 45});
  ASSERT_EQ(picture.children().size(), 1u);  // at once, as the picture is made
  const eng::Object& made = *picture.children()[0];
  ASSERT_EQ(made.children().size(), 2u);
  EXPECT_EQ(made.children()[0]->name(), "house");
  EXPECT_FLOAT_EQ(made.children()[0]->position().x, -3);
  EXPECT_FLOAT_EQ(made.children()[1]->position().y, 0.55f + 0.6f);
  world.run_frames(300);
  EXPECT_GT(picture.position().x, 3);
  EXPECT_FLOAT_EQ(made.children()[0]->position().x, picture.position().x - 3);
  EXPECT_FLOAT_EQ(made.children()[1]->position().x, picture.position().x + 2.5f);
}

}  // namespace

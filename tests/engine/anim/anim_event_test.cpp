#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

// Notes each call with the frame it came in.
class Dancer : public eng::Behaviour {
 public:
  void CallFunction2() { note("CallFunction2"); }
  void Jump(int height) { note("Jump " + std::to_string(height)); }
  void Lean(float angle) { note("Lean " + std::to_string(static_cast<int>(angle))); }
  void note(const std::string& what) { g_calls->push_back(what + " @" + std::to_string(world().frame())); }
};
class Singer : public eng::Behaviour {
 public:
  void CallFunction2() { g_calls->push_back("Singer @" + std::to_string(world().frame())); }
};

}  // namespace

REGISTER_BEHAVIOUR(Dancer) {
  c.method("CallFunction2", &Dancer::CallFunction2)
      .method("Jump", &Dancer::Jump)
      .method("Lean", &Dancer::Lean);
}
REGISTER_BEHAVIOUR(Singer) {
  c.method("CallFunction2", &Singer::CallFunction2);
}

class AnimEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    // idle loops; "tap" (0.5 s, 30 frames) calls at its start, at 0.3 s and at its very end, then idles.
    eng::AnimState idle;
    idle.name = "idle";
    idle.loop = true;
    eng::AnimState tap;
    tap.name = "tap";
    tap.length = 0.5;
    tap.next = "idle";
    tap.events = {{0, "Jump", "", 2LL}, {0.3, "CallFunction2", "", {}}, {0.5, "Lean", "", 45LL}};
    // "spin" loops every 0.25 s (15 frames), calling at 0.1 s of each loop, on the Singer only.
    eng::AnimState spin;
    spin.name = "spin";
    spin.length = 0.25;
    spin.loop = true;
    spin.events = {{0.1, "CallFunction2", "Singer", {}}};
    controller.name = "dance";
    controller.states = {idle, tap, spin};
    controller.transitions = {{"", "tap", "tap", "", true}, {"", "spin", "spin", "", true}};
  }
  void TearDown() override { g_calls = nullptr; }

  eng::Object& dancer() {
    eng::Object& o = world.create_object("dancer");
    o.add<Dancer>();
    o.add<Singer>();
    o.add_animator().set_controller(&controller);
    return o;
  }

  eng::AnimController controller;
  eng::World world;
  std::vector<std::string> calls;
};

TEST_F(AnimEvents, EachEventCallsTheFirstBehaviourWithItsMethodOncePerPass) {
  eng::Object& o = dancer();
  world.step();
  o.animator()->SetTrigger("tap");
  world.run_frames(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"Jump 2 @2", "CallFunction2 @19", "Lean 45 @31"}));
  EXPECT_TRUE(o.animator()->in_state("idle"));

  calls.clear();
  o.animator()->SetTrigger("tap");  // a second pass calls them again
  world.run_frames(40);
  EXPECT_EQ(calls, (std::vector<std::string>{"Jump 2 @62", "CallFunction2 @79", "Lean 45 @91"}));
}

TEST_F(AnimEvents, ALoopingStateCallsOncePerLoopOnTheNamedClass) {
  eng::Object& o = dancer();
  world.step();
  o.animator()->SetTrigger("spin");
  world.run_frames(
      45);  // three loops of 15 frames, the call 6 frames into each (the first step in it is its first frame)
  EXPECT_EQ(calls, (std::vector<std::string>{"Singer @7", "Singer @22", "Singer @37"}));
  o.set_shown(false);  // a hidden object does not animate
  world.run_frames(30);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimEvents, AMethodNoBehaviourHasIsAnErrorLineOnce) {
  controller.states[1].events = {{0.1, "Vanish", "", {}}};
  eng::Object& o = dancer();
  world.step();
  o.animator()->SetTrigger("tap");
  world.run_frames(40);
  o.animator()->SetTrigger("tap");
  world.run_frames(40);
  EXPECT_TRUE(calls.empty());
  const auto errors = world.log().texts(eng::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"dance\" state \"tap\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Vanish"), std::string::npos) << errors[0];
}

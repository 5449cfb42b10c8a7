/*
 * Checks the queue that hands service callbacks to their owners in a later frame: when a posted
 * call runs, in which order, and when it is dropped instead. Calls made by note append their name
 * and the frame they ran in to one shared list, so a single comparison covers both order and
 * timing.
 */
#include "engine/services/service_callbacks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace {

struct Poster : eng::Behaviour {
  // May be set after the object is created, because Start runs during the first step and not while
  // the behaviour is added.
  std::function<void()> on_start;
  void Start() override {
    if (on_start) on_start();
  }
};

class ServiceCallbacksTest : public ::testing::Test {
 protected:
  eng::World world;
  Poster& owner = world.create_object("owner").add<Poster>();
  eng::ServiceCallbacks& callbacks = world.system<eng::ServiceCallbacks>();
  std::vector<std::string> ran;

  std::function<void()> note(std::string name) {
    // The frame is read when the call runs, not when it is posted. The name is captured by value
    // because the call outlives this function.
    return [this, name] { ran.push_back(name + "@" + std::to_string(world.frame())); };
  }
};

TEST_F(ServiceCallbacksTest, RunsInALaterFrameNeverInThePostingFrame) {
  // Posted between frames, from a Start call (before this frame's delivery) and from a delivered call.
  callbacks.post(owner, 0, note("between"));
  owner.on_start = [&] { callbacks.post(owner, 0, note("start")); };
  callbacks.post(owner, 0, [&] { callbacks.post(owner, 0, note("chained")); });
  EXPECT_TRUE(ran.empty());

  // Frame 1 delivers "between" and the outer call. "start" is posted by Start in frame 1, and
  // "chained" during that frame's delivery, so both have to wait for frame 2.
  world.run_frames(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"between@1", "start@2", "chained@2"}));
  EXPECT_EQ(callbacks.pending(), 0u);
}

TEST_F(ServiceCallbacksTest, WaitsForItsDelayThenRunsByDueTimeAndPostingOrder) {
  callbacks.post(owner, 0.5, note("a"));
  callbacks.post(owner, 0.1, note("b"));
  callbacks.post(owner, 0.1, note("c"));
  callbacks.post(owner, -1, note("d"));  // a negative delay is no delay

  // At 60 frames a second 0.1 s is 6 frames and 0.5 s is 30, so "a" is still waiting after 29. "b"
  // and "c" fall due together and keep their posting order.
  world.run_frames(29);
  EXPECT_EQ(ran, (std::vector<std::string>{"d@1", "b@6", "c@6"}));
  world.step();
  EXPECT_EQ(ran.back(), "a@30");
}

TEST_F(ServiceCallbacksTest, DropsCallsOfAGoneOwnerAndOnSceneChange) {
  Poster& other = world.create_object("other").add<Poster>();
  callbacks.post(owner, 0, note("owner"));
  callbacks.post(other, 0, note("other"));
  world.destroy(&other.object());  // marked now: its calls are dropped even before it leaves
  world.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"owner@1"}));

  Poster& next = world.create_object("next").add<Poster>();
  callbacks.post(next, 1, note("next"));
  world.clear_scene();
  EXPECT_EQ(callbacks.pending(), 0u);
  // Well past the 60 frames that the one-second delay needs, so a call that had survived the scene
  // change would show up in the list.
  world.run_frames(90);
  EXPECT_EQ(ran.size(), 1u);
}

}  // namespace

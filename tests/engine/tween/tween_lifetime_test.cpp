/*
 * Steps a world by hand and checks when tweens read their start value, move, call back and end,
 * above all once an object they use has gone. The fixture's world has frames of 0.1 s, so a linear
 * tween of 1 s covers a tenth of its way per frame, and a test steps a counted number of frames
 * before it compares positions. The order of callbacks is read from a shared list of event names.
 * Where an object is destroyed, calls are counted in an int outside it, which can still be read
 * after it has left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec3;

// A behaviour that callbacks call into: reaching it after its object has left is a use after free, which
// the sanitizer build reports.
class Listener : public eng::Behaviour {
 public:
  // Must be set before hit() runs. It points to an int of the test, which outlives the listener.
  int* calls = nullptr;
  void hit() { ++*calls; }
};

// Makes a tween from its Update, in a chosen frame.
class TweenMaker : public eng::Behaviour {
 public:
  // Compared for equality in Update, so the tween is made once, in that frame, and not again in
  // later ones.
  uint64_t frame = 0;
  void Update() override {
    if (world().frame() == frame) world().system<eng::Tweens>().move_x(object(), 1, 1.0f).ease(Ease::Linear);
  }
};

}  // namespace

REGISTER_BEHAVIOUR(Listener) {}
REGISTER_BEHAVIOUR(TweenMaker) {}

namespace {

class TweenLifetime : public testing::Test {
 protected:
  // Declared before tweens, whose initialiser asks this world for its system.
  eng::World world{eng::WorldConfig{.frame_time = 0.1}};
  eng::Tweens& tweens = world.system<eng::Tweens>();
  std::vector<std::string> events;
  eng::Object& object(const Vec3& at = {}) {
    eng::Object& o = world.create_object("o");
    o.set_local_position(at);
    return o;
  }
  // The callback keeps its own copy of the text but writes through this, so it may run only while
  // the fixture exists.
  std::function<void()> note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

TEST_F(TweenLifetime, TheStartValueIsReadAtTheFirstUpdateAfterTheDelay) {
  eng::Object& a = object();
  tweens.move_x(a, 10, 1.0f).ease(Ease::Linear);
  a.set_local_position({4, 0, 0});  // before the first update
  world.step();
  // Starting from 4, one frame covers a tenth of the remaining 6: 4 + 0.6 = 4.6. A start value
  // read when the tween was made would give 1.
  EXPECT_NEAR(a.position().x, 4.6f, 1e-5f);

  eng::Object& b = object();
  tweens.move_x(b, 10, 1.0f).ease(Ease::Linear).delay(0.3f);
  world.run_frames(2);
  EXPECT_EQ(b.position().x, 0);
  b.set_local_position({5, 0, 0});  // during the delay
  world.step();                     // the delay ends here: progress 0
  EXPECT_NEAR(b.position().x, 5, 1e-5f);
  world.run_frames(5);
  // Five frames after the delay half of the way from 5 to 10 is done: 5 + 2.5 = 7.5.
  EXPECT_NEAR(b.position().x, 7.5f, 1e-5f);
}

// The end values are fractions that floats round, and the ease is an elastic curve, yet the
// comparison in the callback is exact: the target itself has to be assigned at the end, not a
// value computed from the curve. It also has to be assigned before the completion callback runs.
TEST_F(TweenLifetime, AtTheEndTheExactValueIsSetThenCompletionThenKill) {
  eng::Object& o = object({0.1f, 0.2f, 0.3f});
  tweens.move(o, {1.0f / 3, 2.0f / 3, 7}, 0.7f)
      .ease(Ease::OutElastic)
      .on_complete([&] {
        EXPECT_EQ(o.position(), (Vec3{1.0f / 3, 2.0f / 3, 7}));
        events.push_back("complete");
      })
      .on_kill(note("kill"));
  // 0.7 s is seven frames, so after six nothing may have been called; the seventh brings both
  // callbacks.
  world.run_frames(6);
  EXPECT_TRUE(events.empty());
  world.step();
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
  // More frames show that a finished tween does not call back a second time.
  world.run_frames(3);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenLifetime, AZeroLengthTweenLandsAtItsFirstUpdate) {
  eng::Object& o = object({1, 2, 3});
  tweens.move(o, {-4, 0, 13}, 0).ease(Ease::OutBounce).on_complete(note("complete")).on_kill(note("kill"));
  // Making the tween moves nothing, even at length 0; the jump waits for the update in the next
  // step.
  EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
  world.step();
  EXPECT_EQ(o.position(), (Vec3{-4, 0, 13}));
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_EQ(tweens.running_count(), 0u);
}

TEST_F(TweenLifetime, ATweenMadeInAFrameGetsItsFirstUpdateInThatFrameOneMadeInACallbackInTheNext) {
  eng::Object& o = object();
  // The second step's Update sees frame 2 and makes the tween; one tenth of the way after that
  // same step proves that tweens are updated after behaviours.
  o.add<TweenMaker>().frame = 2;
  world.run_frames(2);
  EXPECT_NEAR(o.position().x, 0.1f, 1e-6f);

  eng::Object& p = object();
  // The call falls due during the tween update of the next step, so the tween it makes is added
  // while that update is running and has to wait a frame: x stays 0, then becomes 0.1.
  tweens.delayed_call(0, [&] { tweens.move_x(p, 1, 1.0f).ease(Ease::Linear); });
  world.step();
  EXPECT_EQ(p.position().x, 0);
  world.step();
  EXPECT_NEAR(p.position().x, 0.1f, 1e-6f);
}

TEST_F(TweenLifetime, KillingEarlyRunsOnlyTheKillCallbackAndCompletingSetsTheEndFirst) {
  eng::Object& a = object();
  eng::Tween early = tweens.move_x(a, 1, 1.0f).ease(Ease::Linear).on_complete(note("a complete"));
  early.on_kill(note("a kill"));
  eng::Object& b = object();
  eng::Tween done = tweens.move_x(b, 1, 1.0f).ease(Ease::Linear).on_complete(note("b complete"));
  done.on_kill(note("b kill"));
  world.run_frames(3);
  // A plain kill leaves the object where it is, at 0.3 after three frames, and skips completion.
  early.kill();
  // With true the tween first jumps to its end value, then calls completion, then kill. All of it
  // happens inside the call, since the checks follow without a step.
  done.kill(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  EXPECT_NEAR(a.position().x, 0.3f, 1e-6f);
  EXPECT_EQ(b.position().x, 1);
  EXPECT_FALSE(early.active());
  EXPECT_FALSE(done.active());
  world.step();
  EXPECT_NEAR(a.position().x, 0.3f, 1e-6f);

  // Kept handles stay harmless after their slots have gone to new tweens.
  eng::Tween fresh = tweens.move_x(a, 5, 1.0f).ease(Ease::Linear);
  for (const eng::Tween& stale : {early, done}) {
    stale.kill();
    // If these setters reached the new tween, the delay would hold it still and the callback would
    // be added to it.
    stale.ease(Ease::OutBounce).delay(3).loops(2).on_complete(note("stale"));
  }
  world.step();
  EXPECT_TRUE(fresh.active());
  // The new tween starts from 0.3, so one frame gives 0.3 + 0.1 * 4.7 = 0.77.
  EXPECT_NEAR(a.position().x, 0.77f, 1e-5f);
  EXPECT_EQ(events.size(), 3u);
}

struct LoopCase {
  int count;
  LoopType type;
  float at_1_5;  // linear tween of 1 s from 0 to 1, at 1.5 s
  // With Yoyo an even count ends back at the start, 0, and an odd count at the target, 1; Restart
  // ends at 1.
  float last;    // where it ends
};

class TweenLoops : public TweenLifetime, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LoopsRestartOrGoBackAndForthAndCompleteOnceAtTheEnd) {
  const LoopCase c = GetParam();
  eng::Object& o = object();
  tweens.move_x(o, 1, 1.0f).ease(Ease::Linear).loops(c.count, c.type).on_complete(note("complete"));
  world.run_frames(15);
  EXPECT_NEAR(o.position().x, c.at_1_5, 1e-5f);
  // Stops one frame short of the end. For two loops, 15 + 4 = 19 frames are done and the step
  // below is the twentieth, in which the tween must complete.
  world.run_frames(c.count * 10 - 16);
  EXPECT_TRUE(events.empty());
  world.step();
  EXPECT_EQ(o.position().x, c.last);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoops,
                         testing::Values(LoopCase{2, LoopType::Restart, 0.5f, 1},
                                         LoopCase{2, LoopType::Yoyo, 0.5f, 0},
                                         LoopCase{3, LoopType::Yoyo, 0.5f, 1}));

TEST(TweenBob, AnEndlessYoyoBobsUntilItsObjectIsDestroyedAndThenCallsNothing) {
  eng::World world;  // 60 frames a second
  auto& tweens = world.system<eng::Tweens>();
  int calls = 0;
  eng::Object& canvas = world.create_object("Canvas");
  eng::Object& button = world.create_object("start_btn", &canvas);
  button.set_local_position({0, -12, -47});
  auto& listener = button.add<Listener>();
  listener.calls = &calls;
  // 0.3 s at 60 frames a second is 18 frames for each loop. No ease is set, so the default one
  // applies, which has covered three quarters of the way at half the time.
  eng::Tween bob = tweens.local_move(button, {0, -13, -47}, 0.3f)
                       .loops(-1, LoopType::Yoyo)
                       .link(button)
                       .on_complete([&listener] { listener.hit(); })
                       .on_kill([&listener] { listener.hit(); });
  world.run_frames(9);  // halfway down
  EXPECT_NEAR(button.local_position().y, -12.75f, 1e-4f);
  world.run_frames(9);  // down
  EXPECT_NEAR(button.local_position().y, -13, 1e-4f);
  // With the ease started afresh for the way up, y would be -12.25 here instead of -12.75.
  world.run_frames(9);  // halfway back up: the way down played backwards
  EXPECT_NEAR(button.local_position().y, -12.75f, 1e-4f);
  // Nine frames finish the second loop, and 34 more is an even number, so the button is at the top
  // again.
  world.run_frames(9 + 34 * 18);  // up again, 34 loops later
  EXPECT_NEAR(button.local_position().y, -12, 1e-3f);
  EXPECT_EQ(button.local_position().z, -47);
  EXPECT_TRUE(bob.active());

  world.destroy(&button);
  world.step();
  EXPECT_FALSE(bob.active());
  EXPECT_EQ(tweens.running_count(), 0u);
  world.run_frames(30);
  // Destroying the object is neither completion nor a kill that calls back; both callbacks hold a
  // reference to the listener, which has gone by now.
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenLifetime, ATweenWhoseTargetIsDestroyedEndsSilentlyAndNeverTouchesItAgain) {
  int calls = 0;
  eng::Object& car = object();
  auto& listener = car.add<Listener>();
  listener.calls = &calls;
  auto call_in = [&listener] { listener.hit(); };
  tweens.move_x(car, 100, 5.0f).on_complete(call_in).on_kill(call_in);
  // Still in its delay when the car goes, so this covers a tween that has not yet read its start
  // value.
  tweens.scale(car, {2, 2, 2}, 5.0f).delay(1).on_kill(call_in);
  // Linked to the car, though it moves something else: it goes with the car too.
  eng::Object& other = object();
  tweens.move_y(other, 9, 5.0f).link(car).on_kill(call_in);
  tweens.delayed_call(1, call_in).link(car);
  world.run_frames(3);
  // Taken while the car exists; the reference to it must not be used after the step that removes
  // it.
  const eng::ObjectId gone = car.id();
  world.destroy(&car);
  world.step();  // marked, then removed: the tweens end at this step's tween update
  EXPECT_EQ(world.get(gone), nullptr);
  EXPECT_EQ(tweens.running_count(), 0u);
  const float other_y = other.position().y;

  // The slot of the car goes to a new object; the old tweens must not move it.
  eng::Object& next = object({3, 3, 3});
  EXPECT_EQ(next.id().index, gone.index);
  // Six seconds, longer than the tweens would have needed, so a survivor would have moved
  // something or called back by then.
  world.run_frames(60);
  EXPECT_EQ(next.position(), (Vec3{3, 3, 3}));
  EXPECT_EQ(next.local_scale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(other.position().y, other_y);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenLifetime, AnObjectDestroyedByACallbackDuringTheUpdateGetsNoCallsFromItsTweens) {
  int calls = 0;
  eng::Object& a = object();
  eng::Object& b = object();
  b.add<Listener>().calls = &calls;
  auto call_b = [&b] { b.get<Listener>()->hit(); };
  eng::Tween before = tweens.move_y(b, 1, 1.0f).on_kill(call_b);  // updated before b is destroyed
  // Length 0 makes it complete in the first update, between the two tweens of b, which are made
  // before and after it.
  tweens.move_x(a, 1, 0).on_complete([&] { world.destroy(&b); });
  tweens.move_x(b, 1, 1.0f).on_complete(call_b).on_kill(call_b);  // updated after
  world.step();                                                   // b leaves at the end of this frame
  // It was updated before b was marked, so nothing has ended it yet, although b has left by now.
  EXPECT_TRUE(before.active());
  before.kill();  // between updates, after b has gone: still no callback into it
  EXPECT_FALSE(before.active());
  world.run_frames(20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.running_count(), 0u);
}

TEST_F(TweenLifetime, KillAllOfEndsWhatMovesOrIsLinkedToAnObjectAndASceneChangeDropsEverythingSilently) {
  eng::Object& a = object();
  eng::Object& b = object();
  tweens.move_x(a, 1, 1.0f).on_kill(note("move a"));
  tweens.scale(b, {2, 2, 2}, 1.0f).link(a).on_kill(note("linked to a"));
  tweens.sequence().append(tweens.move_y(a, 1, 1.0f)).on_kill(note("sequence with a"));
  eng::Tween keep = tweens.move_x(b, 1, 1.0f).on_kill(note("move b"));
  world.step();
  // Three tweens end: one moves a, one scales b but is linked to a, and one is a sequence holding
  // a tween of a. The tween inside the sequence is not counted separately.
  EXPECT_EQ(tweens.kill_all_of(a), 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"move a", "linked to a", "sequence with a"}));
  EXPECT_TRUE(keep.active());
  EXPECT_EQ(tweens.running_count(), 1u);

  // Has neither target nor link, so only the scene change can drop it. It would fall due within
  // the ten frames run below.
  tweens.delayed_call(0.5f, note("call"));
  world.clear_scene();
  EXPECT_EQ(tweens.running_count(), 0u);
  EXPECT_FALSE(keep.active());
  world.run_frames(10);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenLifetime, ACallbackThatChangesTheSceneStopsTheCallbacksAfterIt) {
  eng::Object& o = object();
  tweens.move_x(o, 1, 0)
      .on_complete([&] {
        events.push_back("complete");
        world.clear_scene();  // o is gone at once
      })
      .on_kill(note("kill"));
  // Made later, so its turn comes after the scene was cleared. Neither its callback nor the first
  // tween's kill callback may run, since o no longer exists.
  tweens.move_y(o, 1, 0).on_complete(note("second"));
  world.step();
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  world.run_frames(2);
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace

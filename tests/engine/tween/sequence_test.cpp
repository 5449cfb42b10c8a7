/*
 * Plays tween sequences frame by frame and checks positions, the order of callbacks and the number
 * of running tweens. Tweens are appended one after another, joined to start alongside the last
 * one, or spaced by intervals; callbacks add their names to a shared list, which the tests compare
 * as a whole. The tests also cover sequences killed early, sequences whose objects are destroyed,
 * and a tween that comes too late to join. Expected values follow from counting frames, so a
 * change to a duration or a frame time shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_checks.h"

namespace {

using eng::Ease;
using eng::RotateMode;
using eng::Vec3;

// Written out here so that the hop isn't checked against the engine's own curve.
float out_quart(float t) {
  return 1 - (1 - t) * (1 - t) * (1 - t) * (1 - t);
}

class Sequences : public testing::Test {
 protected:
  // Must be declared before `tweens`, which is a reference obtained from it.
  eng::World world;  // 60 frames a second
  eng::Tweens& tweens = world.system<eng::Tweens>();
  std::vector<std::string> events;
  // Makes a callback that adds `what` to `events`. The text is captured by value, as the parameter
  // is gone when the callback runs.
  std::function<void()> note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

TEST_F(Sequences, TheHopRisesPausesAndFallsWithOutBounceLandingExactlyHomeWhileASlideRuns) {
  eng::Object& car = world.create_object("car");
  car.set_local_position({3, -1.3f, 24});
  // Read back from the object, so the exact comparisons below use the very float the tweens were
  // given.
  const float home = car.position().y;
  tweens.sequence()
      .append(tweens.move_y(car, home + 0.5f, 0.1f).ease(Ease::OutQuart))
      .interval(0.01f)
      .append(tweens.move_y(car, home, 0.1f).ease(Ease::OutBounce))
      .on_complete(note("landed"));
  tweens.move_x(car, 1, 0.5f).ease(Ease::Linear);  // a slide left under way
  // 3 frames are 0.05 s, half of the rise: out-quart gives 1 - 0.5^4 = 0.9375, so the car is
  // 0.46875 above home.
  world.run_frames(3);
  EXPECT_NEAR(car.position().y, home + 0.5f * out_quart(0.5f), 1e-5f);
  world.run_frames(3);  // 0.1 s: at the top
  EXPECT_EQ(car.position().y, home + 0.5f);
  // 12 frames in all. The fall began at 0.11 s and ends at 0.21 s, so the car is still above home
  // and the callback hasn't run.
  world.run_frames(6);  // 0.2 s: falling
  EXPECT_GT(car.position().y, home);
  EXPECT_TRUE(events.empty());
  world.step();  // 0.2167 s: past 0.21
  EXPECT_EQ(car.position().y, home);
  EXPECT_EQ(events, std::vector<std::string>{"landed"});
  // 13 of the slide's 30 frames have passed. The hop on y has not disturbed the move on x.
  EXPECT_NEAR(car.position().x, 3 - 2 * (13 / 30.0f), 1e-5f);
  EXPECT_EQ(car.position().z, 24);
  world.run_frames(20);
  EXPECT_EQ(car.position().y, home);
  EXPECT_EQ(car.position().x, 1);
}

struct FlightCase {
  float dx;
  float turn;
};

// Adds a parameter to the Sequences fixture. WithParamInterface is used because Sequences already
// derives from testing::Test, which TestWithParam would bring in a second time.
class Flights : public Sequences, public testing::WithParamInterface<FlightCase> {};

TEST_P(Flights, TheFlightJumpsAwayOverTwentySecondsWhileTurningThreeTimesInTwo) {
  const FlightCase c = GetParam();
  eng::Object& car = world.create_object("car");
  car.set_local_position({1, -2, 7});
  tweens.sequence()
      .append(tweens.jump(car, {1 + c.dx, 8, 7}, 10, 1, 20))
      .join(tweens.rotate(car, {0, 0, c.turn}, 2, RotateMode::FullAngle))
      .on_complete(note("complete"))
      .on_kill(note("kill"));
  world.run_frames(30);  // 0.5 s: a quarter of the turn's time, on the facility's out-quad
  // out_quad(0.25) is 0.4375, so a turn of 1080 degrees stands at 472.5.
  EXPECT_NEAR(car.local_rotation().z, c.turn * out_quad(0.25f), 1e-2f);
  world.run_frames(90);  // 2 s: three whole turns, exactly
  EXPECT_EQ(car.local_rotation().z, c.turn);
  world.run_frames(480);  // 10 s: at the top of the hop, three quarters of the way out
  // Half the time gives 0.75 on out-quad. For dx = -200, x is 1 - 150 = -149, and y is -2 + 7.5 on
  // the line plus the full hop of 10, or 15.5.
  expect_near(car.position(), {1 + c.dx * 0.75f, -2 + 10 * 0.75f + 10, 7}, 1e-3f);
  EXPECT_TRUE(events.empty());
  world.run_frames(600);  // 20 s
  EXPECT_EQ(car.position(), (Vec3{1 + c.dx, 8, 7}));
  EXPECT_EQ(car.local_rotation().z, c.turn);
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

// The same flight to the left and to the right, with the turn reversed.
INSTANTIATE_TEST_SUITE_P(BothWays, Flights, testing::Values(FlightCase{-200, 1080}, FlightCase{200, -1080}));

TEST_F(Sequences, ASequenceCompletesAfterItsTweensInTheirOrderThenIsKilled) {
  eng::Object& o = world.create_object("o");
  tweens.sequence()
      .append(tweens.move_x(o, 1, 0.1f).on_complete(note("first complete")).on_kill(note("first kill")))
      .append(tweens.move_y(o, 2, 0.1f).on_complete(note("second complete")).on_kill(note("second kill")))
      .on_complete([&] {
        // Checked inside the callback: both tweens must already be at their end values when the
        // sequence reports completion.
        EXPECT_EQ(o.position(), (Vec3{1, 2, 0}));
        events.push_back("sequence complete");
      })
      .on_kill(note("sequence kill"));
  world.run_frames(20);
  EXPECT_EQ(events, (std::vector<std::string>{"first complete", "first kill", "second complete",
                                              "second kill", "sequence complete", "sequence kill"}));
  EXPECT_EQ(tweens.running_count(), 0u);
}

TEST_F(Sequences, KilledEarlyOnlyKillCallbacksRunAndCompletedEarlyEverythingEnds) {
  eng::Object& o = world.create_object("o");
  eng::Sequence early = tweens.sequence()
                            .append(tweens.move_x(o, 1, 0.1f).on_kill(note("a kill")))
                            .append(tweens.move_y(o, 1, 0.1f).on_kill(note("b kill")))
                            .on_complete(note("early complete"))
                            .on_kill(note("early kill"));
  // 9 frames are 0.15 s. The first tween ended at 0.1 s and has already reported its kill, so
  // early.kill() adds only the second tween's and the sequence's own.
  world.run_frames(9);  // a has ended, b is under way
  early.kill();
  EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b kill", "early kill"}));
  EXPECT_FALSE(early.active());

  events.clear();
  eng::Object& p = world.create_object("p");
  eng::Sequence done = tweens.sequence()
                           .append(tweens.move_x(p, 4, 1).on_complete(note("c complete")))
                           .append(tweens.scale(p, {2, 2, 2}, 1))
                           .on_complete(note("done complete"))
                           .on_kill(note("done kill"));
  world.step();
  // With true, the sequence is brought to its end before it is killed. The scale tween would have
  // started only after 1 s, yet its end value is applied too.
  done.kill(true);
  EXPECT_EQ(p.position().x, 4);
  EXPECT_EQ(p.local_scale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(events, (std::vector<std::string>{"c complete", "done complete", "done kill"}));
}

TEST_F(Sequences, IntervalsJoinsAndTheDelayPlaceTweensOnTheTimeline) {
  // Frames of 0.25 s are exact in binary, so sums of them carry no rounding error and most
  // positions can be compared for equality.
  eng::World w(eng::WorldConfig{.frame_time = 0.25});
  auto& tw = w.system<eng::Tweens>();
  eng::Object& o = w.create_object("o");
  int called = 0;
  // After the delay: x runs from 0 to 0.5 s, y from 0 to 1 s, the pause to 1.5 s, and the second x
  // move to 2 s. The call is joined to that move, so its 0.25 s count from 1.5 s and it runs at
  // 1.75 s.
  tw.sequence()
      .delay(0.5f)
      .append(tw.move_x(o, 1, 0.5f).ease(Ease::Linear))
      .join(tw.move_y(o, 1, 1).ease(Ease::Linear))
      .interval(0.5f)  // after the y move: the sequence is 1 s long before it
      .append(tw.move_x(o, 3, 0.5f).ease(Ease::Linear))
      .join(tw.delayed_call(0.25f, [&] { ++called; }))
      .on_complete(note("complete"));
  w.run_frames(2);  // 0.5 s: the delay is over
  EXPECT_EQ(o.position(), (Vec3{0, 0, 0}));
  w.step();  // 0.25 s in
  EXPECT_EQ(o.position(), (Vec3{0.5f, 0.25f, 0}));
  w.run_frames(3);  // 1 s in: x done, y done
  EXPECT_EQ(o.position(), (Vec3{1, 1, 0}));
  w.run_frames(2);  // 1.5 s in: the pause is over
  EXPECT_EQ(o.position().x, 1);
  EXPECT_EQ(called, 0);
  w.step();  // the second x move and the call have started
  // Halfway through the second move, which starts from the 1 that the first one reached: 1 + 2 *
  // 0.5 = 2.
  EXPECT_NEAR(o.position().x, 2, 1e-6f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(events.empty());
  w.step();
  EXPECT_EQ(o.position().x, 3);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

// Losing one target ends the whole sequence, including tweens on objects that still exist. A
// linked object has the same effect without being a target. Neither the complete nor the kill
// callbacks run.
TEST_F(Sequences, ASequenceEndsSilentlyWithAnyTargetOrItsLink) {
  eng::Object& vehicle = world.create_object("vehicle");
  eng::Object& centre = world.create_object("RotationCenter");
  eng::Object& popup = world.create_object("popup");
  tweens.sequence()
      .append(tweens.local_move_y(vehicle, 1, 0.5f))
      .join(tweens.rotate(centre, {0, 0, 360}, 1.5f, RotateMode::FullAngle))
      .on_complete(note("complete"))
      .on_kill(note("kill"));
  tweens.sequence().append(tweens.scale(centre, {2, 2, 2}, 1)).link(popup).on_kill(note("linked kill"));
  world.run_frames(10);
  world.destroy(&vehicle);
  world.destroy(&popup);
  // The running count is checked after one more update, and the centre's rotation and scale are
  // read only then.
  world.step();
  EXPECT_EQ(tweens.running_count(), 0u);
  const Vec3 rotation = centre.local_rotation();
  const Vec3 scale = centre.local_scale();
  // 2 s is longer than either sequence had left, so a tween still at work on the centre would
  // show.
  world.run_frames(120);
  EXPECT_EQ(centre.local_rotation(), rotation);
  EXPECT_EQ(centre.local_scale(), scale);
  EXPECT_TRUE(events.empty());
}

TEST_F(Sequences, ATweenThatHasPlayedStaysOutOfASequence) {
  eng::Object& o = world.create_object("o");
  eng::Tween played = tweens.move_x(o, 1, 1);
  world.step();
  eng::Sequence s = tweens.sequence().append(played);
  EXPECT_EQ(world.log().texts(eng::LogLevel::Warning),
            std::vector<std::string>{"tween: a tween joins a sequence only before either has played"});
  // The refused tween goes on by itself and the sequence exists without it, which makes two.
  EXPECT_EQ(tweens.running_count(), 2u);
  world.step();
  EXPECT_FALSE(s.active());  // empty: done at its first update
  EXPECT_TRUE(played.active());
}

}  // namespace

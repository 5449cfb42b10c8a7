#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kMaxSteps = 5;

// One pass of a loop on a fixed clock: when it begins, and what the pacer should say.
struct Pass {
  double at;  // in frame times
  int steps;
  bool draw;
  double sleep;  // in frame times, after the pass (with a present when it drew)
};

struct Case {
  std::string name;
  std::vector<Pass> passes;
};

TEST(FramePacer, StepsDrawsAndSleepsOnAFixedClock) {
  const std::vector<Case> cases = {
      {"the first pass steps at once, and the next waits a frame",
       {{0, 1, true, 1}, {1, 1, true, 1}, {2, 1, true, 1}}},
      {"a pass woken early neither steps nor draws, and sleeps the rest",
       {{0, 1, true, 1}, {0.9, 0, false, 0.1}, {0.95, 0, false, 0.05}, {1, 1, true, 1}}},
      {"a late pass steps for the time that passed and keeps the rest",
       {{0, 1, true, 1}, {2.5, 2, true, 0.5}, {3, 1, true, 1}}},
      {"a stall catches up at most five steps and drops the rest",
       {{0, 1, true, 1}, {20, kMaxSteps, true, 1}, {21, 1, true, 1}}},
      {"passes in a burst draw once for their one step",
       {{0, 1, true, 1}, {1, 1, true, 1}, {1, 0, false, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer(kDt, kMaxSteps);
    for (size_t i = 0; i < c.passes.size(); ++i) {
      const Pass& p = c.passes[i];
      SCOPED_TRACE("pass " + std::to_string(i));
      const FramePass pass = pacer.begin_pass(p.at * kDt);
      EXPECT_EQ(pass.steps, p.steps);
      EXPECT_EQ(pass.draw, p.draw);
      EXPECT_NEAR(pacer.sleep_time(p.at * kDt, pass.draw), p.sleep * kDt, 1e-9);
    }
  }
}

TEST(FramePacer, RedrawsOnceForANewSizeOrAnExposeWithoutAStep) {
  FramePacer pacer(kDt, kMaxSteps);
  pacer.set_screen_size(1280, 720);
  EXPECT_TRUE(pacer.begin_pass(0).draw);

  pacer.set_screen_size(1280, 720);  // the same size
  EXPECT_FALSE(pacer.begin_pass(0.2 * kDt).draw);
  pacer.set_screen_size(1024, 768);
  const FramePass resized = pacer.begin_pass(0.4 * kDt);
  EXPECT_EQ(resized.steps, 0);
  EXPECT_TRUE(resized.draw);
  EXPECT_FALSE(pacer.begin_pass(0.5 * kDt).draw);

  pacer.request_redraw();
  EXPECT_TRUE(pacer.begin_pass(0.6 * kDt).draw);
  EXPECT_FALSE(pacer.begin_pass(0.7 * kDt).draw);
  // The redraw did not move the next step.
  EXPECT_NEAR(pacer.next_step_due(), kDt, 1e-12);
}

TEST(FramePacer, ALoopThatSleepsAsToldDrawsOncePerStep) {
  // Each pass works 3 ms, and each sleep ends up to 0.2 ms late, as an OS's sleep does; never early.
  FramePacer pacer(kDt, kMaxSteps);
  double now = 0;
  int steps = 0, draws = 0, passes = 0;
  while (now < 10.0) {
    const FramePass pass = pacer.begin_pass(now);
    steps += pass.steps;
    draws += pass.draw ? 1 : 0;
    ++passes;
    now += 0.003;
    now += pacer.sleep_time(now, pass.draw) + 0.0002 * (passes % 3) / 2;
  }
  EXPECT_EQ(draws, steps);
  EXPECT_EQ(passes, steps);
  EXPECT_NEAR(steps, 600, 1);  // the world keeps to the clock
}

TEST(FramePacer, TrustedVsyncSnapsFramesToOneStepEachAndDoesNotSleepAfterAPresent) {
  FramePacer pacer(kDt, kMaxSteps);
  pacer.set_vsync(true);
  double now = 0;
  int steps = 0;
  for (int i = 0; i < 120; ++i) {
    const FramePass pass = pacer.begin_pass(now);
    EXPECT_EQ(pass.steps, 1) << "frame " << i;
    steps += pass.steps;
    pacer.presented(kDt * 0.98);  // the present waited for the display
    EXPECT_EQ(pacer.sleep_time(now, true), 0);
    now += kDt * (i % 2 ? 0.98 : 1.02);  // the display's frames, a hair off the world's
  }
  EXPECT_EQ(steps, 120);
  EXPECT_TRUE(pacer.paced());

  // Without a present there is nothing to wait on: the loop sleeps until the step is due.
  EXPECT_FALSE(pacer.begin_pass(now - 0.5 * kDt).draw);
  EXPECT_GT(pacer.sleep_time(now - 0.5 * kDt, false), 0);
}

TEST(FramePacer, AVsyncClaimThatDoesNotWaitIsNotTrusted) {
  FramePacer pacer(kDt, kMaxSteps);
  pacer.set_vsync(true);
  EXPECT_TRUE(pacer.paced());
  double now = 0;
  for (int i = 0; i < 60; ++i) {
    const FramePass pass = pacer.begin_pass(now);
    pacer.presented(0.002);  // the present returned at once
    now += 0.002 + pacer.sleep_time(now + 0.002, pass.draw);
  }
  EXPECT_FALSE(pacer.paced());
  EXPECT_NEAR(pacer.sleep_time(pacer.next_step_due() - 0.5 * kDt, true), 0.5 * kDt, 1e-9);
  // Frames a hair short of a frame time are no longer rounded up to a step.
  const double early = pacer.next_step_due() - 0.02 * kDt;
  EXPECT_EQ(pacer.begin_pass(early).steps, 0);
}

TEST(FramePacer, TimeAwayIsNotCaughtUp) {
  FramePacer minimised(kDt, kMaxSteps);
  EXPECT_EQ(minimised.begin_pass(0).steps, 1);
  minimised.skip_time(30.0);  // back after half a minute
  EXPECT_EQ(minimised.begin_pass(30.0).steps, 0);
  EXPECT_EQ(minimised.begin_pass(30.0 + kDt).steps, 1);

  FramePacer hidden_page(kDt, kMaxSteps);
  hidden_page.set_long_gap(0.25);
  EXPECT_EQ(hidden_page.begin_pass(0).steps, 1);
  EXPECT_EQ(hidden_page.begin_pass(2.0).steps, 1);        // a tab in the background: one step
  EXPECT_EQ(hidden_page.begin_pass(2.0 + 0.2).steps, 5);  // a stall below the gap is caught up
}

}  // namespace
}  // namespace eng

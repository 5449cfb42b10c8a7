/*
 * Checks when routines, calls by name and delayed destruction happen in a World that the tests
 * step by hand. Timed notes each happening with the world's frame number, so a test compares exact
 * frames rather than measured time. A step is 1/60 s, which makes a delay of 0.1 s six frames;
 * whatever is marked before the first step carries frame 0.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace {

class Timed : public eng::Behaviour {
 public:
  std::vector<std::pair<std::string, uint64_t>> marks;  // what happened, in which frame

  void mark(const std::string& what) { marks.emplace_back(what, world().frame()); }

  // The text is taken by value because the coroutine outlives the call that made it: a reference
  // could dangle by the time the wait ends.
  eng::Routine wait_then_mark(double seconds, std::string what) {
    mark("begin");
    co_await eng::wait_seconds(seconds);
    mark(what);
  }
  eng::Routine two_frames() {
    co_await eng::next_frame();
    mark("first");
    co_await eng::next_frame();
    mark("second");
  }
  void Ping() { mark("ping"); }
  void Count(int n) { mark("count " + std::to_string(n)); }
};

}  // namespace

// The strings given here are the names that invoke and call look up; an unregistered name gives
// only an error line or false.
REGISTER_BEHAVIOUR(Timed) {
  c.method("Ping", &Timed::Ping).method("Count", &Timed::Count);
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitAndResumesWhenTheTimeHasPassed) {
  eng::World world;
  auto& t = world.create_object("t").add<Timed>();
  // Stepping first gives the routine a start other than zero, so its wait must count from there:
  // 0.5 s is 30 frames, and 1 + 30 = 31.
  world.step();  // frame 1, time 1/60
  t.start_routine(t.wait_then_mark(0.5, "done"));
  ASSERT_EQ(t.marks.size(), 1u);
  EXPECT_EQ(t.marks[0], (std::pair<std::string, uint64_t>{"begin", 1}));
  world.run_frames(29);  // frame 30: only 29 frames have passed
  EXPECT_EQ(t.marks.size(), 1u);
  world.step();  // frame 31: 0.5 s after frame 1
  ASSERT_EQ(t.marks.size(), 2u);
  EXPECT_EQ(t.marks[1], (std::pair<std::string, uint64_t>{"done", 31}));
}

TEST(Routine, AWaitOfZeroResumesInTheNextFrameNeverTheSameOne) {
  eng::World world;
  auto& t = world.create_object("t").add<Timed>();
  t.start_routine(t.wait_then_mark(0, "zero"));
  t.start_routine(t.two_frames());
  world.step();
  world.step();
  // Comparing the whole list also fixes the order within frame 1: the routine started first
  // resumes first.
  EXPECT_EQ(t.marks, (std::vector<std::pair<std::string, uint64_t>>{
                         {"begin", 0}, {"zero", 1}, {"first", 1}, {"second", 2}}));
}

TEST(Routine, EndsWithItsObjectAndWhenStopped) {
  eng::World world;
  auto& a = world.create_object("a").add<Timed>();
  auto& b = world.create_object("b").add<Timed>();
  a.start_routine(a.wait_then_mark(0.1, "a-done"));
  const eng::RoutineId id = b.start_routine(b.wait_then_mark(0.1, "b-done"));
  b.stop_routine(id);
  world.destroy(&a.object());
  world.run_frames(20);
  // Twenty frames are well past the six of the wait, so only "begin" was marked. The marks of a
  // went with its object; the empty scheduler below answers for its routine.
  EXPECT_EQ(b.marks.size(), 1u);
  EXPECT_EQ(world.scheduler().pending(), 0u);
}

TEST(Invoke, DelayedAndRepeatingCallsReachTheMethodByName) {
  eng::World world;
  auto& t = world.create_object("t").add<Timed>();
  t.invoke("Ping", 0.05);                // 3 frames
  t.invoke_repeating("Ping", 0.1, 0.1);  // frames 6, 12, 18
  world.run_frames(18);
  std::vector<uint64_t> frames;
  for (auto& [what, frame] : t.marks) frames.push_back(frame);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 6, 12, 18}));
  // The single call was spent at frame 3, so this is the repeating one. Uncancelled, it would have
  // added frames 24 and 30 below.
  EXPECT_TRUE(t.is_invoking("Ping"));
  t.cancel_invoke("Ping");
  world.run_frames(12);
  EXPECT_EQ(t.marks.size(), 4u);
}

TEST(Invoke, UnknownMethodIsAnErrorLine) {
  eng::World world;
  auto& t = world.create_object("t").add<Timed>();
  t.invoke("Nope", 0.1);
  // No step has been run: the name is looked up when invoke is called, not when the delay ends.
  ASSERT_EQ(world.log().texts(eng::LogLevel::Error).size(), 1u);
  EXPECT_NE(world.log().texts(eng::LogLevel::Error)[0].find("Nope"), std::string::npos);
}

TEST(Invoke, AMethodWithAnArgumentCalledByNameGetsItsZeroValue) {
  eng::World world;
  auto& t = world.create_object("t").add<Timed>();
  EXPECT_TRUE(t.call("Count"));
  // call runs the method at once, in frame 0, while a delay of zero still waits for the next
  // frame.
  t.invoke("Count", 0);
  world.step();
  EXPECT_EQ(t.marks, (std::vector<std::pair<std::string, uint64_t>>{{"count 0", 0}, {"count 0", 1}}));
  EXPECT_FALSE(t.call("Missing"));
}

TEST(Invoke, CallsByNameKeepRunningWhileTheObjectIsHiddenRoutinesEnd) {
  eng::World world;
  auto& t = world.create_object("t").add<Timed>();
  t.invoke("Ping", 0.05);                 // frame 3
  t.invoke_repeating("Count", 0.1, 0.1);  // frames 6, 12
  t.start_routine(t.wait_then_mark(0.1, "resumed"));
  t.object().set_shown(false);
  // The routine would have resumed at frame 6, while the object is hidden. Its "resumed" is
  // missing from the marks even after the object is shown again.
  world.run_frames(12);
  t.object().set_shown(true);
  world.run_frames(12);  // the routine has ended for good; the repeating call goes on
  EXPECT_EQ(
      t.marks,
      (std::vector<std::pair<std::string, uint64_t>>{
          {"begin", 0}, {"ping", 3}, {"count 0", 6}, {"count 0", 12}, {"count 0", 18}, {"count 0", 24}}));
}

// A held object's timers stand still: postponing by each held frame moves its waits, its delayed calls and
// its delayed destruction, and those of its children, by that much; another object's timers keep their time.
TEST(Postpone, MovesTheTimersOfAnObjectAndItsChildrenOnly) {
  eng::World world;
  eng::Object& panel = world.create_object("panel");
  auto& child = world.create_object("child", &panel).add<Timed>();
  auto& other = world.create_object("other").add<Timed>();
  eng::Object& leaving = world.create_object("leaving", &panel);
  // The id is kept because the reference is no use once the object is destroyed, while the world
  // can still be asked for the id.
  const eng::ObjectId leaving_id = leaving.id();
  child.start_routine(child.wait_then_mark(0.1, "child"));  // frame 6 unheld
  child.invoke("Ping", 0.1);
  other.start_routine(other.wait_then_mark(0.1, "other"));
  world.destroy(&leaving, 0.1);
  const double frame = 1.0 / 60;
  for (int i = 0; i < 4; ++i) {  // held for four frames
    // Postponing comes before the step, so the timers have moved by the time the step looks at
    // them. Four held frames turn a due time of frame 6 into frame 10.
    world.scheduler().postpone(panel.id(), frame);
    world.step();
  }
  world.run_frames(5);  // frame 9: the other's routine has run at frame 6, the child's not yet
  EXPECT_EQ(other.marks.back(), (std::pair<std::string, uint64_t>{"other", 6}));
  EXPECT_EQ(child.marks.size(), 1u);
  // Unheld, it would have been destroyed at frame 6; the hold on its parent has moved that too.
  EXPECT_NE(world.get(leaving_id), nullptr);
  world.step();
  EXPECT_EQ(child.marks,
            (std::vector<std::pair<std::string, uint64_t>>{{"begin", 0}, {"child", 10}, {"ping", 10}}));
  EXPECT_EQ(world.get(leaving_id), nullptr);
}

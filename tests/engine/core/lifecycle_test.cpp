/*
 * Pins down when a Behaviour gets its lifecycle calls. Recorder writes each call to a list shared
 * through g_events, which the fixture points at its own vector while a test runs, so the order can
 * be compared as text. For a shown object Awake and OnEnable come at creation, Start and Update in
 * the next step, and OnDisable and OnDestroy in the step after destroy is called.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace {

// Null outside a test, which turns Recorder::note into a no-op.
std::vector<std::string>* g_events = nullptr;

// Records every lifecycle call as "name:Call".
class Recorder : public eng::Behaviour {
 public:
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void note(const char* what) {
    if (g_events) g_events->push_back(object().name() + ":" + what);
  }
};

// Creates a child object from its Update on the first frame.
class Spawner : public eng::Behaviour {
 public:
  void Update() override {
    if (spawned) return;
    // Set before the child is made; later frames return at the check above, so there is one child
    // however many frames run.
    spawned = true;
    world().create_object("child").add<Recorder>();
  }
  bool spawned = false;
};

}  // namespace

REGISTER_BEHAVIOUR(Recorder) {}
REGISTER_BEHAVIOUR(Spawner) {}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // Runs before the fixture's members are destroyed, so calls made while world is torn down are
  // not recorded.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  eng::World world;
};

TEST_F(Lifecycle, CreationCallsRunAtOnceStartWaitsForTheNextFrame) {
  world.create_object("a").add<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.step();
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
  world.create_object("spawner").add<Spawner>();
  world.step();  // spawner starts, updates, creates child
  EXPECT_EQ(events, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
  world.step();
  EXPECT_EQ(events,
            (std::vector<std::string>{"child:Awake", "child:OnEnable", "child:Start", "child:Update"}));
}

TEST_F(Lifecycle, PerFrameCallsFollowCreationOrder) {
  for (const char* n : {"one", "two", "three"}) world.create_object(n).add<Recorder>();
  // Drops the creation calls. The clear after the first step drops the Start calls too, which
  // leaves a single frame of Update to compare.
  events.clear();
  world.step();
  events.clear();
  world.step();
  EXPECT_EQ(events, (std::vector<std::string>{"one:Update", "two:Update", "three:Update"}));
}

TEST_F(Lifecycle, DestroyedObjectGetsNoMoreCallsAndLeavesAtTheEndOfTheFrame) {
  eng::Object& a = world.create_object("a");
  a.add<Recorder>();
  eng::Object& child = world.create_object("kid", &a);
  child.add<Recorder>();
  world.step();
  const eng::ObjectId id = a.id();
  world.destroy(&a);
  EXPECT_FALSE(a.live());  // marked at once: still readable in this step
  EXPECT_EQ(world.find("a"), nullptr);
  EXPECT_EQ(world.get(id), nullptr);
  events.clear();
  world.step();
  // The object's own pair comes before its child's, and no Update runs in the step that removes
  // them.
  EXPECT_EQ(events,
            (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "kid:OnDisable", "kid:OnDestroy"}));
  EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(Lifecycle, DestroyAfterDelayLeavesInTheFrameTheDelayEnds) {
  eng::Object& a = world.create_object("a");
  world.destroy(&a, 0.5);
  // At 1/60 s a frame, 29 frames are about 0.483 s, just short of the delay.
  world.run_frames(29);
  EXPECT_NE(world.find("a"), nullptr);
  world.step();  // 30 frames = 0.5 s
  EXPECT_EQ(world.find("a"), nullptr);
}

TEST_F(Lifecycle, HidingStopsCallsAndShowingResumesThem) {
  eng::Object& a = world.create_object("a");
  a.add<Recorder>();
  world.step();
  a.set_shown(false);
  // Cleared after the hide, so whatever the hide itself records is left out.
  events.clear();
  world.step();
  EXPECT_EQ(events, (std::vector<std::string>{}));
  a.set_shown(true);
  world.step();
  // Start is missing because it already ran in the first frame; showing the object again does not
  // repeat it.
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnEnable", "a:Update"}));
}

TEST_F(Lifecycle, HiddenObjectIsAwokenWhenFirstShown) {
  eng::Object& parent = world.create_object("parent");
  // A child of a hidden parent counts as hidden although its own flag was not touched, so its
  // Awake waits as well.
  parent.set_shown(false);
  eng::Object& a = world.create_object("a", &parent);
  a.add<Recorder>();
  EXPECT_TRUE(events.empty());
  parent.set_shown(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

// Weak references to objects and behaviours, as plain members and as editor fields, and methods and fields
// of a shared base class registered for each subclass.
#include "engine/core/weak_ref.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "tests/support/prefab_builder.h"

namespace {

// Lets the tests below tell an object that carries the wanted class from one that does not.
struct WeakTarget : eng::Behaviour {
  int pokes = 0;
  void Poke() { ++pokes; }
};
REGISTER_BEHAVIOUR(WeakTarget) {
  c.method("Poke", &WeakTarget::Poke);
}

// Holds three shapes of weak field: any object, an object's behaviour of one class, and a list.
// The scene test fills all three from node references.
struct WeakHolder : eng::Behaviour {
  eng::WeakRef button;
  eng::WeakBehaviour<WeakTarget> target;
  std::vector<eng::WeakRef> stops;
};
// The weak types register like raw object pointers: target shows up as an Object field and stops
// as an ObjectList, which the scene test checks at its end.
REGISTER_BEHAVIOUR(WeakHolder) {
  c.field("button", &WeakHolder::button)
      .field("target", &WeakHolder::target)
      .field("stops", &WeakHolder::stops);
}

// One design shared by two classes: the base's members register on each subclass without casts.
struct LaneBase : eng::Behaviour {
  int speed = 0;
  int calls = 0;
  std::string last;
  void GetValue() { ++calls; }
  void Say(std::string text) { last = std::move(text); }
};
struct LaneA : LaneBase {};
struct LaneB : LaneBase {};
// T is deduced from the builder, so one body serves both lanes. The member pointers name LaneBase
// while the builder is for the subclass, and that mix is what has to compile.
template <class T>
void describe_lane(eng::ClassBuilder<T>& c) {
  c.field("speed", &LaneBase::speed).method("GetValue", &LaneBase::GetValue).method("Say", &LaneBase::Say);
}
REGISTER_BEHAVIOUR(LaneA) {
  describe_lane(c);
}
REGISTER_BEHAVIOUR(LaneB) {
  describe_lane(c);
}

TEST(WeakRef, ReadsNullFromTheMarkOnAndNeverFindsTheSlotsNextObject) {
  eng::World world;
  eng::WeakRef none;
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(none);

  eng::Object& taxi = world.create_object("taxi");
  eng::WeakRef ref = &taxi;
  EXPECT_EQ(ref.get(), &taxi);
  EXPECT_EQ(ref->name(), "taxi");
  // Marks the object at once, while its slot is freed only by the step below. The reference has to
  // read null in both states.
  world.destroy(&taxi);
  EXPECT_EQ(ref.get(), nullptr);  // marked: no longer live
  world.step();
  EXPECT_EQ(ref.get(), nullptr);

  // The freed slot is taken again: the old reference must not see the newcomer.
  eng::Object& next = world.create_object("next");
  // The index is reused, so it cannot tell the two objects apart; the old reference has to notice
  // by something more than its index.
  EXPECT_EQ(next.id().index, ref.id().index);
  EXPECT_EQ(ref.get(), nullptr);
  ref = &next;
  EXPECT_EQ(ref.get(), &next);
  ref.reset();
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(WeakRef, BehaviourReferenceFollowsItsObjectAndItsClass) {
  eng::World world;
  eng::Object& stop = world.create_object("stop");
  WeakTarget& target = stop.add<WeakTarget>();
  eng::Object& plain = world.create_object("plain");

  eng::WeakBehaviour<WeakTarget> by_object = &stop;
  eng::WeakBehaviour<WeakTarget> by_behaviour = &target;
  // A weak behaviour may point at an object without the class: get() is then null, yet object()
  // still returns the object.
  eng::WeakBehaviour<WeakTarget> wrong_class = &plain;
  EXPECT_EQ(by_object.get(), &target);
  EXPECT_EQ(by_behaviour.get(), &target);
  EXPECT_EQ(wrong_class.get(), nullptr);
  EXPECT_EQ(wrong_class.object(), &plain);

  // The delay must run out after frame 20 and by frame 40, which holds for a frame time from
  // 0.0125 to just under 0.025, such as 1/60.
  world.destroy(&stop, 0.5);
  world.run_frames(20);
  EXPECT_EQ(by_object.get(), &target);  // a delayed destroy has not marked it yet
  world.run_frames(20);
  EXPECT_EQ(by_object.get(), nullptr);
  EXPECT_EQ(by_behaviour.get(), nullptr);
  EXPECT_FALSE(by_behaviour);
  wrong_class = nullptr;
  EXPECT_EQ(wrong_class.object(), nullptr);
}

TEST(WeakRef, EditorFieldsResolveInTheDocumentAndGoNullWithTheirObjects) {
  eng::World world;
  testing_support::PrefabBuilder scene("Holder");
  const int button = scene.node("Button", -1);
  const int target = scene.node("Target", -1);
  // Goes on the node made last, Target, where the holder's target field later looks for it.
  scene.behaviour("WeakTarget");
  const int stop = scene.node("Stop", -1);
  // Returns to node 0, Holder, only now because the references need the indices of the nodes made
  // above.
  scene.at(0).behaviour("WeakHolder", {{"button", eng::NodeRef{button}},
                                       {"target", eng::NodeRef{target}},
                                       {"stops", std::vector<eng::NodeRef>{{stop}, {button}}}});
  world.instantiate_scene(scene);
  WeakHolder* holder = world.find("Holder")->get<WeakHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->button.get(), world.find("Button"));
  ASSERT_NE(holder->target.get(), nullptr);
  EXPECT_EQ(holder->target.get(), world.find("Target")->get<WeakTarget>());
  ASSERT_EQ(holder->stops.size(), 2u);
  EXPECT_EQ(holder->stops[0].get(), world.find("Stop"));

  // Button is held twice, by the button field and by stops[1], so one destroy must empty both
  // while stops[0] stays live.
  world.destroy(world.find("Button"));
  world.destroy(world.find("Target"));
  world.step();
  EXPECT_EQ(holder->button.get(), nullptr);
  EXPECT_EQ(holder->target.get(), nullptr);
  EXPECT_EQ(holder->stops[1].get(), nullptr);
  EXPECT_NE(holder->stops[0].get(), nullptr);
  EXPECT_EQ(eng::Registry::instance().find("WeakHolder")->field("target")->type, eng::FieldType::Object);
  EXPECT_EQ(eng::Registry::instance().find("WeakHolder")->field("stops")->type, eng::FieldType::ObjectList);
}

TEST(Registry, BaseClassMembersRegisterOnEverySubclass) {
  eng::World world;
  eng::Object& o = world.create_object("lanes");
  // The cast holds because the behaviour was created by the entry registered for that very class.
  auto& a = static_cast<LaneA&>(o.add_behaviour(eng::Registry::instance().find("LaneA")->create()));
  auto& b = static_cast<LaneB&>(o.add_behaviour(eng::Registry::instance().find("LaneB")->create()));
  EXPECT_TRUE(a.call("GetValue"));
  EXPECT_TRUE(b.call("GetValue"));
  EXPECT_TRUE(b.call("GetValue"));
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 2);

  // An int field has no node to look up, so a resolver that finds nothing is enough for assign.
  struct NoObjects : eng::ObjectResolver {
    eng::Object* resolve(eng::NodeRef) const override { return nullptr; }
  } no_objects;
  const eng::ClassInfo* info = eng::Registry::instance().find("LaneB");
  // The value arrives as a long long and lands in the int speed of b alone; a keeps its 0.
  info->field("speed")->assign(b, eng::FieldValue{7LL}, no_objects);
  EXPECT_EQ(b.speed, 7);
  EXPECT_EQ(a.speed, 0);
  ASSERT_NE(info->method("Say"), nullptr);
  EXPECT_EQ(info->method("Say")->arg, eng::ArgType::Text);
  info->method("Say")->call(b, eng::FieldValue{std::string("hello")});
  EXPECT_EQ(b.last, "hello");
}

}  // namespace

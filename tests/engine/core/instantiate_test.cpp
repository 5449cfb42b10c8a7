/*
 * Checks how a Prefab becomes live objects in a World, and how taps and scene loads act on them. A
 * template is a flat list of nodes linked by index; instantiating it fills behaviour fields and
 * resolves node references before Awake runs. Names in the Registry tie the parts together, since
 * the template builder and the tap targets look up their fields and methods there. The later tests
 * cover picking a target by pixel, swapping the scene during a step, and the tap box under
 * rotation and scale.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"

namespace {

// Sees its fields already set when it is created, and counts taps.
class Wired : public eng::Behaviour {
 public:
  int count = 0;
  eng::Object* partner = nullptr;
  const eng::Prefab* spawn = nullptr;
  // Neither the default 0 nor the template's 7, so a value of -1 shows that Awake did not run.
  int seen_count_at_awake = -1;
  eng::Object* seen_partner_at_awake = nullptr;
  int taps = 0;
  void Awake() override {
    seen_count_at_awake = count;
    seen_partner_at_awake = partner;
  }
  void onClickAct() { ++taps; }
};

// Builds a root with one child. Parent and NodeRef values are indexes into p.nodes: 0 is the root,
// 1 the child. Wired must be registered before this runs, because its ClassInfo is looked up by
// name and used straight away.
eng::Prefab two_node_template() {
  eng::Prefab p;
  p.id = "pair";
  eng::NodeSpec root;
  root.name = "root";
  root.tag = "pair_root";
  root.position = {1, 2, 3};
  eng::NodeSpec child;
  child.name = "child";
  child.parent = 0;
  child.position = {0, 1, 0};
  child.tap = eng::TapSpec{};
  child.tap->target = eng::NodeRef{0};
  child.tap->class_name = "Wired";
  child.tap->method = "onClickAct";
  const eng::ClassInfo* cls = eng::Registry::instance().find("Wired");
  eng::BehaviourSpec b;
  b.cls = cls;
  b.values.push_back({cls->field("count"), eng::FieldValue{7LL}});
  b.values.push_back({cls->field("partner"), eng::FieldValue{eng::NodeRef{1}}});
  root.behaviours.push_back(b);
  // The nodes are copied here, so anything added to root or child has to be added before this
  // line.
  p.nodes = {root, child};
  return p;
}

}  // namespace

REGISTER_BEHAVIOUR(Wired) {
  c.field("count", &Wired::count).field("partner", &Wired::partner).field("spawn", &Wired::spawn);
  c.method("onClickAct", &Wired::onClickAct);
}

TEST(Instantiate, FieldsAndReferencesAreSetBeforeTheCreationCall) {
  eng::World world;
  const eng::Prefab pair = two_node_template();
  // The given position replaces the template root's {1, 2, 3}. The child keeps its offset {0, 1,
  // 0} and lands at {5, 1, 0}.
  eng::Object& root = world.instantiate(pair, {5, 0, 0});
  auto* w = root.get<Wired>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->seen_count_at_awake, 7);
  ASSERT_NE(w->seen_partner_at_awake, nullptr);
  EXPECT_EQ(w->seen_partner_at_awake->name(), "child");
  EXPECT_EQ(root.position(), (eng::Vec3{5, 0, 0}));
  EXPECT_EQ(root.children()[0]->position(), (eng::Vec3{5, 1, 0}));
  EXPECT_EQ(world.find_with_tag("pair_root"), &root);

  // The child's tap target calls the handler on the root.
  EXPECT_TRUE(world.tap(*root.children()[0]));
  EXPECT_EQ(w->taps, 1);
}

TEST(Instantiate, UnderAParentKeepsTheTemplatesLocalPlacementOrItsWorldPlacement) {
  eng::World world;
  eng::Object& canvas = world.create_object("Canvas");
  canvas.set_local_position({10, 10, 0});
  const eng::Prefab pair = two_node_template();
  // With true the template's position is local to the parent: {10, 10, 0} + {1, 2, 3} = {11, 12,
  // 3}. With false it is taken as the world position, so the canvas adds nothing.
  eng::Object& local = world.instantiate_under(pair, &canvas, true);
  EXPECT_EQ(local.position(), (eng::Vec3{11, 12, 3}));
  eng::Object& kept = world.instantiate_under(pair, &canvas, false);
  EXPECT_EQ(kept.position(), (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(kept.parent(), &canvas);
}

TEST(Instantiate, TapAtPixelReachesTheTopmostTarget) {
  eng::World world;
  world.input().set_screen_size(1000, 1000);  // 10 units tall: 100 px per unit, origin at the centre
  auto make = [&](const char* name, float z, bool ui) -> Wired& {
    eng::Object& o = world.create_object(name);
    o.set_local_position({0, 0, z});
    o.set_canvas(ui);
    auto& w = o.add<Wired>();
    o.add_tap_target().bind(w, *eng::Registry::instance().find("Wired")->method("onClickAct"));
    return w;
  };
  // All the boxes are centred on the world origin, which is pixel (500, 500). Between the two
  // plain targets the smaller z wins, and a canvas target beats both in spite of its z of 90.
  Wired& far = make("far", 50, false);
  Wired& near = make("near", 10, false);
  EXPECT_EQ(world.tap_at_pixel(500, 500), &near.object());
  Wired& ui = make("ui", 90, true);
  EXPECT_EQ(world.tap_at_pixel(500, 500), &ui.object());
  EXPECT_EQ(world.tap_at_pixel(900, 900), nullptr);  // outside every box
  EXPECT_EQ(far.taps + near.taps + ui.taps, 2);
  EXPECT_EQ(far.taps, 0);

  // A popup's backing (a tap target without a handler) over the button keeps the tap off it.
  eng::Object& backing = world.create_object("backing");
  backing.set_canvas(true);
  backing.add_tap_target().width = 4;
  EXPECT_EQ(world.tap_at_pixel(500, 500), nullptr);
  EXPECT_EQ(ui.taps, 1);
}

TEST(SceneLoad, CompletesOnALaterFrameAndReplacesTheSceneWholesale) {
  eng::World world;
  eng::Prefab next;
  eng::NodeSpec n;
  n.name = "NewThing";
  next.nodes.push_back(n);
  world.set_scene_source([&](const std::string& name) { return name == "Next" ? &next : nullptr; });
  world.create_object("OldThing");
  // The returned handle is polled: isDone turns true during the next step, and failed tells
  // whether the source knew the name.
  auto load = world.load_scene_async("Next");
  EXPECT_FALSE(load->isDone);
  world.step();
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(world.find("OldThing"), nullptr);
  EXPECT_NE(world.find("NewThing"), nullptr);
  EXPECT_EQ(world.scene_name(), "Next");

  auto missing = world.load_scene_async("Nowhere");
  world.step();
  EXPECT_TRUE(missing->failed);
  EXPECT_NE(world.find("NewThing"), nullptr);  // a failed load keeps the scene
}

TEST(TapTarget, BoxFollowsRotationAndScaleAndSurvivesAZeroDepthScale) {
  eng::World world;
  eng::Object& o = world.create_object("popup");
  o.set_local_position({2, 0, 0});
  o.set_local_rotation({0, 0, 90});
  o.set_local_scale({2, 1, 0});  // flat in depth, as a popup's opening scale leaves it
  eng::TapTarget& t = o.add_tap_target();
  t.width = 2;  // 4 units along the object's x, which the turn points up the screen
  t.height = 1;
  // The box is centred on (2, 0) and reaches 2 units up and down but 0.5 to each side, so x runs
  // from 1.5 to 2.5. Without the turn, {3.9, 0, 0} would be inside. A z scale of 0 has no inverse,
  // so the answer must not depend on dividing by it.
  EXPECT_TRUE(t.contains(o, {2, 1.9f, 0}));
  EXPECT_FALSE(t.contains(o, {3.9f, 0, 0}));
  EXPECT_TRUE(t.contains(o, {2.45f, 0, 0}));
  EXPECT_FALSE(t.contains(o, {2.6f, 0, 0}));
}

// Where the shipped machine groups stand on the ride's screen, at rest and through every grow and pulse step:
// on the ground in front of the train, clear of the banner strip at the bottom, inside the view, and growing
// upward from the ground they stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/sprite.h"
#include "engine/scene/content.h"
#include "game/machines/buttons/VehicleButton.h"
#include "game/machines/hataraku_kinkyu_tap.h"
#include "game/machines/machine_group.h"
#include "tests/support/fake_device.h"

namespace {

// The banner's strip at the bottom edge of the view: the house banner's art is 0.9 units tall, drawn across
// the whole width (a phone's adaptive banner takes about as much of a landscape screen).
constexpr float kBannerStrip = 0.9f;

struct Box {
  float left, right, bottom, top;
};

Box box_of(const eng::Object& o, eng::Vec3 centre, float width, float height) {
  const eng::Affine m = o.world_matrix();
  const eng::Vec3 a = m.apply(centre - eng::Vec3{width / 2, height / 2, 0});
  const eng::Vec3 b = m.apply(centre + eng::Vec3{width / 2, height / 2, 0});
  return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

void each_shown_below(eng::Object& o, const std::function<void(eng::Object&)>& visit) {
  if (!o.live() || !o.shown()) return;
  visit(o);
  for (eng::Object* c : o.children()) each_shown_below(*c, visit);
}

struct Shape {
  int width, height;
};

class MachineLayout : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content.load(std::filesystem::path(TRAIN_RIDE_SOURCE_DIR) / "content"));
    world.log().set_capture(false);
    device.attach(world);
    world.input().set_screen_size(GetParam().width, GetParam().height);
    content.attach(world);
    world.load_scene("MainScene");
    world.run_frames(2);
    // The view: the 16:9 box of 17.78 x 10 units at the largest scale that fits.
    const float per_unit = std::min(GetParam().width / 17.78f, GetParam().height / 10.0f);
    half_width = GetParam().width / per_unit / 2;
    half_height = GetParam().height / per_unit / 2;
    const eng::Object* train = world.find_with_tag("densha_0");
    ASSERT_TRUE(train && train->tap_target());
    const eng::TapTarget& t = *train->tap_target();
    train_bottom = box_of(*train, t.offset, t.width, t.height).bottom;
  }

  // The group of a template in place of the one on the ride, where its button puts it.
  eng::Object& place(const std::string& id, eng::Vec3 at) {
    world.destroy(find_machine_group(world));
    const eng::Prefab* p = content.template_by_id(id);
    EXPECT_TRUE(p) << id;
    eng::Object& group = world.instantiate(*p, at);
    world.step();
    return group;
  }

  VehicleButton& button(const std::string& id, const std::string& child = "") {
    eng::Object* canvas = world.find("Canvas");
    eng::Object& b = world.instantiate_under(*content.template_by_id(id), canvas, true);
    eng::Object* press = child.empty() ? &b : b.find_child(child);
    world.step();
    return *press->get<VehicleButton>();
  }

  // The tap boxes of what the group shows: every one above the banner strip and inside the view, with the
  // pictures inside the view too, and below the train when asked. Returns the lowest bottom: the ground.
  float check(eng::Object& group, bool below_train, const std::string& moment) {
    float lowest = 1e9f;
    each_shown_below(group, [&](eng::Object& o) {
      if (!o.tap_target()) return;
      const eng::TapTarget& t = *o.tap_target();
      const Box b = box_of(o, t.offset, t.width, t.height);
      lowest = std::min(lowest, b.bottom);
      EXPECT_GE(b.bottom, -half_height + kBannerStrip)
          << moment << ": " << o.path() << " in the banner strip";
      EXPECT_GE(b.left, -half_width - 1e-3f) << moment << ": " << o.path();
      EXPECT_LE(b.right, half_width + 1e-3f) << moment << ": " << o.path();
      if (below_train) {
        EXPECT_LT(b.top, train_bottom) << moment << ": " << o.path() << " over the train";
      }
    });
    each_shown_below(group, [&](eng::Object& o) {
      if (!o.sprite() || !o.sprite()->image) return;
      const Box b = box_of(o, {}, o.sprite()->image->width, o.sprite()->image->height);
      EXPECT_GE(b.left, -half_width - 1e-3f) << moment << ": " << o.path() << "'s picture";
      EXPECT_LE(b.right, half_width + 1e-3f) << moment << ": " << o.path() << "'s picture";
      EXPECT_LE(b.top, half_height) << moment << ": " << o.path() << "'s picture";
    });
    return lowest;
  }

  bool ui_at(eng::Vec3 point) const {
    for (const eng::Object* o : world.objects())
      if (o->live() && o->shown() && o->tap_target() && o->tap_target()->enabled && o->under_canvas() &&
          o->tap_target()->contains(*o, point))
        return true;
    return false;
  }

  eng::Content content;
  testing_support::FakeDevice device;
  eng::World world;
  float half_width = 0, half_height = 0, train_bottom = 0;
};

struct Group {
  const char* id;
  eng::Vec3 at;
  bool below_train_when_grown;  // a big machine swells over the train, as big as asked
};
const Group kGroups[] = {
    {"jyukys", {0, 0, kMachineDepth}, true},
    {"hataraku_00", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_01", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_02", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_03", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_04", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_05", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_06", {0, -1.9f, kMachineDepth}, true},
    {"hataraku_kinkyu", {0, -1.9f, kMachineDepth}, true},
    {"bigbull", {5, -0.55f, kMachineDepth}, false},
    {"bigcrane", {0, -0.55f, kMachineDepth}, false},
    {"bigdump", {0, -0.55f, kMachineDepth}, false},
    {"bigshovel", {0, -0.55f, kMachineDepth}, false},
};

TEST_P(MachineLayout, EveryGroupStandsOnTheGroundInFrontOfTheTrainAndGrowsUpwardFromIt) {
  for (const Group& g : kGroups) {
    SCOPED_TRACE(g.id);
    eng::Object& group = place(g.id, g.at);
    const float ground = check(group, true, "at rest");

    VehicleButton& grow = button("SP_item_BTN", "SP_big");
    for (int step = 1; step <= 3; ++step) {
      grow.onClickAct();
      world.step();
      const std::string moment = "grow step " + std::to_string(step);
      EXPECT_NEAR(check(group, g.below_train_when_grown || step == 3, moment), ground, 1e-3f) << moment;
    }
    EXPECT_NEAR(group.local_scale().x, kRestingScale.x, 1e-6f);

    VehicleButton& pulse = button("bar_btn_02");
    const float at_rest_x = group.position().x;  // after the grow steps: moved in from an edge, or not
    pulse.onClickAct();
    float widest = 0;
    for (int frame = 0; frame < 4 * 60 + 10; ++frame) {
      world.step();
      widest = std::max(widest, group.local_scale().x);
      const std::string moment = "pulse frame " + std::to_string(frame);
      const float lowest = check(group, g.below_train_when_grown, moment);
      if (std::abs(lowest - ground) > 1e-3f) {
        ADD_FAILURE() << moment << ": the ground moved from " << ground << " to " << lowest;
        break;
      }
    }
    // The pulse swells a group to 0.05, or a big machine as large as the view holds it whole.
    if (g.below_train_when_grown) {
      EXPECT_NEAR(widest, 0.05f, 1e-3f) << "the pulse swelled the group to its widest";
    }
    EXPECT_GT(widest, 0.04f) << "a big machine swells too";
    EXPECT_LE(widest, 0.05f + 1e-6f);
    EXPECT_NEAR(group.local_scale().x, kRestingScale.x, 1e-6f);
    EXPECT_NEAR(group.position().y, g.at.y, 1e-4f) << "the root is back where its button put it";
    EXPECT_NEAR(group.position().x, at_rest_x, 1e-4f) << "back where it stood before the pulse";
  }
}

// The emergency vehicle races off and comes back in from the right at the height it left from, so a grown
// one keeps its wheels on the ground.
TEST_P(MachineLayout, AGrownEmergencyVehicleComesBackOnItsGround) {
  eng::Object& group = place("hataraku_kinkyu", {0, -1.9f, kMachineDepth});
  VehicleButton& grow = button("SP_item_BTN", "SP_big");
  grow.onClickAct();
  world.step();
  const float ground = check(group, true, "grown");
  hataraku_kinkyu_tap& run = *group.get<hataraku_kinkyu_tap>();
  run.onClickAct();
  int frames = 0;
  for (; run.Ikkai() != 0 && frames < 1000; ++frames) world.step();
  ASSERT_EQ(run.Ikkai(), 0) << "home again";
  EXPECT_NEAR(check(group, true, "back"), ground, 1e-3f);
  EXPECT_LT(std::abs(group.position().x), 0.51f);
}

// A group stands in front of the pavement, so the traffic on the road and the pieces on the pavement pass
// behind it: a finger where one of them overlaps a machine's tap box reaches the machine. Over 30 seconds
// of the ride, each thing that comes to overlap the group is touched by pixel in the middle of the overlap.
TEST_P(MachineLayout, WhatPassesBehindAGroupNeverTakesItsTouch) {
  const float per_unit = std::min(GetParam().width / 17.78f, GetParam().height / 10.0f);
  for (const Group& g : kGroups) {
    if (std::string(g.id) != "jyukys" && std::string(g.id) != "hataraku_00" && std::string(g.id) != "bigbull")
      continue;
    SCOPED_TRACE(g.id);
    eng::Object& group = place(g.id, g.at);
    const eng::Object* group_root = &group;
    std::set<std::pair<uint32_t, uint32_t>> touched;  // by id: a slot is used again
    for (int frame = 0; frame < 30 * 60; ++frame) {
      world.step();
      std::vector<eng::Object*> parts;
      each_shown_below(group, [&](eng::Object& o) {
        if (o.tap_target() && o.tap_target()->enabled) parts.push_back(&o);
      });
      for (eng::Object* o : world.objects()) {
        if (!o->live() || !o->shown() || !o->tap_target() || !o->tap_target()->enabled || o->under_canvas() ||
            touched.count({o->id().index, o->id().generation}))
          continue;
        const eng::Object* root = o;
        while (root->parent()) root = root->parent();
        // The traffic and the pavement's pieces, not the landscape far behind (its own tap regions).
        if (root == group_root || o->position().z >= 30) continue;
        const Box b = box_of(*o, o->tap_target()->offset, o->tap_target()->width, o->tap_target()->height);
        for (eng::Object* part : parts) {
          const Box p = box_of(*part, part->tap_target()->offset, part->tap_target()->width,
                               part->tap_target()->height);
          const Box in{std::max(b.left, p.left), std::min(b.right, p.right), std::max(b.bottom, p.bottom),
                       std::min(b.top, p.top)};
          if (in.right - in.left < 0.2f || in.top - in.bottom < 0.2f) continue;
          const float x = (in.left + in.right) / 2, y = (in.bottom + in.top) / 2;
          // Inside both as they are turned (a vehicle mid-trick), and no control drawn over both (that takes
          // it, rightly).
          if (!part->tap_target()->contains(*part, {x, y, 0}) || !o->tap_target()->contains(*o, {x, y, 0}) ||
              ui_at({x, y, 0}))
            continue;
          const std::string behind = o->path();
          touched.insert({o->id().index, o->id().generation});
          eng::Object* hit = world.tap_at_pixel(x * per_unit + GetParam().width / 2.0f,
                                                y * per_unit + GetParam().height / 2.0f);
          const eng::Object* hit_root = hit;
          while (hit_root && hit_root->parent()) hit_root = hit_root->parent();
          EXPECT_EQ(hit_root, group_root)
              << "frame " << frame << ": a touch on " << behind << " at " << x << ", " << y << " reached "
              << (hit ? hit->path() + " at depth " + std::to_string(hit->position().z)
                      : std::string("nothing"));
          break;
        }
      }
    }
    EXPECT_GE(touched.size(), 3u) << "too little passed behind the group to show anything";
  }
}

// Grown while it races past the edge, the emergency vehicle is left on its way (not pulled back into the
// view), and it still comes home.
TEST_P(MachineLayout, AGroupPastTheEdgeIsLeftOnItsWayWhenItGrows) {
  eng::Object& group = place("hataraku_kinkyu", {0, -1.9f, kMachineDepth});
  hataraku_kinkyu_tap& run = *group.get<hataraku_kinkyu_tap>();
  run.onClickAct();
  int frames = 0;
  for (; group.position().x < half_width + 1 && frames < 1000; ++frames) world.step();
  ASSERT_GT(group.position().x, half_width + 1) << "it raced off to the right";
  VehicleButton& grow = button("SP_item_BTN", "SP_big");  // a step on
  ASSERT_GT(group.position().x, half_width + 1);
  const float x = group.position().x;
  grow.onClickAct();
  EXPECT_NEAR(group.position().x, x, 1e-4f);
  for (frames = 0; run.Ikkai() != 0 && frames < 2000; ++frames) world.step();
  EXPECT_EQ(run.Ikkai(), 0) << "home again";
}

// The vehicles of a set stand apart: no two tap boxes overlap.
TEST_P(MachineLayout, TheVehiclesOfASetStandApart) {
  for (const Group& g : kGroups) {
    if (std::string(g.id).rfind("hataraku_0", 0) != 0) continue;
    SCOPED_TRACE(g.id);
    eng::Object& group = place(g.id, g.at);
    std::vector<Box> boxes;
    each_shown_below(group, [&](eng::Object& o) {
      if (o.tap_target())
        boxes.push_back(box_of(o, o.tap_target()->offset, o.tap_target()->width, o.tap_target()->height));
    });
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_TRUE(boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left)
            << "vehicles " << i << " and " << j << " overlap";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MachineLayout,
                         testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{2520, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

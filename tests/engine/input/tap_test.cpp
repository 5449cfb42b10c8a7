#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/sprite.h"

namespace {

// Remembers in Start where it stood; a tap reports what it found.
class Hopper : public eng::Behaviour {
 public:
  void Start() override { home = object().position().y; }
  void OnTap() { seen.push_back(home); }
  float home = -1;
  std::vector<float> seen;
};

// Makes a hopper standing at y = 2 from its first Update.
class HopperMaker : public eng::Behaviour {
 public:
  void Update() override {
    if (made) return;
    made = &world().create_object("hopper");
    made->set_local_position({0, 2, 0});
    Hopper& hopper = made->add<Hopper>();
    made->add_tap_target().bind(hopper, *hopper.class_info()->method("OnTap"));
  }
  eng::Object* made = nullptr;
};

}  // namespace

REGISTER_BEHAVIOUR(Hopper) {
  c.method("OnTap", &Hopper::OnTap);
}
REGISTER_BEHAVIOUR(HopperMaker) {}

TEST(Tap, ReachesAnObjectOnlyAfterItsStartHasRun) {
  eng::World world;
  auto& maker = world.create_object("maker").add<HopperMaker>();
  world.step();  // the maker makes the hopper; its start waits for the next frame
  ASSERT_NE(maker.made, nullptr);
  world.queue_tap(*maker.made);  // the next frame's tap: its start runs first
  world.step();
  Hopper& first = *maker.made->get<Hopper>();
  EXPECT_EQ(first.seen, (std::vector<float>{2}));

  // A tap in the very frame an object is made starts it before the handler runs.
  eng::Object& late = world.create_object("late");
  late.set_local_position({0, 5, 0});
  Hopper& hopper = late.add<Hopper>();
  late.add_tap_target().bind(hopper, *hopper.class_info()->method("OnTap"));
  EXPECT_TRUE(world.tap(late));
  EXPECT_EQ(hopper.seen, (std::vector<float>{5}));
  world.step();  // and it does not start twice
  EXPECT_EQ(hopper.home, 5);
}

TEST(Tap, AHandlerFindsEveryObjectMadeTheFrameBeforeStartedNotOnlyTheTappedOne) {
  eng::World world;
  auto& maker = world.create_object("maker").add<HopperMaker>();
  // A plain handler on another object that reads what the hopper's start set up.
  std::vector<float> seen;
  eng::Object& bell = world.create_object("bell");
  bell.add_tap_target().bind([&] { seen.push_back(maker.made->get<Hopper>()->home); });
  world.step();  // the maker makes the hopper; the bell is not the hopper, so no tap starts it
  ASSERT_NE(maker.made, nullptr);
  world.queue_tap(bell);
  world.step();  // the frame's starts run before its taps
  EXPECT_EQ(seen, (std::vector<float>{2}));
}

TEST(Tap, StartsTheObjectWhoseHandlerItCallsBeforeTheHandlerRuns) {
  eng::World world;
  eng::Object& keeper = world.create_object("keeper");
  keeper.set_local_position({0, 3, 0});
  Hopper& hopper = keeper.add<Hopper>();
  // The lever has no behaviour of its own: its tap calls the keeper's handler.
  eng::Object& lever = world.create_object("lever");
  lever.add_tap_target().bind(hopper, *hopper.class_info()->method("OnTap"));
  EXPECT_TRUE(world.tap(lever));  // both made this frame, neither started yet
  EXPECT_EQ(hopper.seen, (std::vector<float>{3}));
  keeper.set_local_position({0, 4, 0});
  world.step();  // started once, not again
  EXPECT_EQ(hopper.home, 3);
}

class TapOrder : public ::testing::Test {
 protected:
  // A tappable box at the origin, 2 units wide, recording its name when tapped.
  eng::Object& box(const std::string& name, float z, int sprite_order, eng::Object* parent = nullptr) {
    eng::Object& o = world.create_object(name, parent);
    o.set_local_position({0, 0, z});
    o.add_sprite().order = sprite_order;
    eng::TapTarget& t = o.add_tap_target();
    t.width = t.height = 2;
    t.bind([this, name] { hits.push_back(name); });
    return o;
  }
  // A tap at the centre of the screen (the world origin).
  std::string tap_centre() {
    hits.clear();
    world.tap_at_pixel(640, 360);
    return hits.empty() ? "" : hits.back();
  }
  eng::World world;
  std::vector<std::string> hits;
};

TEST_F(TapOrder, InTheWorldTheOneDrawnLastWins) {
  struct Case {
    float first_z;
    int first_order;
    float second_z;
    int second_order;
    const char* winner;
  };
  const Case cases[] = {
      {13, 0, 13, 0, "second"},  // equal depth and order: the later drawn
      {13, 2, 13, 1, "first"},   // equal depth: the higher sprite order is in front
      {12, 0, 13, 5, "first"},   // the nearer, whatever the order
      {13, 0, 12, 0, "second"},
  };
  for (const Case& c : cases) {
    for (eng::Object* o : std::vector<eng::Object*>(world.objects())) world.destroy(o);
    world.step();
    box("first", c.first_z, c.first_order);
    box("second", c.second_z, c.second_order);
    EXPECT_EQ(tap_centre(), c.winner)
        << c.first_z << "/" << c.first_order << " vs " << c.second_z << "/" << c.second_order;
  }
}

TEST_F(TapOrder, OnTheCanvasTheHierarchyDecidesNotCreationAndTheCanvasIsOverTheWorld) {
  box("world", 0, 100);
  eng::Object& canvas = world.create_object("canvas");
  canvas.set_canvas(true);
  eng::Object& back_panel = box("back panel", 0, 0, &canvas);
  box("front panel", 0, 0, &canvas);
  box("button on back panel", 0, 0, &back_panel);  // made last, but drawn before the front panel
  EXPECT_EQ(tap_centre(), "front panel");
  world.find("front panel")->set_shown(false);
  EXPECT_EQ(tap_centre(), "button on back panel");
  world.find("button on back panel")->set_shown(false);
  EXPECT_EQ(tap_centre(), "back panel");
  canvas.set_shown(false);
  EXPECT_EQ(tap_centre(), "world");
}

TEST_F(TapOrder, ASecondFingerTouchingWhileTheFirstRestsIsATapOfItsOwn) {
  eng::Object& left = box("left", 0, 0);
  left.set_local_position({-5, 0, 0});
  box("right", 0, 0).set_local_position({5, 0, 0});
  eng::Input& input = world.input();
  const eng::Vec3 l = input.world_to_screen({-5, 0, 0}), r = input.world_to_screen({5, 0, 0});
  input.begin_frame();
  input.pointer_down(l.x, l.y, 0);
  world.step();
  EXPECT_EQ(hits, (std::vector<std::string>{"left"}));
  input.begin_frame();
  input.pointer_down(r.x, r.y, 1);  // the first finger still rests
  world.step();
  EXPECT_EQ(hits, (std::vector<std::string>{"left", "right"}));
  input.begin_frame();
  world.step();  // resting fingers tap no more
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_EQ(input.pointer().id, 0);  // the first finger stays the main pointer
  input.begin_frame();
  input.pointer_down(l.x, l.y, 2);  // two new fingers in one frame: two taps, in the order they touched
  input.pointer_down(r.x, r.y, 3);
  world.step();
  EXPECT_EQ(hits, (std::vector<std::string>{"left", "right", "left", "right"}));
}

TEST_F(TapOrder, AFingerReachesOnlyWhatWasOnScreenWhenTheFramesTapsBegan) {
  // The first finger opens a popup over the right side; a second finger of the same frame lands on it.
  eng::Object& opener = box("opener", 0, 0);
  opener.set_local_position({-5, 0, 0});
  box("under", 0, 0).set_local_position({5, 0, 0});
  eng::Object& shelf = box("shown by the tap", 0, 0);  // a hidden popup the tap shows
  shelf.set_local_position({5, 0, -1});
  shelf.set_shown(false);
  opener.tap_target()->bind([this, &shelf] {
    hits.push_back("opener");
    eng::Object& made = box("made by the tap", 0, 0);
    made.set_local_position({5, 0, -2});
    shelf.set_shown(true);
  });
  eng::Input& input = world.input();
  const eng::Vec3 l = input.world_to_screen({-5, 0, 0}), r = input.world_to_screen({5, 0, 0});
  struct Case {
    const char* name;
    bool same_frame;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {"two fingers in one frame: the second reaches what lay there before", true, {"opener", "under"}},
      {"the second finger a frame later: it reaches the popup", false, {"opener", "made by the tap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hits.clear();
    shelf.set_shown(false);
    if (eng::Object* old = world.find("made by the tap")) world.destroy(old);
    world.step();
    input.begin_frame();
    input.pointer_down(l.x, l.y, 0);
    if (c.same_frame) input.pointer_down(r.x, r.y, 1);
    world.step();
    if (!c.same_frame) {
      input.begin_frame();
      input.pointer_up(l.x, l.y, 0);
      input.pointer_down(r.x, r.y, 1);
      world.step();
    }
    EXPECT_EQ(hits, c.hits);
    input.begin_frame();
    input.pointer_up(l.x, l.y, 0);
    input.pointer_up(r.x, r.y, 1);
    world.step();
  }
  // Queued taps by pixel obey the same rule.
  hits.clear();
  world.destroy(world.find("made by the tap"));
  shelf.set_shown(false);
  world.step();
  world.queue_tap_at_pixel(l.x, l.y);
  world.queue_tap_at_pixel(r.x, r.y);
  world.step();
  EXPECT_EQ(hits, (std::vector<std::string>{"opener", "under"}));
  // Outside the input step (a direct call), what is on screen now is what counts.
  hits.clear();
  world.tap_at_pixel(r.x, r.y);
  EXPECT_EQ(hits, (std::vector<std::string>{"made by the tap"}));
}

TEST_F(TapOrder, ACoverCanvasIsOverEveryOtherCanvasHoweverLateTheyAreMadeAndFillsTheView) {
  eng::Object& cover = world.create_object("cover canvas");
  cover.set_canvas(true);
  cover.set_on_top(true);
  eng::Object& dim = box("dim", 0, 0, &cover);
  dim.set_fills_view(true);
  dim.tap_target()->width = 17.78f;
  dim.tap_target()->height = 10;
  eng::Object& later = world.create_object("later canvas");
  later.set_canvas(true);
  box("button made later", 0, 0, &later).set_local_position({0, 6, 0});
  box("button in the middle", 0, 0, &later);
  EXPECT_EQ(tap_centre(), "dim");
  EXPECT_TRUE(world.covered_at_pixel(640, 360));
  // On a 4:3 screen the view is 13.33 tall: the dim grows with it and still covers its top and bottom.
  world.input().set_screen_size(1024, 768);
  const eng::Vec3 top = world.input().world_to_screen({0, 6.5f, 0});
  EXPECT_NEAR(dim.lossy_scale().y, 4.0f / 3.0f, 1e-4f);
  hits.clear();
  world.tap_at_pixel(top.x, top.y);
  EXPECT_EQ(hits, std::vector<std::string>{"dim"});
  EXPECT_TRUE(world.covered_at_pixel(top.x, top.y));
  // Once the cover goes, what it covered answers again.
  cover.set_shown(false);
  EXPECT_FALSE(world.covered_at_pixel(top.x, top.y));
  hits.clear();
  world.tap_at_pixel(top.x, top.y);
  EXPECT_EQ(hits, std::vector<std::string>{"button made later"});
}

TEST_F(TapOrder, AChildMovedAmongItsSiblingsIsDrawnAndTappedInItsNewPlace) {
  eng::Object& canvas = world.create_object("canvas");
  canvas.set_canvas(true);
  box("popup", 0, 0, &canvas);
  eng::Object& strip = box("strip", 0, 0, &canvas);  // made after the popup: on top of it
  EXPECT_EQ(tap_centre(), "strip");
  strip.set_sibling_index(0);
  EXPECT_EQ(strip.sibling_index(), 0u);
  EXPECT_EQ(tap_centre(), "popup");
  strip.set_sibling_index(99);  // past the end: the last
  EXPECT_EQ(strip.sibling_index(), 1u);
  EXPECT_EQ(tap_centre(), "strip");
}

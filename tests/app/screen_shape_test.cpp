// Every control of every scene stays whole on screen and reachable on every shape from 4:3 to 21:9: the
// game's own scenes, with the content's anchors, on a 4:3 tablet, 16:9, 16:10 and a 21:9 phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/scene/content.h"
#include "game/ride/TapScript.h"
#include "tests/support/fake_device.h"

namespace {

struct Box {
  float x0, y0, x1, y1;
};

// A tap target's box in the world (the screen is flat: x and y only).
Box tap_box(const eng::Object& o) {
  const eng::TapTarget& t = *o.tap_target();
  const eng::Affine m = o.world_matrix();
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      const eng::Vec3 p = m.apply({t.offset.x + sx * t.width, t.offset.y + sy * t.height, 0});
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
  return b;
}

bool inside(const Box& b, const eng::Input& in, float slack = 0.01f) {
  const float w = in.view_width() / 2 + slack, h = in.view_height() / 2 + slack;
  return b.x0 >= -w && b.x1 <= w && b.y0 >= -h && b.y1 <= h;
}

std::string path_of(const eng::Object& o) {
  return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name();
}

TEST(ScreenShapes, EveryControlStaysWholeOnEveryShape) {
  eng::Content content;
  ASSERT_TRUE(content.load(std::filesystem::path(TRAIN_RIDE_SOURCE_DIR) / "content"));
  const std::pair<float, float> shapes[] = {{1024, 768}, {1280, 800}, {2520, 1080}, {1280, 720}};
  for (const std::string language : {"Japanese", "English"})
    for (const std::string& scene : content.scene_names()) {
      eng::World world;
      testing_support::FakeDevice device;
      device.attach(world);
      device.system.set_language(language);
      content.attach(world);
      ASSERT_TRUE(world.load_scene(scene));
      world.run_frames(3);
      // The controls meant to be on screen: those a 16:9 screen shows whole (the button bar drifts in
      // from below and out at the top, and is judged by its buttons on screen).
      world.input().set_screen_size(1280, 720);
      std::vector<eng::Object*> controls;
      for (eng::Object* o : world.objects())
        if (o->tap_target() && o->shown() && o->live() && o->under_canvas() &&
            inside(tap_box(*o), world.input()))
          controls.push_back(o);
      EXPECT_GE(controls.size(), scene == "MainScene" ? 5u : 1u) << scene;
      for (auto [w, h] : shapes) {
        world.input().set_screen_size(w, h);
        for (eng::Object* o : controls)
          EXPECT_TRUE(inside(tap_box(*o), world.input()))
              << scene << " " << language << " " << w << "x" << h << ": " << path_of(*o) << " is cut";
        // The lever lies whole on screen, and a finger on it drives.
        if (eng::Object* lever = world.find("Lever")) {
          const eng::Image& handle = *lever->sprite()->image;
          const eng::Vec3 at = lever->position();
          const Box drawn{at.x - handle.width / 2, at.y - handle.height / 2, at.x + handle.width / 2,
                          at.y + handle.height / 2};
          EXPECT_TRUE(inside(drawn, world.input())) << w << "x" << h << ": the lever is cut";
          const float left_px = world.input().world_to_screen({drawn.x0, 0, 0}).x;
          EXPECT_LT(lever->get<TapScript>()->drag_threshold(), left_px) << w << "x" << h;
          if (w >= 1280) {
            EXPECT_EQ(lever->get<TapScript>()->drag_threshold(), 995) << w << "x" << h;
          }
        }
      }
    }
}

}  // namespace

#pragma once

#include <filesystem>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "tests/support/fake_device.h"
#include "tests/support/soft_frame.h"

// The shipped content, and how the tests that draw it look at it: a 16:9 screen of 1280 x 720.
inline const std::filesystem::path kShippedContent = std::filesystem::path(TRAIN_RIDE_SOURCE_DIR) / "content";
inline constexpr eng::SoftFrame::Size kRideScreen{1280, 720};

inline eng::RenderOptions shipped_render_options(bool skip_hidden) {
  eng::RenderOptions options;
  options.content_dir = kShippedContent;
  options.skip_hidden = skip_hidden;
  return options;
}

// A world of the shipped content on that screen, with a fake device.
struct ShippedWorld {
  eng::Content content;
  testing_support::FakeDevice device;
  eng::World world;

  // Loads the content and the scene; false when the content does not load.
  bool open(const std::string& scene) {
    if (!content.load(kShippedContent)) return false;
    world.log().set_capture(false);
    device.attach(world);
    world.input().set_screen_size(kRideScreen.width, kRideScreen.height);
    content.attach(world);
    world.load_scene(scene);
    return true;
  }
};

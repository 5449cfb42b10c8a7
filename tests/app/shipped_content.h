#pragma once

#include <filesystem>

#include "engine/backend/sdl/sdl_renderer.h"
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

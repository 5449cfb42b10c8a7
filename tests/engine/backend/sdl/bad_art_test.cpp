// Pictures that cannot be read, or that nest deeper than any drawing would, and screenshots that cannot be
// written: reported, never a crash.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sdl/png_renderer.h"
#include "engine/backend/sdl/svg_document.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/support/rgba_picture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 200, kHeight = 100;  // 10 pixels per unit, the world's origin in the middle

std::string nested_svg(int depth) {
  std::string text =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">";
  for (int i = 0; i < depth; ++i) text += "<g>";
  text += "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>";
  for (int i = 0; i < depth; ++i) text += "</g>";
  return text + "</svg>";
}

// The red of the pixel under world point (x, 0), read back from the screenshot.
int red_at(const fs::path& png, float x) {
  const test::RgbaPicture picture = test::load_rgba(png);
  if (picture.empty()) return -1;
  return picture.at(static_cast<int>(x * 10 + kWidth / 2), kHeight / 2)[0];
}

TEST(BadArt, AnEmptyPictureIsReportedAndDrawnAsNothingAndADeepOneIsDrawn) {
  test::TempDir dir;
  test::write_bytes(dir / "empty.svg", "");
  test::write_bytes(dir / "deep.svg", nested_svg(100000));
  Image empty{"empty", "empty.svg", 2, 2}, deep{"deep", "deep.svg", 2, 2};
  World world;
  world.create_object("Empty").add_sprite().image = &empty;
  Object& right = world.create_object("Deep");
  right.set_local_position({5, 0, 0});
  right.add_sprite().image = &deep;

  // Tiles small enough that the deep picture is cut into parts on the worker threads.
  RenderOptions options;
  options.content_dir = dir.path();
  options.tile = 8;
  options.workers = 2;
  std::string error;
  ASSERT_TRUE(render_png(world, dir / "shot.png", kWidth, kHeight, &error, options)) << error;
  EXPECT_EQ(red_at(dir / "shot.png", 0), 0);
  EXPECT_EQ(red_at(dir / "shot.png", 5), 255);
  const auto warnings = world.log().texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("empty.svg"), std::string::npos) << warnings[0];
}

TEST(BadArt, ARegionOfADeeplyNestedPictureKeepsItsShapeInsideEveryGroup) {
  const SvgDocument doc(nested_svg(100000));
  ASSERT_TRUE(doc.croppable());
  size_t kept = 0;
  const std::string part = doc.region(0, 0, 5, 5, 1, &kept);
  EXPECT_EQ(kept, 1u);
  EXPECT_NE(part.find("<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>"), std::string::npos);
  size_t opened = 0, closed = 0;
  for (size_t at = part.find("<g>"); at != std::string::npos; at = part.find("<g>", at + 1)) ++opened;
  for (size_t at = part.find("</g>"); at != std::string::npos; at = part.find("</g>", at + 1)) ++closed;
  EXPECT_EQ(opened, 100000u);
  EXPECT_EQ(closed, 100000u);
  EXPECT_TRUE(part.ends_with("</g></svg>"));
}

TEST(BadArt, AScreenshotThatCannotBeWrittenFails) {
  World world;
  std::string error;
  EXPECT_FALSE(render_png(world, "/dev/full", 20, 10, &error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng

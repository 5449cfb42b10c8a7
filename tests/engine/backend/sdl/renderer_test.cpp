#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/backend/sdl/png_renderer.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kWhite{255, 255, 255};

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small world drawn at 200 x 100 pixels: 10 pixels per unit, x from -10 to 10, y from -5 to 5.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("train_ride_sdl_render_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    for (auto [name, fill] : {std::pair{"red", "#ff0000"},
                              {"green", "#00ff00"},
                              {"blue", "#0000ff"},
                              {"yellow", "#ffff00"},
                              {"white", "#ffffff"}})
      write_svg(name, std::string("<rect width=\"10\" height=\"10\" fill=\"") + fill + "\"/>");
    // Left half red, right half blue: shows mirroring and rotation.
    write_svg("halves",
              "<rect width=\"5\" height=\"10\" fill=\"#ff0000\"/>"
              "<rect x=\"5\" width=\"5\" height=\"10\" fill=\"#0000ff\"/>");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write_svg(const std::string& name, const std::string& body) {
    std::ofstream(dir_ / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
           "viewBox=\"0 0 10 10\">"
        << body << "</svg>";
    Image& image = images_[name];
    image.name = name;
    image.file = name + ".svg";
    image.width = 2;
    image.height = 2;
  }

  Object& sprite(const std::string& image, Vec3 position, Object* parent = nullptr) {
    Object& o = world_.create_object(image, parent);
    o.set_local_position(position);
    o.add_sprite().image = &images_.at(image);
    return o;
  }

  fs::path render(const std::string& name = "shot.png") {
    const fs::path file = dir_ / name;
    std::string error;
    RenderOptions options;
    options.content_dir = dir_;
    EXPECT_TRUE(render_png(world_, file, kWidth, kHeight, &error, options)) << error;
    load(file);
    return file;
  }

  void load(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, kWidth);
    ASSERT_EQ(rgba->h, kHeight);
    pixels_.assign(static_cast<const char*>(rgba->pixels), static_cast<size_t>(rgba->pitch) * kHeight);
    pitch_ = rgba->pitch;
    SDL_FreeSurface(rgba);
  }

  Rgb pixel(int x, int row) const {
    const auto* p = reinterpret_cast<const unsigned char*>(pixels_.data()) + row * pitch_ + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The pixel under a world point.
  Rgb at(float wx, float wy) const {
    return pixel(static_cast<int>(wx * 10 + kWidth / 2), static_cast<int>(kHeight / 2 - wy * 10));
  }
  // Pixels in a box of world units brighter than the background.
  int lit_pixels(float x0, float y0, float x1, float y1) const {
    int lit = 0;
    for (int row = static_cast<int>(kHeight / 2 - y1 * 10); row < static_cast<int>(kHeight / 2 - y0 * 10);
         ++row)
      for (int x = static_cast<int>(x0 * 10 + kWidth / 2); x < static_cast<int>(x1 * 10 + kWidth / 2); ++x)
        if (pixel(x, row).r + pixel(x, row).g + pixel(x, row).b > 300) ++lit;
    return lit;
  }

  fs::path dir_;
  std::map<std::string, Image> images_;
  World world_;
  std::string pixels_;
  int pitch_ = 0;
};

TEST_F(RenderFixture, SpriteIsDrawnAtItsWorldPlaceWithYUp) {
  sprite("red", {-6, 2, 0});
  render();
  EXPECT_EQ(at(-6, 2), kRed);
  EXPECT_EQ(at(-6.9f, 2.9f), kRed);  // the 2 x 2 image reaches one unit each way
  EXPECT_EQ(at(-6, -2), kBlack);     // not mirrored on y
  EXPECT_EQ(at(-4.5f, 2), kBlack);
  EXPECT_EQ(at(6, 2), kBlack);
}

TEST_F(RenderFixture, FartherZIsBehindThenOrderThenCreation) {
  // Each pair overlaps; the one created first should be in front, so creation order alone would get it wrong.
  sprite("green", {-6, 0, 0});
  sprite("blue", {-6, 0, 5});
  Object& front = sprite("yellow", {0, 0, 1});
  front.sprite()->order = 1;
  sprite("red", {0, 0, 1});
  sprite("blue", {6, 0, 1});
  sprite("white", {6, 0, 1});  // same z and order: the later one is in front
  render();
  EXPECT_EQ(at(-6, 0), kGreen);
  EXPECT_EQ(at(0, 0), kYellow);
  EXPECT_EQ(at(6, 0), kWhite);
}

TEST_F(RenderFixture, UiIsDrawnOverTheWorldInHierarchyOrderAndHiddenIsNotDrawn) {
  Object& canvas = world_.create_object("Canvas");
  canvas.set_canvas(true);
  Object& panel = sprite("yellow", {-6, 0, 50}, &canvas);             // far back in z, yet over the world
  sprite("red", {0, 0, 0}, &panel).set_local_scale({0.5f, 0.5f, 1});  // a child after its parent
  sprite("green", {-6, 0, -100});
  sprite("blue", {-6, 0, 0}, &canvas).set_local_position({6, 0, 0});
  sprite("white", {6, 0, 0}).set_shown(false);
  Object& hidden_parent = world_.create_object("HiddenParent");
  hidden_parent.set_shown(false);
  sprite("white", {6, -3, 0}, &hidden_parent);
  render();
  EXPECT_EQ(at(-6.9f, 0), kYellow);
  EXPECT_EQ(at(-6, 0), kRed);  // the child is placed under its parent, at x = -6 too
  EXPECT_EQ(at(6, 0), kBlue);
  EXPECT_EQ(at(6, -3), kBlack);
}

TEST_F(RenderFixture, ColourTintsAndAlphaFades) {
  sprite("white", {-6, 0, 0}).sprite()->color = {0, 0, 1, 1};
  sprite("white", {0, 0, 0}).sprite()->color = {1, 1, 1, 0.5f};
  sprite("white", {6, 0, 0}).sprite()->color = {1, 1, 1, 0};
  render();
  EXPECT_EQ(at(-6, 0), kBlue);
  const Rgb half = at(0, 0);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.g, 128, 2);
  EXPECT_EQ(at(6, 0), kBlack);
}

TEST_F(RenderFixture, FlipsScaleAndRotationOrientTheImage) {
  struct Case {
    const char* name;
    bool flip_x;
    Vec3 scale;
    float rotation;
    Rgb left, right, top, bottom;
  };
  const Rgb kMix{-1, -1, -1};  // a point on the seam, not checked
  const Case cases[] = {
      {"plain", false, {1, 1, 1}, 0, kRed, kBlue, kMix, kMix},
      {"flip_x", true, {1, 1, 1}, 0, kBlue, kRed, kMix, kMix},
      {"negative x scale", false, {-1, 1, 1}, 0, kBlue, kRed, kMix, kMix},
      {"flip and negative scale cancel", true, {-1, 1, 1}, 0, kRed, kBlue, kMix, kMix},
      {"half turn", false, {1, 1, 1}, 180, kBlue, kRed, kMix, kMix},
      {"quarter turn counter-clockwise", false, {1, 1, 1}, 90, kMix, kMix, kBlue, kRed},
      {"double size", false, {2, 2, 1}, 0, kRed, kBlue, kMix, kMix},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.clear_scene();
    Object& o = sprite("halves", {0, 0, 0});
    o.sprite()->flip_x = c.flip_x;
    o.set_local_scale(c.scale);
    o.set_local_rotation({0, 0, c.rotation});
    render();
    const float d = 0.5f * c.scale.y;
    if (c.left.r >= 0) {
      EXPECT_EQ(at(-d, 0), c.left);
    }
    if (c.right.r >= 0) {
      EXPECT_EQ(at(d, 0), c.right);
    }
    if (c.top.r >= 0) {
      EXPECT_EQ(at(0, d), c.top);
    }
    if (c.bottom.r >= 0) {
      EXPECT_EQ(at(0, -d), c.bottom);
    }
    EXPECT_EQ(at(0, 1.5f * c.scale.y), kBlack);
  }
}

TEST_F(RenderFixture, AnimationPoseShowsItsImageOnTopOfThePlacement) {
  AnimController controller;
  AnimState state;
  state.name = "on";
  state.loop = true;
  state.image = &images_.at("green");
  controller.states.push_back(state);
  Object& o = sprite("red", {-6, 0, 0});
  o.add_animator().set_controller(&controller);
  render();
  EXPECT_EQ(at(-6, 0), kGreen);
}

TEST_F(RenderFixture, TextLabelsDrawTheirLines) {
  Object& label = world_.create_object("Label");
  label.set_local_position({-5, 0, 0});
  TextLabel& text = label.add_text();
  text.text = "在来線<br>Hi";
  text.rich = true;
  text.size = 2;  // two lines of 2 units, centred on y = 0
  text.color = {1, 1, 1, 1};
  Object& plain = world_.create_object("Plain");
  plain.set_local_position({5, 0, 0});
  plain.add_text() = text;
  plain.text()->rich = false;  // one line: the <br> is text
  plain.text()->size = 1;
  render();
  EXPECT_GT(lit_pixels(-9, 0, -1, 2), 20);  // the first line
  EXPECT_GT(lit_pixels(-9, -2, -1, 0), 5);  // the second
  EXPECT_EQ(lit_pixels(-9, 2.5f, -1, 5), 0);
  EXPECT_EQ(lit_pixels(-9, -5, -1, -2.5f), 0);
  EXPECT_GT(lit_pixels(0, -1, 10, 1), 20);  // the plain label is one wide line
  EXPECT_EQ(lit_pixels(0, -5, 10, -1.5f), 0);
}

TEST_F(RenderFixture, SameStateGivesTheSameBytes) {
  sprite("halves", {-3, 1, 0}).set_local_rotation({0, 0, 30});
  sprite("blue", {2, -1, 2}).sprite()->color = {1, 1, 1, 0.7f};
  world_.create_object("Label").add_text().text = "きしゃ";
  const std::string first = read_bytes(render("a.png"));
  const std::string second = read_bytes(render("b.png"));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // A renderer kept for many shots gives the same bytes as a fresh one.
  RenderOptions options;
  options.content_dir = dir_;
  PngRenderer kept(kWidth, kHeight, world_.log(), options);
  ASSERT_TRUE(kept.render(world_, dir_ / "c.png"));
  ASSERT_TRUE(kept.render(world_, dir_ / "d.png"));
  EXPECT_EQ(read_bytes(dir_ / "c.png"), first);
  EXPECT_EQ(read_bytes(dir_ / "d.png"), first);
}

TEST_F(RenderFixture, MissingArtIsReportedOnceAndBadRequestsFail) {
  Image missing{"missing", "no_such.svg", 2, 2};
  world_.create_object("A").add_sprite().image = &missing;
  world_.create_object("B").add_sprite().image = &missing;
  world_.log().clear_captured();
  render();
  EXPECT_EQ(at(0, 0), kBlack);
  const auto warnings = world_.log().texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no_such.svg"), std::string::npos);

  std::string error;
  EXPECT_FALSE(render_png(world_, dir_ / "x.png", 0, 100, &error));
  EXPECT_NE(error.find("out of range"), std::string::npos);
  error.clear();
  EXPECT_FALSE(render_png(world_, dir_ / "no_dir" / "x.png", 20, 10, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace eng

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/backend/sdl/png_renderer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"
#include "tests/support/rgba_picture.h"
#include "tests/support/soft_frame.h"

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
  // A landscape-like picture of 18 x 9 units (180 x 90 pixels here): clear sky over its top 40 pixels, then
  // hills, a sun and a fence of thin posts that cross any tile edges.
  void write_hills() {
    std::string body =
        "<path d=\"M0 60 Q45 40 90 60 T180 60 V90 H0 Z\" fill=\"#40c040\"/>"
        "<circle cx=\"131\" cy=\"52\" r=\"11.5\" fill=\"#ffe000\" stroke=\"#ff8000\" stroke-width=\"2\"/>";
    for (int i = 0; i < 18; ++i)
      body += "<rect x=\"" + std::to_string(3 + i * 10) +
              ".5\" y=\"70\" width=\"2.3\" height=\"16\" "
              "fill=\"#804000\"/>";
    body += "<line x1=\"0\" y1=\"75.5\" x2=\"180\" y2=\"73\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>";
    std::ofstream(dir_ / "hills.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180\" height=\"90\" "
           "viewBox=\"0 0 180 90\">"
        << body << "</svg>";
    images_["hills"] = Image{"hills", "hills.svg", 18, 9};
  }

  RenderOptions options(int tile = 256, int workers = 2) const {
    RenderOptions o;
    o.content_dir = dir_;
    o.tile = tile;
    o.workers = workers;
    return o;
  }

  Object& sprite(const std::string& image, Vec3 position, Object* parent = nullptr) {
    Object& o = world_.create_object(image, parent);
    o.set_local_position(position);
    o.add_sprite().image = &images_.at(image);
    return o;
  }

  fs::path render(const std::string& name = "shot.png") { return render(name, options()); }
  fs::path render(const std::string& name, const RenderOptions& options) {
    const fs::path file = dir_ / name;
    std::string error;
    EXPECT_TRUE(render_png(world_, file, kWidth, kHeight, &error, options)) << error;
    load(file);
    return file;
  }

  void load(const fs::path& file) {
    const test::RgbaPicture picture = test::load_rgba(file);
    ASSERT_FALSE(picture.empty()) << IMG_GetError();
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    pixels_.assign(reinterpret_cast<const char*>(picture.rgba.data()), picture.rgba.size());
    pitch_ = kWidth * 4;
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
  write_hills();
  sprite("hills", {1.3f, -0.6f, 5});
  sprite("halves", {-3, 1, 0}).set_local_rotation({0, 0, 30});
  sprite("blue", {2, -1, 2}).sprite()->color = {1, 1, 1, 0.7f};
  world_.create_object("Label").add_text().text = "きしゃ";
  const std::string first = read_bytes(render("a.png"));
  const std::string second = read_bytes(render("b.png"));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // A renderer kept for many shots gives the same bytes as a fresh one.
  PngRenderer kept(kWidth, kHeight, world_.log(), options());
  ASSERT_TRUE(kept.render(world_, dir_ / "c.png"));
  ASSERT_TRUE(kept.render(world_, dir_ / "d.png"));
  EXPECT_EQ(read_bytes(dir_ / "c.png"), first);
  EXPECT_EQ(read_bytes(dir_ / "d.png"), first);
  // However many threads rasterise the tiles.
  const std::string alone = read_bytes(render("e.png", options(32, 0)));
  for (int workers : {1, 4}) EXPECT_EQ(read_bytes(render("f.png", options(32, workers))), alone) << workers;
}

// How two renders (RGBA lists) differ: the largest difference in any channel, the share of pixels that
// differ by more than `tolerance` in some channel, and the gaps: pixels where the second shows the black
// background and the first a bright colour.
struct Difference {
  int worst = 0;
  double share = 0;
  size_t gaps = 0;
};
Difference compare(const std::string& a, const std::string& b, int tolerance) {
  Difference d;
  if (a.size() != b.size()) return {255, 1};
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    int pixel = 0;
    for (size_t c = 0; c < 4; ++c)
      pixel = std::max(pixel,
                       std::abs(static_cast<unsigned char>(a[i + c]) - static_cast<unsigned char>(b[i + c])));
    d.worst = std::max(d.worst, pixel);
    differing += pixel > tolerance;
    auto brightness = [](const std::string& p, size_t i) {
      return static_cast<unsigned char>(p[i]) + static_cast<unsigned char>(p[i + 1]) +
             static_cast<unsigned char>(p[i + 2]);
    };
    d.gaps += brightness(b, i) == 0 && brightness(a, i) > 200;
  }
  d.share = static_cast<double>(differing) / static_cast<double>(a.size() / 4);
  return d;
}

TEST_F(RenderFixture, TiledPicturesJoinWithoutASeam) {
  write_hills();
  struct Case {
    const char* name;
    Vec3 scale;
    int worst;     // the largest difference from the whole picture allowed
    double share;  // of pixels that differ by more than 24
  };
  // Pixel for pixel the tiles give the whole picture's pixels up to the rasteriser's rounding. Stretched,
  // each tile lands on whole screen pixels and is filtered on its own, so edges near a seam may shift by
  // part of a pixel; still nothing is missing and no gap shows the background.
  const Case cases[] = {{"pixel for pixel", {1, 1, 1}, 3, 0},
                        {"mirrored", {-1, 1, 1}, 3, 0},
                        {"stretched", {1.37f, 1.21f, 1}, 255, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.clear_scene();
    sprite("hills", {0.3f, -0.2f, 0}).set_local_scale(c.scale);
    render("whole.png", options(0));
    const std::string whole = pixels_;
    render("tiled.png", options(32));
    const Difference d = compare(whole, pixels_, 24);
    EXPECT_LE(d.worst, c.worst);
    EXPECT_LE(d.share, c.share);
    EXPECT_EQ(d.gaps, 0u);
    EXPECT_EQ(at(0.3f, -2.6f), (Rgb{64, 192, 64}));  // the hills are there at all
  }
}

// Two pieces of a layer, 23.5 pixels wide each and side by side, half see-through: wherever they stand, they
// meet with no column drawn by both (it would show brighter) and none by neither (the black background).
TEST_F(RenderFixture, PicturesSideBySideMeetWithNoColumnDrawnTwice) {
  std::ofstream(dir_ / "glass.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"47\" height=\"20\" "
                                       "viewBox=\"0 0 47 20\"><rect width=\"47\" height=\"20\" "
                                       "fill=\"#ffffff\" fill-opacity=\"0.5\"/></svg>";
  images_["glass"] = Image{"glass", "glass.svg", 2.35f, 1};
  for (const bool mirrored : {false, true})
    for (int step = 0; step < 10; ++step) {
      SCOPED_TRACE(std::string(mirrored ? "mirrored" : "as drawn") + ", offset " + std::to_string(step));
      world_.clear_scene();
      const float x = -2 + 0.037f * static_cast<float>(step);  // 0.37 of a pixel further each time
      for (float at : {x, x + 2.35f})
        sprite("glass", {at, 0, 0}).set_local_scale({mirrored ? -1.0f : 1.0f, 1, 1});
      render();
      const int row = kHeight / 2;
      const int first = static_cast<int>(std::lround((x - 1.175f) * 10 + kWidth / 2));
      const int last = static_cast<int>(std::lround((x + 2.35f + 1.175f) * 10 + kWidth / 2)) - 1;
      const Rgb one = pixel(first + 5, row);
      EXPECT_GT(one.r, 60);
      for (int column = first + 1; column < last; ++column)
        EXPECT_LE(std::abs(pixel(column, row).r - one.r), 2) << "column " << column;
    }
}

// A frame buffer drawn by one SdlRenderer frame after frame, as the window keeps one.
class Canvas {
 public:
  static constexpr int kWidth = 200, kHeight = 100;  // as RenderFixture: 10 pixels per unit
  Canvas(Log& log, const RenderOptions& options) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, log, options);
  }
  ~Canvas() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  const SdlRenderer::FrameStats& draw(const World& world) {
    drawer_->draw(world, kWidth, kHeight);
    SDL_RenderFlush(renderer_);
    return drawer_->last_frame();
  }
  SdlRenderer& drawer() { return *drawer_; }
  Rgb at(float wx, float wy) const {
    const int x = static_cast<int>(wx * 10 + kWidth / 2), y = static_cast<int>(kHeight / 2 - wy * 10);
    const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
};

TEST_F(RenderFixture, AFrameRasterisesTheTilesItShowsAndClearTilesHoldNoTexture) {
  write_hills();
  sprite("hills", {14, 0, 0});  // x 5 to 23: of its 32-pixel columns, the first two are in view
  Canvas canvas(world_.log(), options(32));
  const SdlRenderer::FrameStats stats = canvas.draw(world_);
  EXPECT_EQ(stats.tiles_late, 6u);   // two columns of three tiles, waited for
  EXPECT_EQ(stats.tiles_drawn, 4u);  // the top row is clear sky: nothing to draw
  EXPECT_EQ(canvas.at(5.8f, -4), (Rgb{64, 192, 64}));
  canvas.drawer().wait_for_pictures();
  const ImageTextures& images = canvas.drawer().images();
  EXPECT_EQ(images.rasterised(), 18u);  // the rest lies just beyond the edge: asked for ahead
  EXPECT_EQ(images.size(), 12u);        // no texture for the six clear ones
}

TEST_F(RenderFixture, OffScreenSpritesAreCulledButReadyWhenTheyScrollIn) {
  Object& car = sprite("red", {-60, 0, 0});  // 500 pixels left of the view, driving in at 10 a frame
  sprite("blue", {80, 2, 0});                // far off, and staying there
  Canvas canvas(world_.log(), options(256, 1));
  int asked_ahead = -1, entered = -1;
  for (int frame = 0; frame < 80 && entered < 0; ++frame) {
    const SdlRenderer::FrameStats stats = canvas.draw(world_);
    canvas.drawer().wait_for_pictures();
    if (stats.sprites_drawn == 0) {
      EXPECT_EQ(stats.sprites_culled, 2u);
      if (asked_ahead < 0 && canvas.drawer().images().rasterised() > 0) asked_ahead = frame;
    } else {
      entered = frame;
      EXPECT_EQ(stats.tiles_late, 0u);  // nothing to wait for: it was rasterised on its way in
      EXPECT_EQ(canvas.at(-9.5f, 0), kRed);
    }
    car.set_local_position(car.local_position() + Vec3{1, 0, 0});
  }
  EXPECT_EQ(entered, 50);
  EXPECT_GE(asked_ahead, 1);  // not while it stood still far away
  EXPECT_LT(asked_ahead, 20);
  EXPECT_EQ(canvas.drawer().images().rasterised(), 1u);  // the far one never was

  // One that appears in view at once is waited for.
  sprite("green", {5, 0, 0});
  EXPECT_EQ(canvas.draw(world_).tiles_late, 1u);
  EXPECT_EQ(canvas.at(5, 0), kGreen);
}

// A sprite seen anew or growing is drawn from half-octave steps, stretched; once its size has held a few
// frames it is rasterised at exactly that size: the same pixels as a drawer that always rasterises at the
// exact size. A frame that may not wait draws the picture it drew last, stretched, until the one it changes
// to is ready, and so never waits for it; one that must be complete waits.
TEST_F(RenderFixture, ASizeThatHoldsIsDrawnExactlyAndAFrameThatMayNotWaitDrawsTheLastPictureMeanwhile) {
  write_hills();
  Object& hills = sprite("hills", {0.3f, -0.2f, 0});
  for (const double wait : {-1.0, 0.0}) {
    SCOPED_TRACE(wait < 0 ? "every frame complete" : "may not wait");
    hills.set_local_scale({1, 1, 1});
    RenderOptions o = options(32, 1), exact = options(32, 1);
    o.picture_wait = wait;
    exact.exact_after = 0;
    // Each draw waits for what it asked for ahead too, so that what is ready when does not depend on timing.
    SoftFrame frame(world_.log(), o, {}, true), always(world_.log(), exact, {}, true);
    size_t late = 0;
    int differing = 0;
    for (int i = 0; i <= 24; ++i) {
      const float size = 1 + 0.03f * static_cast<float>(std::min(i, 10));  // to 1.3 in 10 frames, then held
      hills.set_local_scale({size, size, 1});
      const size_t waited = frame.draw(world_).tiles_late;
      if (i > 0) late += waited;  // the first frame waits for all
      always.draw(world_);
      differing += frame.bytes() != always.bytes();
    }
    EXPECT_GE(differing, 4);  // stretched from a step while it grew and for a few frames after
    EXPECT_TRUE(frame.bytes() == always.bytes());
    if (wait < 0)
      EXPECT_GT(late, 0u);
    else
      EXPECT_EQ(late, 0u);
  }
}

// A picture of many tiles that has no ready size at all (a popup a tap opens) is drawn, in a frame that may
// not wait, from a stand-in a quarter of its size or less in one tile: that one tile is all the frame
// waits for. The stand-in fills in where the sprite's own tiles are not ready, a row of tiles in one copy;
// once they are, it is drawn from them, to the byte as a drawer that waits for everything.
TEST_F(RenderFixture, APictureNeverDrawnStandsInFromOneCoarseTileUntilItsOwnIsReady) {
  write_hills();
  sprite("red", {-9, 4, 1});
  for (const double wait : {-1.0, 0.0}) {
    SCOPED_TRACE(wait < 0 ? "every frame complete" : "may not wait");
    // No workers: the drawing thread rasterises what it waits for, and what is asked for ahead only when
    // this test's frame waits for that too (so nothing comes early by chance).
    RenderOptions o = options(32, 0);
    o.picture_wait = wait;
    SoftFrame frame(world_.log(), o, {}, true), complete(world_.log(), options(32, 1), {}, true);
    frame.draw(world_);  // the first frame waits for all, whatever it may
    complete.draw(world_);
    Object& hills = sprite("hills", {0.3f, -0.2f, 0});  // 180 x 90 pixels: 6 x 3 tiles
    const SdlRenderer::FrameStats opened = frame.draw(world_);
    complete.draw(world_);
    if (wait < 0) {
      EXPECT_EQ(opened.tiles_late, 18u);
      EXPECT_TRUE(frame.bytes() == complete.bytes());
    } else {
      EXPECT_EQ(opened.tiles_late, 1u);        // the stand-in, 32 x 16 pixels
      EXPECT_EQ(opened.tiles_drawn, 1u + 3u);  // the red one, and the stand-in in each row of its own tiles
      EXPECT_FALSE(frame.bytes() == complete.bytes());
    }
    // Its own tiles were asked for ahead meanwhile (and waited for by this test's frame).
    const SdlRenderer::FrameStats settled = frame.draw(world_);
    complete.draw(world_);
    EXPECT_EQ(settled.tiles_late, 0u);
    EXPECT_TRUE(frame.bytes() == complete.bytes());
    world_.destroy(&hills);
    world_.step();
  }
}

// Without stand-ins (a page whose drawing thread is the only one that rasterises), a frame that may not wait
// still draws a new picture from its own tiles, complete, rather than from a stand-in that nothing would
// replace until it gives up.
TEST_F(RenderFixture, WithoutStandInsANewPictureIsDrawnFromItsOwnTiles) {
  write_hills();
  sprite("red", {-9, 4, 1});
  RenderOptions o = options(32, 0);
  o.picture_wait = 0;
  o.stand_ins = false;
  SoftFrame frame(world_.log(), o, {}, true), complete(world_.log(), options(32, 1), {}, true);
  frame.draw(world_);
  complete.draw(world_);
  sprite("hills", {0.3f, -0.2f, 0});
  const SdlRenderer::FrameStats opened = frame.draw(world_);
  complete.draw(world_);
  EXPECT_EQ(opened.tiles_late, 18u);  // its own 6 x 3 tiles, no stand-in
  EXPECT_TRUE(frame.bytes() == complete.bytes());
}

TEST_F(RenderFixture, AFrameThatMayNotWaitStillWaitsOnItsFirstDraw) {
  sprite("red", {0, 0, 0});
  RenderOptions o = options(256, 1);
  o.picture_wait = 0;
  Canvas canvas(world_.log(), o);
  canvas.draw(world_);
  EXPECT_EQ(canvas.at(0, 0), kRed);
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

// No joins show while the landscape scrolls: the game's own landscape drawn by the software renderer on
// several screen shapes, scanned where the pieces of a layer meet and along the sky.
//  - The rail and the overhead wire run on level across every join of the track's layer, also in the
//    seconds when one of its pieces sits 0.1 higher than the other (after the first wrap of one piece).
//  - No one-pixel line, light or dark, at the joins of the nearest layer, not even a faint one a few levels
//    off the flat colour around it.
//  - Whatever the track's layer shows above the track runs on level across its joins: while one piece sits
//    0.1 higher, a line meeting the edge (the grass line) would step by 7 pixels.
//  - No hairline across the sky (the sky's colour bands, and the tiles it is rasterised in, meet cleanly).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/png_renderer.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/scene/content.h"
#include "tests/app/shipped_content.h"
#include "tests/support/fake_device.h"
#include "tests/support/rgba_picture.h"

namespace {

namespace fs = std::filesystem;
constexpr float kPiece = 31.97f;
// Where the art puts the main rail's top and the overhead wire.
constexpr float kRailTop = -0.3f, kWire = 1.03f;

struct Shot : test::RgbaPicture {
  int at(int x, int y, int c) const { return RgbaPicture::at(x, y)[c]; }
  int diff(int x0, int y0, int x1, int y1) const {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(at(x0, y0, c) - at(x1, y1, c));
    return d;
  }
};

Shot load_shot(const fs::path& file) {
  return Shot{test::load_rgba(file)};
}

// The ride's landscape alone: everything else is hidden, so nothing drives across the joins.
void landscape_only(eng::World& world) {
  for (eng::Object* o : world.objects()) {
    if (o->parent() || !o->live()) continue;
    const bool piece = o->tag().starts_with("bg0");
    const bool sky =
        o->sprite() && o->sprite()->image && o->sprite()->image->name.find("/sky") != std::string::npos;
    if (!piece && !sky && o->name() != "BgController") o->set_shown(false);
  }
}

// Only the road layer and the track's layer (landscape_only first): nothing behind them shows through.
void road_and_track_layers_only(eng::World& world) {
  for (eng::Object* o : world.objects())
    if (!o->parent() && o->live() && !o->tag().starts_with("bg00") && !o->tag().starts_with("bg01") &&
        o->name() != "BgController")
      o->set_shown(false);
}

// Where the pieces of a layer meet on screen (pixel columns), or none on screen.
std::vector<int> joins(const eng::World& world, const std::string& layer, const eng::Input& in) {
  std::vector<int> out;
  for (const char* n : {"_1", "_2"})
    if (const eng::Object* p = world.find_with_tag(layer + n)) {
      const float x = in.world_to_screen({p->position().x + kPiece / 2, 0, 0}).x;
      if (x > 8 && x < in.screen_width() - 8) out.push_back(static_cast<int>(std::lround(x)));
    }
  return out;
}

int row_of(const eng::Input& in, float world_y) {
  return static_cast<int>(std::lround(in.screen_height() - in.world_to_screen({0, world_y, 0}).y));
}

// The brightest row of a column within rows [y0, y1): where a line's highlight runs.
int brightest(const Shot& s, int x, int y0, int y1) {
  int best = y0, value = -1;
  for (int y = y0; y < y1; ++y) {
    const int v = s.at(x, y, 0) + s.at(x, y, 1) + s.at(x, y, 2);
    if (v > value) value = v, best = y;
  }
  return best;
}

// Rows of [y0, y1) that run flat across the join at column x (the columns four to each side agree with each
// other and with their outer neighbours) where a column near the join is off that colour, however faintly.
int faint_rows(const Shot& s, int x, int y0, int y1) {
  int rows = 0;
  for (int y = y0; y < y1; ++y) {
    if (s.diff(x - 4, y, x + 4, y) > 1 || s.diff(x - 5, y, x - 4, y) > 1 || s.diff(x + 4, y, x + 5, y) > 1)
      continue;
    for (int cx = x - 3; cx <= x + 3; ++cx)
      if (s.diff(cx, y, x - 4, y) > 2) {
        ++rows;
        break;
      }
  }
  return rows;
}

class Seams : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("train-ride-seams-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(content.load(kShippedContent));
  }
  void TearDown() override { fs::remove_all(dir); }

  // `scene` of the shipped content on a w x h screen, after its first step; false when it does not load.
  bool open(eng::World& world, testing_support::FakeDevice& device, const char* scene, int w, int h) {
    device.attach(world);
    content.attach(world);
    world.input().set_screen_size(static_cast<float>(w), static_cast<float>(h));
    if (!world.load_scene(scene)) return false;
    world.step();
    return true;
  }

  Shot shoot(eng::World& world, eng::PngRenderer& camera) {
    const fs::path file =
        std::getenv("SEAM_KEEP")
            ? fs::path("/tmp/scr/seam_" + std::to_string(static_cast<int>(world.input().screen_width())) +
                       "_" + std::to_string(world.frame()) + ".png")
            : dir / "shot.png";
    std::string error;
    EXPECT_TRUE(camera.render(world, file, &error)) << error;
    return load_shot(file);
  }

  fs::path dir;
  eng::Content content;
  eng::Log log;
};

TEST_F(Seams, RailAndWireRunOnAndTheNearestLayerMeetsWithoutALine) {
  // 1440 x 810 draws the pieces 2589.57 pixels wide: a picture's last column there is only half covered.
  const std::pair<int, int> shapes[] = {{1280, 800}, {1024, 768}, {2520, 1080}, {1440, 810}};
  for (auto [w, h] : shapes) {
    eng::World world;
    testing_support::FakeDevice device;
    ASSERT_TRUE(open(world, device, "MainScene", w, h));
    landscape_only(world);
    eng::PngRenderer camera(w, h, log, shipped_render_options(true));
    const eng::Input& in = world.input();
    int track_joins = 0, road_joins = 0;
    // Layer 1's first piece wraps after about 17 s; until its second piece wraps too, one is 0.1 higher.
    for (int frame = 1; frame <= 2100; ++frame) {
      world.step();
      if (frame < 1000 || frame % 75 != 0) continue;
      const Shot s = shoot(world, camera);
      ASSERT_EQ(s.width, w);
      const std::string where =
          std::to_string(w) + "x" + std::to_string(h) + " frame " + std::to_string(frame);
      for (int x : joins(world, "bg01", in)) {
        ++track_joins;
        // Bands holding the rail's top and the wire, clear of the kerb and of the poles' arms.
        const int rail0 = row_of(in, kRailTop + 0.1f), rail1 = row_of(in, kRailTop - 0.06f);
        const int wire0 = row_of(in, kWire + 0.05f), wire1 = row_of(in, kWire - 0.05f);
        // A step would be 0.1 units, 7 pixels and more; a pixel either way is the line's smoothing over
        // what lies behind it.
        EXPECT_LE(std::abs(brightest(s, x - 4, rail0, rail1) - brightest(s, x + 4, rail0, rail1)), 1)
            << where << ": rail step at " << x;
        // The wire: the row nearest its colour (a tree or a house may stand darker behind it).
        auto wire_row = [&](int cx) {
          int best = wire0, value = 1 << 20;
          for (int y = wire0; y < wire1; ++y) {
            const int v = std::abs(s.at(cx, y, 0) - 0x5b) + std::abs(s.at(cx, y, 1) - 0x62) +
                          std::abs(s.at(cx, y, 2) - 0x70);
            if (v < value) value = v, best = y;
          }
          return best;
        };
        EXPECT_LE(std::abs(wire_row(x - 4) - wire_row(x + 4)), 1) << where << ": wire step at " << x;
      }
      for (int x : joins(world, "bg00", in)) {
        ++road_joins;
        // Over the rail, the embankment, the kerb, the road, the pavement and the verge: a column clearly
        // unlike both its neighbours, which agree, is a line.
        int lines = 0, rows = 0;
        for (int y = row_of(in, kRailTop + 0.05f); y < h; ++y) {
          ++rows;
          for (int cx = x - 1; cx <= x + 1; ++cx)
            if (s.diff(cx - 1, y, cx + 1, y) <= 2 && s.diff(cx, y, cx - 1, y) >= 20 &&
                s.diff(cx, y, cx + 1, y) >= 20) {
              ++lines;
              break;
            }
        }
        EXPECT_LT(lines, rows / 10) << where << ": a line at the join, column " << x;
        // Where the road runs in flat colour across the join, the join takes that colour exactly: a picture
        // whose edge column is not wholly covered lets what lies behind show through by a few levels.
        EXPECT_EQ(faint_rows(s, x, row_of(in, kRailTop - 0.1f), h), 0)
            << where << ": a faint column at " << x;
      }
    }
    EXPECT_GT(track_joins, 2) << w << "x" << h;
    EXPECT_GT(road_joins, 2) << w << "x" << h;
  }
}

TEST_F(Seams, TheTrackLayersStepStaysHiddenBehindTheTrack) {
  const std::pair<int, int> shapes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};
  for (auto [w, h] : shapes) {
    eng::World world;
    testing_support::FakeDevice device;
    ASSERT_TRUE(open(world, device, "MainScene", w, h));
    landscape_only(world);
    road_and_track_layers_only(world);
    eng::PngRenderer camera(w, h, log, shipped_render_options(true));
    const eng::Input& in = world.input();
    int joins_seen = 0;
    // From the first piece's wrap until the second's, one piece of the track's layer sits 0.1 higher.
    for (int frame = 1; frame <= 1900; ++frame) {
      world.step();
      if (frame < 1000 || frame % 60 != 0) continue;
      const Shot s = shoot(world, camera);
      ASSERT_EQ(s.width, w);
      for (int x : joins(world, "bg01", in)) {
        ++joins_seen;
        // Above the rail's top, the two sides of the join show the same rows: a grass line meeting the
        // edge would stand 7 pixels higher on one side.
        int differing = 0;
        for (int y = 0; y < row_of(in, kRailTop); ++y) differing += s.diff(x - 3, y, x + 3, y) > 12;
        EXPECT_LE(differing, 1) << w << "x" << h << " frame " << frame << ": a step at " << x;
      }
    }
    EXPECT_GT(joins_seen, 2) << w << "x" << h;
  }
}

TEST_F(Seams, NoHairlineAcrossTheSky) {
  const std::pair<int, int> shapes[] = {{1280, 720}, {1024, 768}, {1280, 800}, {2520, 1080}};
  for (const char* scene : {"IntroScene", "TitleScene"})
    for (auto [w, h] : shapes) {
      eng::World world;
      testing_support::FakeDevice device;
      ASSERT_TRUE(open(world, device, scene, w, h));
      for (eng::Object* o : world.objects())  // the sky alone
        if (!o->parent() && o->name() != "BG") o->set_shown(false);
      eng::PngRenderer camera(w, h, log, shipped_render_options(true));
      const Shot s = shoot(world, camera);
      ASSERT_EQ(s.width, w);
      // Down three columns clear of the sun and clouds as far as the hills: a row unlike both the rows
      // above and below it, which agree with each other, is a hairline.
      for (int x : {w / 7, w / 2, w - w / 9}) {
        int hairlines = 0, first = -1;
        for (int y = 1; y + 1 < h * 6 / 10; ++y)
          if (s.diff(x, y - 1, x, y + 1) < 10 && s.diff(x, y, x, y - 1) > 14 && s.diff(x, y, x, y + 1) > 14) {
            if (first < 0) first = y;
            ++hairlines;
          }
        EXPECT_EQ(hairlines, 0) << scene << " " << w << "x" << h << " column " << x << ", first at row "
                                << first;
      }
    }
}

}  // namespace

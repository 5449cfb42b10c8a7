#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/train_art.h"
#include "tools/artgen/validate.h"

#ifdef ARTGEN_HAS_SDL_IMAGE
#include "tests/support/rgba_picture.h"
#endif

namespace artgen {
namespace {

// The catalogue is drawn once for the whole test binary.
const std::map<std::string, std::string>& drawn() {
  static const std::map<std::string, std::string> all = [] {
    std::map<std::string, std::string> m;
    // A repeated name would silently replace the earlier picture here, which is why the search for
    // duplicates goes through catalogue() itself.
    for (const ArtPiece& p : catalogue()) m[p.name] = p.draw();
    return m;
  }();
  return all;
}

int count_prefix(const std::string& prefix) {
  int n = 0;
  // rfind with position 0 can match only at the start of the name, and the comparison adds 1 or 0.
  for (const auto& [name, text] : drawn()) n += name.rfind(prefix, 0) == 0;
  return n;
}

// Returns the set of six-digit lower-case fill colours, without order or repeats. Stroke colours
// and "none" don't count. Group 1 of the expression is the colour without its quotes.
std::set<std::string> fills(const std::string& svg) {
  std::set<std::string> out;
  static const std::regex fill("fill=\"(#[0-9a-f]{6})\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), fill); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

TEST(Catalogue, HasEveryNameTheGameUsesOnce) {
  const auto pieces = catalogue();
  std::set<std::string> names;
  for (const ArtPiece& p : pieces) {
    EXPECT_TRUE(names.insert(p.name).second) << "twice: " << p.name;
    EXPECT_FALSE(p.about.empty()) << p.name;
  }
  const std::pair<const char*, int> counts[] = {{"trains/zairaisen_", 83},
                                                {"trains/rear_zairaisen_", 83},
                                                {"trains/shinkansen_", 38},
                                                {"trains/rear_shinkansen_", 38},
                                                {"cars/car_0_", 59},
                                                {"cars/car_1_", 60},
                                                {"cars/car_2_", 60},
                                                {"ui/bar_btn_", 23},
                                                {"ui/heart_panel_", 6},
                                                {"landscape/v0/", 15},
                                                {"landscape/v1/", 15},
                                                {"landscape/v2/", 15},
                                                // One emergency vehicle (and its lights) per row of the siren
                                                // table, one work vehicle per row of the work sound table.
                                                {"kinkyu/kinkyu_", 20},
                                                {"work/work_", 28},
                                                {"items/acorn", 3},
                                                {"special/f1_", 10},
                                                {"ui/moji_", 16},
                                                {"machines/big", 8}};
  for (const auto& [prefix, n] : counts) EXPECT_EQ(count_prefix(prefix), n) << prefix;
  for (const char* name : {"trains/zairaisen_00",
                           "trains/zairaisen_82",
                           "trains/shinkansen_37",
                           "trains/rear_shinkansen_37",
                           "cars/car_0_58",
                           "cars/car_1_59",
                           "cars/car_2_59",
                           "landscape/v2/bg05_2",
                           "landscape/v1/bg00_1",
                           "landscape/v0/sky",
                           "ui/heart",
                           "ui/heart_panel_5",
                           "ui/heart_plus_btn",
                           "ui/sp_btn",
                           "ui/popup_daily",
                           "ui/popup_special",
                           "ui/popup_heart_plus",
                           "ui/btn_close",
                           "ui/btn_ok",
                           "ui/lever_handle",
                           "ui/lever_plate",
                           "ui/net_alert",
                           "ui/load_panel",
                           "ui/title_j",
                           "ui/title_e",
                           "ui/start_btn_j",
                           "ui/start_btn_e",
                           "ui/intro_notice",
                           "ui/caution_panel",
                           "ui/menu_btn",
                           "ui/howto_btn_j",
                           "ui/howto_btn_e",
                           "ui/settings_btn",
                           "ui/mode_switch_auto",
                           "ui/mode_switch_lever",
                           "ui/depart_btn",
                           "ui/btn_zairaisen",
                           "ui/btn_shinkansen",
                           "ui/bar_btn_22",
                           "items/acorn",
                           "items/ufo",
                           "items/jet",
                           "machines/jyukys",
                           "fx/heart_get",
                           "bus/bus_stop",
                           "bus/tomari",
                           "taxi/hail_sign",
                           "signals/ped_signal_red",
                           "signals/ped_signal_green",
                           "signals/crosswalk",
                           "sky/ufo_bakuha",
                           "special/kinkyu_work",
                           "special/trailer_00",
                           "machines/bigbull_blade",
                           "machines/bigcrane_arm",
                           "machines/bigdump_bed",
                           "machines/bigshovel_arm"}) {
    EXPECT_TRUE(names.contains(name)) << name;
  }
}

TEST(Catalogue, DrawsTheSameBytesEveryTime) {
  // Draws everything a second time in the same process and compares it with the stored text, so a
  // drawing that depends on random values or on state left by an earlier call fails.
  for (const ArtPiece& p : catalogue()) EXPECT_EQ(p.draw(), drawn().at(p.name)) << p.name;
}

TEST(Catalogue, EveryPictureIsDistinct) {
  std::set<std::string> texts;
  // The set holds whole SVG texts, so this catches exact copies only; likeness within a family is
  // tested further down.
  for (const auto& [name, text] : drawn())
    EXPECT_TRUE(texts.insert(text).second) << "same as another: " << name;
}

TEST(Catalogue, EveryPictureIsDrawableAndSmall) {
  size_t total = 0;
  for (const auto& [name, text] : drawn()) {
    const auto problems = validate_svg(text);
    // front() may be called only on a list that isn't empty, hence the second test of empty()
    // inside the message.
    EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
    // The limits are in bytes of SVG text. Landscape pieces may be twice as long as the other
    // pictures.
    EXPECT_LT(text.size(), name.starts_with("landscape/") ? 60000u : 30000u) << name;
    total += text.size();
  }
  EXPECT_LT(total, 8u * 1000 * 1000);
}

// Sizes that placement depends on, in pixels (100 to a world unit). The sky and the nearest layer reach
// past y = +-7, past the top and bottom of a 4:3 screen (13.33 tall); taller screens see plain colour beyond.
TEST(Catalogue, SizesFitWherePicturesArePlaced) {
  const std::map<std::string, std::pair<int, int>> landscape = {
      {"bg00", {3197, 1640}},
      {"bg01", {3197, 620}},
      {"bg02", {3197, 420}},
      {"bg03", {3197, 420}},
      {"bg04", {3197, 260}},
      {"bg05", {3197, 520}},
      {"sky", {3600, 1640}},
      // Plain colour above the sky and below the nearest layer, for screens taller than those.
      {"sky_", {1778, 1000}},
      {"grou", {3197, 1000}}};
  for (const auto& [name, text] : drawn()) {
    const SvgSize s = svg_size(text);
    if (name.starts_with("landscape/")) {
      const std::string layer = name.substr(13, name.find('_') == std::string::npos ? 3 : 4);
      const auto want = landscape.at(layer == "sky" ? "sky" : layer);
      EXPECT_EQ(s.width, want.first) << name;
      EXPECT_EQ(s.height, want.second) << name;
    } else if (name.starts_with("trains/rear_")) {
      EXPECT_EQ(s.height, 60) << name;
      EXPECT_GT(s.width, 250) << name;
    } else if (name.starts_with("trains/")) {
      EXPECT_EQ(s.height, 350) << name;  // the train in the upper 1.25, clear below down to the road
      EXPECT_GE(s.width, 600) << name;
      EXPECT_LE(s.width, 1024) << name;
    } else if (name.starts_with("cars/")) {
      EXPECT_EQ(s.height, 90) << name;
      EXPECT_GE(s.width, 160 + 14) << name;
      EXPECT_LE(s.width, 260 + 14) << name;
    }
  }
  EXPECT_EQ(svg_size(drawn().at("ui/lever_plate")).height, 360);
}

// Road vehicles of one family share a height with the wheels on the bottom edge, so that one child offset
// puts every template of the family on its lane; none may be longer than the road's widest gap allows.
TEST(Catalogue, RoadFamiliesFitTheirLanes) {
  const std::pair<const char*, int> families[] = {
      {"kinkyu/kinkyu_", 130}, {"work/work_", 150},          {"bus/bus_", 170},        {"taxi/taxi_", 100},
      {"special/f1_", 90},     {"special/special_car_", 90}, {"special/trailer_", 170}};
  for (const auto& [prefix, height] : families) {
    int seen = 0;
    for (const auto& [name, text] : drawn()) {
      // The bus stop shares the prefix of the buses but isn't a vehicle, so the lane height
      // doesn't apply to it.
      if (!name.starts_with(prefix) || name == "bus/bus_stop") continue;
      const SvgSize s = svg_size(text);
      EXPECT_EQ(s.height, height) << name;
      EXPECT_GE(s.width, 100) << name;
      // Trailers may be up to 460 wide, the other families 320.
      EXPECT_LE(s.width, name.starts_with("special/trailer_") ? 460 : 320) << name;
      ++seen;
    }
    // Without this, a prefix that matches nothing would pass, since the inner loop would have
    // checked no picture.
    EXPECT_GT(seen, 0) << prefix;
  }
  // The blinking lights lie exactly over their vehicle.
  for (int i = 0; i < 10; ++i) {
    const std::string name = "kinkyu/kinkyu_" + two_digits(i);
    // Compares the canvas sizes: with equal width and height, both pictures can be placed at the
    // same spot without an extra offset.
    const SvgSize car = svg_size(drawn().at(name)), lights = svg_size(drawn().at(name + "_lights"));
    EXPECT_EQ(car.width, lights.width) << name;
    EXPECT_EQ(car.height, lights.height) << name;
  }
}

// A child matches the far-track train to the main one: the small one is painted with the big one's colours.
TEST(Trains, RearTrainWearsTheMainTrainsLivery) {
  for (const std::string kind : {"zairaisen_", "shinkansen_"}) {
    // These are the family sizes from the count table above and must change together with it. Too
    // large a number makes at() throw, too small a one leaves trains unchecked.
    const int n = kind == "zairaisen_" ? 83 : 38;
    for (int i = 0; i < n; ++i) {
      char idx[16];
      // Pads to two digits as the picture names do: 7 becomes "07".
      std::snprintf(idx, sizeof idx, "%02d", i);
      const auto main = fills(drawn().at("trains/" + kind + idx));
      const auto rear = fills(drawn().at("trains/rear_" + kind + idx));
      // The test runs one way only: the small train may leave out colours of the big one but may
      // not bring in its own.
      for (const std::string& f : rear) EXPECT_TRUE(main.contains(f)) << kind << idx << " rear uses " << f;
    }
  }
  for (int i = 0; i < 83; ++i) {
    char idx[16];
    std::snprintf(idx, sizeof idx, "%02d", i);
    // A rear train showing only, say, the wheel colour would pass the subset test above, so the
    // body colour of the same index is required as well.
    EXPECT_TRUE(fills(drawn().at("trains/rear_zairaisen_" + std::string(idx)))
                    .contains(conventional_look(i).body.str()));
  }
}

// Distinct bytes are not enough: no two trains or cars may share both their whole set of colours and their
// length (the length tells noses, car counts and body shapes apart).
TEST(Trains, NoTwoVehiclesOfAFamilyLookAlike) {
  for (const std::string prefix : {"trains/zairaisen_", "trains/shinkansen_", "cars/car_", "kinkyu/kinkyu_",
                                   "work/work_", "bus/bus_", "taxi/taxi_", "special/f1_", "people/"}) {
    // Starts afresh for each prefix, so likeness matters only within a family. "cars/car_" takes
    // in all three car groups, which are compared with each other.
    std::map<std::pair<std::set<std::string>, int>, std::string> seen;
    for (const auto& [name, text] : drawn()) {
      // Pictures ending in "_lights" or "_wave" are left out and may share colours and width with
      // another picture.
      if (name.rfind(prefix, 0) != 0 || name.ends_with("_lights") || name.ends_with("_wave")) continue;
      const int width = svg_size(text).width;
      // emplace() keeps the existing entry when the key is taken, so it->second names the earlier
      // picture with the same look.
      const auto [it, fresh] = seen.emplace(std::make_pair(fills(text), width), name);
      EXPECT_TRUE(fresh) << name << " looks like " << it->second;
    }
  }
}

TEST(Validate, RejectsWhatTheRasteriserCannotDraw) {
  const std::string ok_root =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" viewBox=\"0 0 10 20\">";
  EXPECT_TRUE(
      validate_svg(ok_root + "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"#fff\"/></svg>").empty());
  const std::pair<std::string, std::string> bad[] = {
      {ok_root + "<text x=\"1\" y=\"1\">hi</text></svg>", "element <text>"},
      {ok_root + "<use href=\"#a\"/></svg>", "element <use>"},
      {"<svg width=\"10\" height=\"20\"></svg>", "viewBox"},
      {"<svg width=\"10\" height=\"20\" viewBox=\"0 0 20 10\"></svg>", "viewBox"},
      {"<svg width=\"10mm\" height=\"20\" viewBox=\"0 0 10 20\"></svg>", "width"},
      {ok_root + "<linearGradient id=\"g\" x1=\"0\" x2=\"10\"/></svg>", "percentage"},
      {ok_root + "<radialGradient id=\"g\" gradientUnits=\"userSpaceOnUse\"/></svg>", "user space"},
      {"<rect/>", "no <svg> root"},
  };
  for (const auto& [text, expect] : bad) {
    const auto problems = validate_svg(text);
    ASSERT_FALSE(problems.empty()) << text;
    bool found = false;
    for (const auto& p : problems) found |= p.find(expect) != std::string::npos;
    EXPECT_TRUE(found) << text << " -> " << problems.front();
  }
}

#ifdef ARTGEN_ART_DIR
TEST(Content, CommittedArtIsTheGeneratorsOutput) {
  namespace fs = std::filesystem;
  for (const auto& [name, text] : drawn()) {
    std::ifstream in(fs::path(ARTGEN_ART_DIR) / (name + ".svg"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), text) << name << " is stale: run artgen";
  }
}

// The tap regions of the things drawn on the landscape follow the pictures they are drawn on.
TEST(Content, CommittedLandscapeTapRegionsAreTheGeneratorsOutput) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(ARTGEN_ART_DIR) / ".." / "templates" / "ride" / "landscape_things.json";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string things = landscape_things();
  EXPECT_EQ(s.str(), things) << file << " is stale: run artgen --things " << file;
  // Every template of regions, one per picture that carries things, and a region for each kind of thing.
  for (const char* id :
       {"things_bg02_1_v0", "things_bg01_2_v1", "things_bg05_1_v2", "things_sky_v2", "things_bank"})
    EXPECT_NE(things.find(std::string("\"") + id + "\""), std::string::npos) << id;
  for (const char* kind :
       {"house", "tree", "bush", "sun", "cloud", "mountain", "hill", "field", "grass", "bank"})
    EXPECT_NE(things.find(std::string("\"name\": \"") + kind + "\""), std::string::npos) << kind;
}
#endif

#ifdef ARTGEN_HAS_SDL_IMAGE
using Raster = test::RgbaPicture;

Raster rasterise(const std::string& text, double scale) {
  const SvgSize size = svg_size(text);
  return test::rasterise_svg(text, static_cast<int>(size.width * scale),
                             static_cast<int>(size.height * scale));
}

// How many rows differ sharply between the last column of left and the first column of right.
int broken_rows(const Raster& left, const Raster& right) {
  int broken = 0;
  for (int y = 0; y < left.height; ++y) {
    const uint8_t* a = left.at(left.width - 1, y);
    const uint8_t* b = right.at(0, y);
    int diff = 0;
    for (int k = 0; k < 4; ++k) diff = std::max(diff, std::abs(a[k] - b[k]));
    broken += diff > 60;
  }
  return broken;
}

// The game's own rasteriser must read every picture, and the two pieces of a layer must meet in both orders.
TEST(Raster, EveryPictureRendersWithTheGamesRasteriser) {
  for (const auto& [name, text] : drawn()) {
    const Raster r = rasterise(text, 0.25);
    ASSERT_GT(r.width, 0) << name << ": " << IMG_GetError();
    bool painted = false;
    for (size_t i = 3; i < r.rgba.size() && !painted; i += 4) painted = r.rgba[i] > 0;
    EXPECT_TRUE(painted) << name << " draws nothing";
  }
}

TEST(Raster, LandscapePiecesJoinSeamlessly) {
  for (int v = 0; v < 3; ++v) {
    for (const char* layer : {"bg00", "bg01", "bg02", "bg03", "bg04", "bg05"}) {
      const std::string base = "landscape/v" + std::to_string(v) + "/" + layer;
      const Raster one = rasterise(drawn().at(base + "_1"), 0.5);
      const Raster two = rasterise(drawn().at(base + "_2"), 0.5);
      ASSERT_EQ(one.height, two.height);
      // One row in a hundred may cross a thin line at a slant; a real mismatch breaks many.
      EXPECT_LE(broken_rows(one, two), one.height / 100) << base << ": piece 1 then piece 2";
      EXPECT_LE(broken_rows(two, one), one.height / 100) << base << ": piece 2 then piece 1";
    }
  }
}
#endif

}  // namespace
}  // namespace artgen

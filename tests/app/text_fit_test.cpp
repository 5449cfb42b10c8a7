// Every text the game shows, in both languages, stays inside its box, and every box inside the picture it is
// written on: the labels of every template and scene, and the texts the behaviours fill in (the network
// alert, the loading caption, the heart count), measured in the game's own fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/font_book.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"
#include "engine/scene/content.h"
#include "tests/app/shipped_content.h"
#include "tests/support/fake_device.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool has_text(const json& node) {
  if (node.contains("text")) return true;
  for (const json& c : node.value("children", json::array()))
    if (has_text(c)) return true;
  return false;
}

// The ids of the templates that hold a text label.
std::vector<std::string> text_templates() {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(kShippedContent / "templates")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json file = json::parse(in);
    for (const json& t : file["templates"])
      if (has_text(t["root"]) && !t.contains("repeat")) out.push_back(t["id"]);
  }
  return out;
}

class TextFit : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content.load(kShippedContent));
    ASSERT_TRUE(content.ok());
    ASSERT_FALSE(fonts.file().empty()) << "no font installed (scripts/install-deps.sh)";
  }

  // Checks every text label in the world; returns how many were checked.
  int check_world(eng::World& world, const std::string& where) {
    int checked = 0;
    const auto measure = [this](const std::string& s) {
      return static_cast<float>(fonts.width(s, kPixels)) / kPixels;
    };
    for (const eng::Object* o : world.objects()) {
      const eng::TextLabel* label = o->text();
      if (!label || !o->live()) continue;
      const std::string name = where + ": " + path_of(*o) + " \"" + label->text + "\"";
      ++checked;
      EXPECT_GT(label->box_width, 0) << name << ": no box";
      if (label->text.empty() || label->box_width <= 0) continue;
      const eng::TextLabel::Layout laid = label->layout(measure);
      EXPECT_TRUE(laid.fits) << name << " leaves its box even at the smallest size";
      for (const std::string& line : laid.lines) {
        EXPECT_LE(measure(line) * laid.size, label->box_width * 1.001f)
            << name << ": line \"" << line << "\"";
      }
      if (label->box_height > 0) {
        EXPECT_LE(laid.size * static_cast<float>(laid.lines.size()), label->box_height * 1.001f) << name;
      }
      check_inside_picture(*o, *label, name);
    }
    return checked;
  }

  // The box lies on the picture of the nearest object up the chain that has one.
  void check_inside_picture(const eng::Object& o, const eng::TextLabel& label, const std::string& name) {
    const eng::Object* holder = &o;
    while (holder && !(holder->sprite() && holder->sprite()->image)) holder = holder->parent();
    if (!holder) return;
    const eng::Image& picture = *holder->sprite()->image;
    const eng::Vec3 s = o.lossy_scale(), hs = holder->lossy_scale();
    const eng::Vec3 at = o.position(), centre = holder->position();
    float left = at.x, right = at.x;
    const float w = label.box_width * std::fabs(s.x);
    if (label.align == eng::TextAlign::Left) {
      right += w;
    } else if (label.align == eng::TextAlign::Right) {
      left -= w;
    } else {
      left -= w / 2;
      right += w / 2;
    }
    const float half_h = label.box_height * std::fabs(s.y) / 2;
    const float pw = picture.width * std::fabs(hs.x) / 2, ph = picture.height * std::fabs(hs.y) / 2;
    constexpr float kSlack = 0.02f;
    EXPECT_GE(left, centre.x - pw - kSlack) << name << " runs off the left of " << holder->name();
    EXPECT_LE(right, centre.x + pw + kSlack) << name << " runs off the right of " << holder->name();
    EXPECT_GE(at.y - half_h, centre.y - ph - kSlack) << name << " runs off the bottom of " << holder->name();
    EXPECT_LE(at.y + half_h, centre.y + ph + kSlack) << name << " runs off the top of " << holder->name();
  }

  static std::string path_of(const eng::Object& o) {
    return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name();
  }

  static constexpr int kPixels = 64;
  eng::Content content;
  eng::Log font_log;
  eng::FontBook fonts{font_log, kShippedContent};
};

TEST_F(TextFit, EveryTextOfBothLanguagesStaysInItsBox) {
  for (const std::string language : {"Japanese", "English"}) {
    for (const std::string& scene : content.scene_names()) {
      eng::World world;
      testing_support::FakeDevice device;
      device.attach(world);
      device.system.set_language(language);
      device.system.set_reachability(eng::Reachability::NotReachable);  // the network alert comes up
      content.attach(world);
      ASSERT_TRUE(world.load_scene(scene));
      for (int i = 0; i < 3; ++i) world.step();
      // Every template with a label, under the scene's canvas, filled in by its behaviours.
      if (eng::Object* canvas = world.find("Canvas"))
        for (const std::string& id : text_templates())
          if (const eng::Prefab* t = content.template_by_id(id)) world.instantiate_under(*t, canvas);
      for (int i = 0; i < 2; ++i) world.step();
      EXPECT_GT(check_world(world, scene + " (" + language + ")"), 3);
    }
  }
}

}  // namespace

// Where the shipped controls are drawn. Every button of a card (a popup, a menu, the gate, the break card,
// the consent form) lies inside the card's inner panel, as the card's picture draws it; and in the ride at
// rest, at every screen shape, no control is drawn under another picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/input/tap_target.h"
#include "engine/media/draw_order.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "tests/app/shipped_content.h"

namespace control_layout_test {

namespace fs = std::filesystem;

struct Box {
  float x0, y0, x1, y1;
  bool inside(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  // True when they share more than `slack` on both axes.
  bool overlaps(const Box& o, float slack) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
  }
  std::string text() const {
    std::ostringstream s;
    s << "[" << x0 << ", " << y0 << " .. " << x1 << ", " << y1 << "]";
    return s.str();
  }
};
Box box_at(float x, float y, float w, float h) {
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

// A card's inner panel, read from its picture: the largest rectangle drawn wholly inside another (the
// frame), covering at least half the picture; in units from the picture's centre, y up. None for a picture
// without one.
std::optional<Box> inner_panel(const eng::Image& image) {
  std::ifstream in(kShippedContent / image.file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  std::smatch size;
  if (!std::regex_search(svg, size, std::regex(R"re(width="([\d.]+)" height="([\d.]+)")re")))
    return std::nullopt;
  const float width = std::stof(size[1]), height = std::stof(size[2]);
  std::vector<Box> rects;
  const std::regex rect(R"re(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
    const float x = std::stof((*it)[1]), y = std::stof((*it)[2]);
    rects.push_back({x, y, x + std::stof((*it)[3]), y + std::stof((*it)[4])});
  }
  std::optional<Box> best;
  auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
  for (const Box& r : rects) {
    if (area(r) < 0.5f * width * height) continue;
    const bool framed = std::any_of(rects.begin(), rects.end(), [&](const Box& f) {
      return f.x0 < r.x0 && f.y0 < r.y0 && f.x1 > r.x1 && f.y1 > r.y1;
    });
    if (framed && (!best || area(r) > area(*best))) best = r;
  }
  if (!best) return std::nullopt;
  // Pixels (100 to a unit, y down, origin top-left) to units from the centre, y up.
  const float k = image.width / width;
  return Box{(best->x0 - width / 2) * k, (height / 2 - best->y1) * k, (best->x1 - width / 2) * k,
             (height / 2 - best->y0) * k};
}

// Every template id of the shipped content (a repeated template by its first copy).
std::vector<std::string> template_ids() {
  std::vector<std::string> ids;
  for (const auto& entry : fs::recursive_directory_iterator(kShippedContent / "templates")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& t : doc["templates"]) {
      std::string id = t["id"];
      for (const auto& [mark, first] : {std::pair{"{i}", "0"}, {"{i02}", "00"}, {"{i03}", "000"}})
        if (size_t at = id.find(mark); at != std::string::npos)
          id.replace(at, std::string(mark).size(), first);
      ids.push_back(id);
    }
  }
  return ids;
}

// A node's placement in its template: the sum of its own and its parents' (no template turns a card).
struct Placed {
  float x = 0, y = 0, sx = 1, sy = 1;
};
Placed placed(const eng::Prefab& prefab, int node) {
  const eng::NodeSpec& n = prefab.nodes[static_cast<size_t>(node)];
  if (n.parent < 0) return {n.position.x, n.position.y, n.scale.x, n.scale.y};
  const Placed p = placed(prefab, n.parent);
  return {p.x + p.sx * n.position.x, p.y + p.sy * n.position.y, p.sx * n.scale.x, p.sy * n.scale.y};
}

TEST(ControlLayout, EveryCardsButtonsLieInsideItsInnerPanel) {
  eng::Content content;
  ASSERT_TRUE(content.load(kShippedContent));
  int cards = 0, buttons = 0;
  for (const std::string& id : template_ids()) {
    const eng::Prefab* prefab = content.template_by_id(id);
    ASSERT_NE(prefab, nullptr) << id;
    for (size_t c = 0; c < prefab->nodes.size(); ++c) {
      const eng::NodeSpec& card = prefab->nodes[c];
      if (!card.sprite || !card.sprite->image) continue;
      const std::optional<Box> panel = inner_panel(*card.sprite->image);
      if (!panel) continue;
      const Placed at = placed(*prefab, static_cast<int>(c));
      const Box inner{at.x + at.sx * panel->x0, at.y + at.sy * panel->y0, at.x + at.sx * panel->x1,
                      at.y + at.sy * panel->y1};
      bool counted = false;
      for (size_t b = 0; b < prefab->nodes.size(); ++b) {
        const eng::NodeSpec& button = prefab->nodes[b];
        // The close button sits on the frame's corner, where every card has it; a dim covers the screen.
        if (b == c || !button.tap || button.fill_view || button.name == "CloseBtn") continue;
        // The card's own backing, and whatever holds the card (a menu's body), are not its buttons.
        bool holds_card = false;
        for (int p = static_cast<int>(c); p >= 0; p = prefab->nodes[static_cast<size_t>(p)].parent)
          holds_card = holds_card || p == static_cast<int>(b);
        if (holds_card) continue;
        const Placed bp = placed(*prefab, static_cast<int>(b));
        const Box tap = box_at(bp.x + bp.sx * button.tap->offset.x, bp.y + bp.sy * button.tap->offset.y,
                               bp.sx * button.tap->width, bp.sy * button.tap->height);
        SCOPED_TRACE(id + ": " + button.name + " on " + card.name + " " + inner.text());
        EXPECT_TRUE(tap.inside(inner, 0.01f)) << "tap box " << tap.text();
        if (button.sprite && button.sprite->image) {
          const Box drawn =
              box_at(bp.x, bp.y, bp.sx * button.sprite->image->width, bp.sy * button.sprite->image->height);
          EXPECT_TRUE(drawn.inside(inner, 0.01f)) << "picture " << drawn.text();
        }
        ++buttons;
        counted = true;
      }
      cards += counted;
    }
  }
  // The special, heart and review cards, the menus, the gate, the break cards and the consent forms.
  EXPECT_GE(cards, 14);
  EXPECT_GE(buttons, 25);
}

// What a control looks like on screen: its picture's box.
std::optional<Box> drawn_box(const eng::Object& o) {
  const eng::Sprite* sprite = o.sprite();
  if (!sprite || !sprite->image || sprite->color.a <= 0) return std::nullopt;
  const eng::Vec3 p = o.position(), s = o.lossy_scale();
  return box_at(p.x, p.y, std::fabs(s.x) * sprite->image->width, std::fabs(s.y) * sprite->image->height);
}

TEST(ControlLayout, NoControlOfTheRideIsDrawnUnderAnotherPictureAtRest) {
  for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2520, 1080}, {1080, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    ShippedWorld shipped;
    eng::FakeAds ads;
    eng::FakeConsent consent;
    ASSERT_TRUE(shipped.content.load(kShippedContent));
    eng::World& world = shipped.world;
    world.log().set_capture(false);
    shipped.device.attach(world);
    world.services().ads = &ads;
    world.services().consent = &consent;
    world.input().set_screen_size(static_cast<float>(width), static_cast<float>(height));
    shipped.content.attach(world);
    world.load_scene("MainScene");
    // The first start's daily card closed, then a second for the ride to settle.
    for (int frame = 0; frame < 70; ++frame) {
      if (frame == 5)
        if (eng::Object* close = world.find("CloseBtn")) world.queue_tap(*close);
      world.step();
    }
    std::vector<const eng::Object*> controls, pictures;
    for (const eng::Object* o : world.objects()) {
      if (!o->live() || !o->shown()) continue;
      if (drawn_box(*o)) pictures.push_back(o);
      const bool control =
          o->tap_target() && o->tap_target()->enabled && (o->under_canvas() || o->name() == "Lever");
      if (control && drawn_box(*o)) controls.push_back(o);
    }
    EXPECT_GE(controls.size(), 10u);
    for (const eng::Object* c : controls) {
      const Box mine = *drawn_box(*c);
      for (const eng::Object* p : pictures) {
        if (p == c || p->is_under(c) || c->is_under(p)) continue;
        // Drawn after the control: the canvas over the world; in each, by the shared draw order.
        const bool later =
            p->under_canvas() != c->under_canvas()
                ? p->under_canvas()
                : (c->under_canvas() ? eng::drawn_before_in_hierarchy(*c, *p)
                                     : eng::drawn_before(eng::draw_key(*c), eng::draw_key(*p)));
        if (!later) continue;
        EXPECT_FALSE(mine.overlaps(*drawn_box(*p), 0.02f))
            << c->path() << " " << mine.text() << " under " << p->path() << " " << drawn_box(*p)->text();
      }
    }
  }
}

}  // namespace control_layout_test

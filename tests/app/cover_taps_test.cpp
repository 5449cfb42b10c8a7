// While a cover is up (the network alert, the parental gate, an ad's break card, the consent form), a touch
// anywhere the child can reach does nothing: each control of the top row, a button of the bar, the lever and
// a passing car, touched by pixel at its drawn centre, at every screen shape. Each touch is first shown to
// do something without the cover, so that a touch that misses its control cannot pass for one swallowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"
#include "tests/support/run_binary.h"

namespace cover_taps_test {

namespace fs = std::filesystem;
using nlohmann::json;

// The frame of the first touch: every cover is up by then, the first start's daily card closed and the ride
// in lever mode (so that the lever answers a drag).
constexpr int kTouchFrame = 150;
constexpr int kFramesAfter = 80;  // eleven touches, four frames apart, and what they would set off
// Every run closes the daily card and switches to lever mode; the covers add their own steps.
const std::string kSetUp = "5 tap name=CloseBtn\n10 tap name=ModeSwitch\n";

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {2520, 1080}, {1080, 1920}};

struct Cover {
  const char* name;
  std::string flags;
  std::string script;  // after the set-up
  std::string marker;  // a "name" or "tag" of the cover's root in the state dump
};

struct GameOutcome {
  std::string events;
  json state;
};

struct Touch {
  std::string what;
  float x = 0, y = 0;  // pixels, origin bottom-left
  bool drag = false;   // the lever: pressed, pulled down, lifted
};

class CoverTaps : public testing::Test {
 protected:
  GameOutcome run(const Shape& shape, const std::string& flags, const std::string& script, int frames) {
    const fs::path script_file = dir_ / "script.txt", state = dir_ / "state.json", events = dir_ / "events";
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "MainScene",
                                     "--lang",
                                     "en",
                                     "--seed",
                                     "3",
                                     "--frames",
                                     std::to_string(frames),
                                     "--size",
                                     std::to_string(shape.width) + "x" + std::to_string(shape.height),
                                     "--script",
                                     script_file.string(),
                                     "--events",
                                     events.string(),
                                     "--dump-state",
                                     state.string(),
                                     "--desktop-services",
                                     "--today",
                                     "2027-01-03"};
    std::istringstream more(flags);
    for (std::string f; more >> f;) args.push_back(f);
    const auto r = testing_support::run_binary(TRAIN_RIDE_BINARY, args, dir_);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    GameOutcome out;
    std::ifstream e(events);
    std::ostringstream s;
    s << e.rdbuf();
    out.events = s.str();
    std::ifstream st(state);
    out.state = json::parse(st);
    return out;
  }

  test::TempDir scratch_;
  const fs::path& dir_ = scratch_.path();
};

const json* find_object(const json& state, const std::string& key, const std::string& value) {
  for (const json& o : state["objects"])
    if (o[key] == value && o["shown"].get<bool>()) return &o;
  return nullptr;
}

// The pixels of the controls as the dump at the frame before the touch shows them.
std::vector<Touch> touches(const json& state, const Shape& shape) {
  const float ppu = std::min(shape.height / 10.0f, shape.width * 9.0f / 160.0f);
  const float view_half_height = shape.height / ppu / 2, view_half_width = shape.width / ppu / 2;
  auto at = [&](const std::string& what, const json& o, bool drag = false) {
    Touch t{what, o["position"][0].get<float>() * ppu + shape.width / 2.0f,
            o["position"][1].get<float>() * ppu + shape.height / 2.0f, drag};
    return t;
  };
  std::vector<Touch> out;
  // The car first: it moves on between the touches.
  std::optional<Touch> car;
  for (const json& o : state["objects"])
    if (o["tag"] == "car_0" && o["shown"].get<bool>() &&
        std::fabs(o["position"][0].get<float>()) < view_half_width - 2) {
      car = at("a passing car", o);
      break;
    }
  if (car) out.push_back(*car);
  for (const char* name : {"AsobikataBtn_e", "ZairaisenBtn", "ShinkansenBtn", "Heart_plus_Btn", "DepartBtn",
                           "SettingsBtn", "SP_BTN_e", "ModeSwitch"})
    if (const json* o = find_object(state, "name", name)) out.push_back(at(name, *o));
  // The bar button nearest the middle of the screen's height, well inside it.
  const json* bar = nullptr;
  for (const json& o : state["objects"])
    if (o["tag"] == "bar_btn" && o["shown"].get<bool>()) {
      const float y = o["position"][1].get<float>();
      if (std::fabs(y) < view_half_height - 1.5f &&
          (!bar || std::fabs(y) < std::fabs((*bar)["position"][1].get<float>())))
        bar = &o;
    }
  if (bar) out.push_back(at("a bar button", *bar));
  if (const json* lever = find_object(state, "name", "Lever")) out.push_back(at("the lever", *lever, true));
  return out;
}

std::string script_of(const std::vector<Touch>& list) {
  std::string s;
  int frame = kTouchFrame;
  for (const Touch& t : list) {
    const std::string x = std::to_string(static_cast<int>(t.x)), y = std::to_string(static_cast<int>(t.y));
    const std::string y2 = t.drag ? std::to_string(static_cast<int>(t.y) - 60) : y;
    s += std::to_string(frame) + " down " + x + " " + y + "\n";
    s += std::to_string(frame + 1) + " move " + x + " " + y2 + "\n";
    s += std::to_string(frame + 2) + " up " + x + " " + y2 + "\n";
    frame += 4;
  }
  return s;
}

// The first line of `a` that `b` does not have at the same place, or "".
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream la(a), lb(b);
  for (std::string x, y; std::getline(la, x);)
    if (!std::getline(lb, y) || x != y) return x;
  return "";
}

bool same(const GameOutcome& a, const GameOutcome& b) {
  return a.events == b.events && a.state == b.state;
}

TEST_F(CoverTaps, NoTouchReachesTheGameWhileACoverIsUp) {
  const Cover covers[] = {
      {"the network alert", "--offline", "", "netAlt"},
      // A gate that asks answers a touch on its own panel (one beside its keys refuses it and closes it), so
      // the gate is held in its pause after a wrong answer, where only its Back button answers.
      {"the parental gate", "",
       "40 tap class=SET_menu\n70 tap name=PrivacyBtn\n80 gate fail\n100 tap name=PrivacyBtn\n",
       "parental_gate"},
      {"the break card", "", "60 tap name=Heart_plus_Btn\n130 tap name=WatchBtn\n", "ad_break_e"},
      // The form waits behind the parental gate: a grown-up answers it first.
      {"the consent form", "--consent required", "40 gate pass\n", "consent_form_e"},
  };
  const int end = kTouchFrame + kFramesAfter;
  for (const Shape& shape : kShapes) {
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    // Without a cover, each touch alone changes what the game does or shows.
    const GameOutcome bare_before = run(shape, "", kSetUp, kTouchFrame - 1);
    const std::vector<Touch> bare_touches = touches(bare_before.state, shape);
    std::string found;
    for (const Touch& t : bare_touches) found += t.what + "; ";
    ASSERT_EQ(bare_touches.size(), 11u) << size << ": " << found;
    const GameOutcome bare = run(shape, "", kSetUp, end);
    for (const Touch& t : bare_touches) {
      SCOPED_TRACE(size + " without a cover: " + t.what);
      EXPECT_FALSE(same(run(shape, "", kSetUp + script_of({t}), end), bare));
    }
    for (const Cover& c : covers) {
      SCOPED_TRACE(size + " under " + c.name);
      const std::string script = kSetUp + c.script;
      const GameOutcome before = run(shape, c.flags, script, kTouchFrame - 1);
      ASSERT_TRUE(find_object(before.state, "tag", c.marker) || find_object(before.state, "name", c.marker));
      const std::vector<Touch> list = touches(before.state, shape);
      ASSERT_EQ(list.size(), 11u);
      const GameOutcome still = run(shape, c.flags, script, end);
      const GameOutcome touched = run(shape, c.flags, script + script_of(list), end);
      EXPECT_EQ(first_difference(touched.events, still.events), "");
      EXPECT_TRUE(touched.state == still.state);
    }
  }
}

}  // namespace cover_taps_test

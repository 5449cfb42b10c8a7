// Every link of the menus and the review prompt, through the parental gate, as the events file shows it: a
// refused gate opens nothing and leaves the menu, a solved one opens exactly its link and the menu is gone.
// And the review prompt's stages over launches on one data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"
#include "tests/support/state_dump.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using nlohmann::json;

struct GameRun {
  int exit_code = -1;
  Strings lines;  // standard output
  Strings links;  // the "link" events: "URL" ("URL (not opened)" when the device could not)
  json state;     // --dump-state
  bool has_tag(const std::string& tag) const { return !test::with_tag(state, tag).empty(); }
  bool logged(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

class MenuLinks : public testing::Test {
 protected:
  GameRun run(const std::string& scene, const std::string& lang, const std::string& script, int frames = 90,
              const std::string& flags = "") {
    const fs::path events = dir_ / "events.jsonl", out = dir_ / "out.txt", state = dir_ / "state.json",
                   script_file = dir_ / "script.txt";
    std::ofstream(script_file) << script;
    const std::string command = std::string(TRAIN_RIDE_BINARY) + " --headless --scene " + scene + " --lang " +
                                lang + " --frames " + std::to_string(frames) + " --script " +
                                script_file.string() + " --events " + events.string() + " --dump-state " +
                                state.string() + " " + flags + " > " + out.string() + " 2>&1";
    GameRun r;
    const int status = std::system(command.c_str());
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(out);
    for (std::string line; std::getline(log, line);) r.lines.push_back(line);
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
      const json e = json::parse(line);
      if (e["kind"] == "link")
        r.links.push_back(e["name"].get<std::string>() + (e["opened"].get<bool>() ? "" : " (not opened)"));
    }
    std::ifstream st(state);
    r.state = json::parse(st);
    return r;
  }

  test::TempDir scratch_;  // removed with everything in it after the test
  const fs::path& dir_ = scratch_.path();
};

const std::string kPrivacyJ = "https://trainride.example/privacy/ja";
const std::string kPrivacyE = "https://trainride.example/privacy/en";
const std::string kInquiry = "https://trainride.example/contact";
const std::string kDeveloper = "market://search?q=pub:Train%20Ride%20Makers";
const std::string kPremium = "market://details?id=app.trainride.premium";

TEST_F(MenuLinks, EachMenuLinkOpensOnlyThroughASolvedGateAndClosesTheMenu) {
  struct Case {
    const char* scene;
    const char* lang;
    const char* opener;  // the settings button's class
    const char* entry;
    std::string link;
  };
  const Case cases[] = {
      {"MainScene", "ja", "SET_menu", "PrivacyBtn", kPrivacyJ},
      {"MainScene", "en", "SET_menu", "PrivacyBtn", kPrivacyE},
      {"MainScene", "en", "SET_menu", "AppsBtn", kDeveloper},
      {"MainScene", "ja", "SET_menu", "InquiryBtn", kInquiry},
      {"MainScene", "en", "SET_menu", "PremiumBtn", kPremium},
      {"TitleScene", "en", "SET_menu_Title", "PrivacyBtn", kPrivacyE},
      {"TitleScene", "ja", "SET_menu_Title", "WebBtn", kDeveloper},
      {"TitleScene", "en", "SET_menu_Title", "InquiryBtn", kInquiry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.lang + " " + c.entry);
    const std::string open = std::string("5 tap class=") + c.opener + "\n30 tap name=" + c.entry + "\n";
    for (const char* refusal : {"32 gate fail\n", "32 tap name=BackBtn\n"}) {
      const GameRun refused = run(c.scene, c.lang, open + refusal);
      ASSERT_EQ(refused.exit_code, 0);
      EXPECT_TRUE(refused.links.empty()) << refused.links.front();
      EXPECT_TRUE(refused.has_tag("Set_menu"));
      EXPECT_FALSE(refused.has_tag("parental_gate"));
    }
    const GameRun solved = run(c.scene, c.lang, open + "32 gate pass\n");
    ASSERT_EQ(solved.exit_code, 0);
    EXPECT_EQ(solved.links, Strings{c.link});
    EXPECT_FALSE(solved.has_tag("Set_menu"));
    EXPECT_FALSE(solved.has_tag("parental_gate"));
  }
}

TEST_F(MenuLinks, TheDeveloperButtonAndAnAnsweredGateWithoutOneOpen) {
  EXPECT_TRUE(run("TitleScene", "en", "5 tap class=quilbo_btn\n7 gate fail\n").links.empty());
  EXPECT_EQ(run("TitleScene", "en", "5 tap class=quilbo_btn\n7 gate pass\n").links, Strings{kDeveloper});
  // No gate open: the script is told, and nothing opens.
  const GameRun none = run("TitleScene", "en", "5 gate pass\n");
  EXPECT_TRUE(none.links.empty());
  EXPECT_TRUE(none.logged("warning: script line 1: no parental gate is open"));
  // After a wrong answer the next gate waits out its pause: a script's answer is not taken, and is told so.
  const GameRun paused =
      run("TitleScene", "en", "5 tap class=quilbo_btn\n7 gate fail\n9 tap class=quilbo_btn\n11 gate pass\n");
  EXPECT_TRUE(paused.links.empty());
  EXPECT_TRUE(paused.has_tag("parental_gate"));
  EXPECT_TRUE(paused.logged("warning: script line 4: the parental gate is waiting after a wrong answer"));
}

TEST_F(MenuLinks, TheReviewPromptsStagesOverLaunchesOnOneDataFolder) {
  const std::string data = "--data-dir " + (dir_ / "data").string();
  const Strings counts = {"0起動回数", "1起動回数", "2起動回数", "3起動回数", "3起動回数"};
  for (size_t launch = 0; launch < counts.size(); ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch + 1));
    // At the fourth launch the player says they have reviewed, from the prompt the star button opens.
    const std::string script = launch == 3 ? "5 tap tag=star_btn\n10 tap name=DoneBtn\n" : "";
    const GameRun r = run("MainScene", "ja", script, 30, data);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.logged(counts[launch]));
    EXPECT_EQ(r.logged("3回目だにゃー"), launch == 2);
    EXPECT_EQ(r.has_tag("review"), launch == 2);
    EXPECT_EQ(r.has_tag("star_btn"), false);  // the fourth launch's was removed by the reviewed button
    if (launch == 3) {
      EXPECT_TRUE(r.logged("Review_shitaしたになるのか"));
    }
    EXPECT_EQ(r.state["stores"]["save"].value("kidou_rev", 0),
              std::min<int>(static_cast<int>(launch) + 1, 3));
    EXPECT_EQ(r.state["stores"]["save"].value("review", 0), launch >= 3 ? 1 : 0);
  }
}

TEST_F(MenuLinks, TheReviewLinksGoThroughTheGate) {
  const std::string data = "--data-dir " + (dir_ / "data").string();
  // Four launches: the fourth shows the star button.
  for (int i = 0; i < 3; ++i) run("MainScene", "en", "", 5, data);
  struct Case {
    const char* name;
    std::string taps;
    std::string link;
  };
  const Case cases[] = {
      {"five stars: the store page", "10 tap tag=hoshi_05\n", "market://details?id=app.trainride"},
      {"four stars after a low rating", "10 tap tag=hoshi_02\n12 tap tag=hoshi_04\n",
       "market://details?id=app.trainride"},
      {"a low rating, then rate: the developer's review page", "10 tap tag=hoshi_03\n12 tap tag=RATE_btn\n",
       "https://trainride.example/review"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string open = "5 tap tag=star_btn\n" + c.taps;
    const GameRun refused = run("MainScene", "en", open + "20 gate fail\n", 30, data);
    EXPECT_TRUE(refused.links.empty());
    EXPECT_FALSE(refused.has_tag("review"));
    const GameRun solved = run("MainScene", "en", open + "20 gate pass\n", 30, data);
    EXPECT_EQ(solved.links, Strings{c.link});
    EXPECT_FALSE(solved.has_tag("review"));
    // The store pages leave the star button for the next launch: only the reviewed button stops it.
    EXPECT_EQ(solved.state["stores"]["save"].value("review", 0), 0);
  }
  // The menu's review entry opens the prompt too, and closes the menu.
  const GameRun entry = run("MainScene", "en", "5 tap class=SET_menu\n30 tap name=ReviewBtn\n", 40, data);
  EXPECT_TRUE(entry.has_tag("review"));
  EXPECT_TRUE(entry.has_tag("hoshi_05"));
  EXPECT_FALSE(entry.has_tag("Set_menu"));
}

// Two fingers in one frame, one on "Privacy" and one where a key of the gate is about to appear: the gate
// that the first finger opens was not on the screen the second one touched, so nothing is typed. The same
// finger a frame later types its digit.
TEST_F(MenuLinks, AFingerReachesNoGateThatTheSameFrameOpened) {
  auto object = [](const GameRun& r, const std::string& name) -> const json* {
    for (const json& o : r.state["objects"])
      if (o["name"] == name && o["shown"].get<bool>()) return &o;
    return nullptr;
  };
  // Pixels of a world position on the default 1280 x 720 screen (72 pixels a unit).
  auto pixel = [](const json& o) {
    return std::to_string(640 + o["position"][0].get<double>() * 72) + " " +
           std::to_string(360 + o["position"][1].get<double>() * 72);
  };
  const std::string menu = "10 tap class=SET_menu_Title\n";
  const GameRun opened = run("TitleScene", "en", menu, 30);
  const GameRun gate = run("TitleScene", "en", menu + "30 tap name=PrivacyBtn\n", 45);
  const json* privacy = object(opened, "PrivacyBtn");
  const json* key = object(gate, "Key7");
  ASSERT_TRUE(privacy && key);
  for (const int second_finger_frame : {30, 31}) {
    SCOPED_TRACE(second_finger_frame);
    const std::string script = menu + "30 down " + pixel(*privacy) + "\n" +
                               std::to_string(second_finger_frame) + " down " + pixel(*key) + " finger=1\n";
    const GameRun r = run("TitleScene", "en", script, 40);
    ASSERT_TRUE(r.has_tag("parental_gate"));
    const json* entry = object(r, "Entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)["text"], second_finger_frame == 30 ? "? ?" : "7 ?");
    EXPECT_TRUE(r.links.empty());
  }
}

}  // namespace

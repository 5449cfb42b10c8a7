// The special time and the heart offers, played on the game's own content in the headless runner: the
// special button, the special popup's purchase or its heart offer, the countdown, the heart button's offers
// through the scripted rewarded ad, and the double charge that the daily popup once caused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kToday = "2026-12-23";

class SpecialPeriod : public testing::Test {
 protected:
  struct Run {
    std::vector<std::string> lines;
    json state;
    std::vector<json> events;
  };

  // The ride scene for a number of frames with a script; extra flags such as "--ads closed-early".
  Run run(int frames, const std::string& script, const std::string& flags = "") {
    const fs::path script_file = dir_ / "script.txt", out = dir_ / "out.txt", dump = dir_ / "state.json",
                   events = dir_ / "events.jsonl";
    std::ofstream(script_file) << script;
    const std::string command = std::string(TRAIN_RIDE_BINARY) +
                                " --headless --scene MainScene --seed 3 --today " + kToday + " --frames " +
                                std::to_string(frames) + " --data-dir " + (dir_ / "data").string() +
                                " --script " + script_file.string() + " --dump-state " + dump.string() +
                                " --events " + events.string() + " " + flags + " > " + out.string() + " 2>&1";
    Run r;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream log(out);
    for (std::string line; std::getline(log, line);) r.lines.push_back(line);
    std::ifstream state(dump);
    if (state) r.state = json::parse(state, nullptr, false);
    std::ifstream trace(events);
    for (std::string line; std::getline(trace, line);) r.events.push_back(json::parse(line));
    return r;
  }

  // A second start on the same day with a stored heart count (no grant, no daily popup).
  void store_hearts(int count) {
    run(5, "");
    eng::Log log;
    auto saves = eng::SaveStore::open(dir_ / "data", log);
    saves->SetInt("heartCount", count);
  }

  static int count_named(const json& state, const std::string& name) {
    int n = 0;
    for (const auto& o : state["objects"]) n += o["name"] == name;
    return n;
  }
  static bool has_line(const Run& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
  }
  static int count_events(const Run& r, const std::string& name) {
    int n = 0;
    for (const auto& e : r.events) n += e["name"] == name;
    return n;
  }

  test::TempDir scratch_;  // removed with everything in it after the test
  const fs::path& dir_ = scratch_.path();
};

// First start: the daily popup is closed, the special button opens the special popup, the use button pays 5
// and the special time begins with its countdown.
TEST_F(SpecialPeriod, FiveHeartsBuyTheSpecialTimeWithItsCountdown) {
  const std::string script =
      "10 tap name=CloseBtn\n60 tap tag=SP_BTN\n100 tap name=UseBtn\n130 tap name=SP_F1\n";
  const Run during = run(160, script);
  EXPECT_TRUE(has_line(during, "ハート消費した83"));
  EXPECT_TRUE(has_line(during, "ハート5以上88"));
  EXPECT_EQ(count_named(during.state, "SP_item_BTN"), 1);
  EXPECT_EQ(count_named(during.state, "SP_Time"), 1);
  EXPECT_EQ(count_named(during.state, "SP_BTN_e"), 0) << "the special button goes for the special time";
  EXPECT_EQ(count_named(during.state, "SP_pop_e"), 0);
  // One second into the special time the countdown shows the whole seconds left.
  for (const auto& o : during.state["objects"]) {
    if (o["name"] == "TimerText") {
      EXPECT_EQ(o["text"], "59");
    }
  }

  int racing_cars = 0;
  for (const auto& o : during.state["objects"]) racing_cars += o["tag"] == "F1";
  EXPECT_EQ(racing_cars, 1) << "the panel's racing-car button sends a car";

  // The period ends after sixty seconds: panel, countdown and racing car gone; 7 s later one special button.
  const Run ended = run(100 + 60 * 60 + 30, script);
  EXPECT_EQ(count_named(ended.state, "SP_Time"), 0);
  EXPECT_EQ(count_named(ended.state, "SP_item_BTN"), 0);
  EXPECT_EQ(count_named(ended.state, "SP_BTN_e"), 0);
  const Run back = run(100 + 67 * 60 + 30, script);
  EXPECT_EQ(count_named(back.state, "SP_BTN_e"), 1);
}

TEST_F(SpecialPeriod, FewerThanFiveHeartsOpenChannelTwosOffer) {
  store_hearts(4);
  const Run r = run(120, "30 tap tag=SP_BTN\n60 tap name=UseBtn\n");
  EXPECT_TRUE(has_line(r, "ハート5以下4"));
  EXPECT_EQ(count_named(r.state, "Heart_plus_0_e2_2"), 1);
  EXPECT_EQ(count_named(r.state, "SP_item_BTN"), 0);
  EXPECT_EQ(count_named(r.state, "SP_BTN_e"), 1) << "the special button stays";
}

// The daily popup is tagged "popup" too. The use button closes its own popup, and the special button opens
// no second special popup while one is open: one purchase, one payment.
TEST_F(SpecialPeriod, WithTheDailyPopupOpenTheUseButtonPaysOnce) {
  const Run r = run(160, "30 tap tag=SP_BTN\n40 tap tag=SP_BTN\n60 tap name=UseBtn\n90 tap name=UseBtn\n");
  EXPECT_TRUE(has_line(r, "ハート消費した83"));
  EXPECT_FALSE(has_line(r, "ハート消費した78"));
  EXPECT_EQ(count_named(r.state, "login_e"), 1) << "the daily popup is left alone";
  EXPECT_EQ(count_named(r.state, "SP_pop_e"), 0);
  EXPECT_EQ(count_events(r, "special_button"), 1) << "a tap while the special popup is open is ignored";
}

// The heart button's offer through the scripted rewarded ad: watched, 5 hearts and the hearts-received popup,
// then the waiting card for the 900 s; closed early or failing: nothing granted.
TEST_F(SpecialPeriod, TheHeartButtonsOfferGrantsOnlyAWatchedAd) {
  struct Case {
    const char* ads;
    bool granted;
  };
  for (const Case c : {Case{"fill", true}, Case{"closed-early", false}, Case{"fail", false}}) {
    SCOPED_TRACE(c.ads);
    fs::remove_all(dir_ / "data");
    store_hearts(10);
    const Run r = run(1000, "30 tap name=Heart_plus_Btn\n60 tap name=WatchBtn\n900 tap name=Heart_plus_Btn\n",
                      std::string("--ads ") + c.ads);
    EXPECT_EQ(count_events(r, "rewarded.reward"), c.granted ? 1 : 0);
    EXPECT_EQ(count_named(r.state, "Get_e"), c.granted ? 1 : 0);
    EXPECT_EQ(count_named(r.state, "Heart_plus_1_e"), c.granted ? 1 : 0)
        << "the channel waits after a reward";
    EXPECT_EQ(count_named(r.state, "Heart_plus_0_e"), c.granted ? 0 : 1) << "the offer stands without one";
    eng::Log log;
    EXPECT_EQ(eng::SaveStore::open(dir_ / "data", log)->GetInt("heartCount", -1), c.granted ? 15 : 10);
  }
}

// Two offers open at once, one per channel (the heart button's and the special popup's with 4 hearts): the
// second ad is rewarded within the half second before the first one's grant. Each watched ad grants 5 hearts
// on its own channel; before, the first grant took the second ad's channel and the second found none.
TEST_F(SpecialPeriod, TwoAdsRewardedWithinHalfASecondGrantOnceEach) {
  store_hearts(4);
  const Run r = run(200,
                    "30 tap name=Heart_plus_Btn\n40 tap tag=SP_BTN\n60 tap name=UseBtn\n"
                    "80 tap name=WatchBtn\n84 tap name=WatchBtn\n");
  ASSERT_EQ(count_events(r, "rewarded.reward"), 2);
  int first = -1, second = -1;
  for (const auto& e : r.events)
    if (e["name"] == "rewarded.reward") (first < 0 ? first : second) = e["frame"].get<int>();
  EXPECT_LT(second - first, 30) << "within half a second";
  EXPECT_EQ(count_named(r.state, "Get_e"), 2);
  eng::Log log;
  EXPECT_EQ(eng::SaveStore::open(dir_ / "data", log)->GetInt("heartCount", -1), 14);
  // Both channels wait now: their offers give way to the waiting cards.
  const Run later = run(260,
                        "30 tap name=Heart_plus_Btn\n40 tap tag=SP_BTN\n60 tap name=UseBtn\n"
                        "80 tap name=WatchBtn\n84 tap name=WatchBtn\n200 tap name=Heart_plus_Btn\n");
  EXPECT_EQ(count_named(later.state, "Heart_plus_1_e"), 1);
}

// Taps on the heart button while its offer is open open nothing more: one offer, one ad, one grant, and the
// channel's wait holds against the next offer.
TEST_F(SpecialPeriod, TheHeartButtonOpensOneOfferAtATime) {
  store_hearts(10);
  const Run r = run(400,
                    "30 tap name=Heart_plus_Btn\n35 tap name=Heart_plus_Btn\n40 tap name=Heart_plus_Btn\n"
                    "60 tap name=WatchBtn\n120 tap name=WatchBtn\n200 tap name=Heart_plus_Btn\n");
  EXPECT_EQ(count_events(r, "heart_button"), 2) << "the taps while the offer was open were silent";
  EXPECT_EQ(count_events(r, "rewarded.reward"), 1);
  EXPECT_EQ(count_named(r.state, "Heart_plus_0_e"), 0);
  EXPECT_EQ(count_named(r.state, "Heart_plus_1_e"), 1) << "after the reward the channel waits";
  eng::Log log;
  EXPECT_EQ(eng::SaveStore::open(dir_ / "data", log)->GetInt("heartCount", -1), 15);
}

// The special button comes back 7 s after the period, while the how-to popup is open: it comes back beneath
// the popup, so that a tap on the popup's close button (by pixel, as a finger taps) closes the popup rather
// than opening the special popup.
TEST_F(SpecialPeriod, TheSpecialButtonComesBackBeneathAnOpenPopup) {
  const Run r =
      run(4200,
          "10 tap name=CloseBtn\n30 tap tag=SP_BTN\n60 tap name=UseBtn\n200 tap class=howtoBtnScript\n"
          "4150 tap px=1000,558\n");
  ASSERT_EQ(count_named(r.state, "SP_BTN_e"), 1) << "the special button is back";
  EXPECT_EQ(count_named(r.state, "howto_e"), 0) << "the close button took the tap";
  EXPECT_EQ(count_named(r.state, "SP_pop_e"), 0);
}

// The heart button tapped again in the half second between a reward and its grant: the channel already waits,
// so the waiting card opens, and no second ad is watched on it.
TEST_F(SpecialPeriod, TheChannelWaitsFromTheRewardOn) {
  store_hearts(10);
  const Run r = run(200,
                    "30 tap name=Heart_plus_Btn\n60 tap name=WatchBtn\n64 tap name=Heart_plus_Btn\n"
                    "70 tap name=WatchBtn\n");
  EXPECT_EQ(count_events(r, "rewarded.reward"), 1);
  EXPECT_EQ(count_named(r.state, "Heart_plus_1_e"), 1);
  EXPECT_EQ(count_named(r.state, "Heart_plus_0_e"), 0);
  eng::Log log;
  EXPECT_EQ(eng::SaveStore::open(dir_ / "data", log)->GetInt("heartCount", -1), 15);
}

}  // namespace

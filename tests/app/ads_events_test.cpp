// The ride scene's advertising and consent, as the events file and the log show them, for each way the
// scripted services may answer (--ads, --consent).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct RideRun {
  int exit_code = -1;
  Strings lines;   // standard output
  Strings events;  // "FRAME NAME" of every ad and consent event, with a status where one is given
  std::vector<nlohmann::json> raw;  // every ad and consent event as written
};

// A ride run; `script`, when given, is the run's script of input events.
RideRun run_ride(const fs::path& dir, const std::string& flags, int frames, const std::string& script = "") {
  const fs::path events = dir / "events.jsonl", out = dir / "out.txt", script_file = dir / "script.txt";
  std::string more = flags;
  if (!script.empty()) {
    std::ofstream(script_file) << script;
    more += " --script " + script_file.string();
  }
  const std::string command = std::string(TRAIN_RIDE_BINARY) +
                              " --headless --scene MainScene --lang en --frames " + std::to_string(frames) +
                              " --events " + events.string() + " " + more + " > " + out.string() + " 2>&1";
  RideRun r;
  const int status = std::system(command.c_str());
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream log(out);
  for (std::string line; std::getline(log, line);) r.lines.push_back(line);
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    if (e["kind"] != "ad" && e["kind"] != "consent") continue;
    std::string text = std::to_string(e["frame"].get<int>()) + " " + e["name"].get<std::string>();
    if (e.contains("status")) text += " " + e["status"].get<std::string>();
    r.events.push_back(text);
    r.raw.push_back(e);
  }
  return r;
}

// Keeps log order and picks by substring, so a new log line holding one of these words must be
// added to the expected lists. The interstitial word is cut short because the log spells its
// ending in two ways: インターステーシャル at the start, インタースティシャル on failure.
Strings lines_about_ads(const RideRun& r) {
  Strings out;
  for (const auto& line : r.lines)
    if (line.find("リワード") != std::string::npos || line.find("インタース") != std::string::npos ||
        line.find("同意") != std::string::npos || line.find("consentError") != std::string::npos ||
        line.find("バナー") != std::string::npos)
      out.push_back(line);
  return out;
}

class AdsEvents : public testing::Test {
 protected:
  test::TempDir scratch_;  // removed with everything in it after the test
  // Bound to scratch_, so it must stay declared after it.
  const fs::path& dir_ = scratch_.path();
};

const Strings kStarts = {"********************* リワード本番モード",
                         "********************* インターステーシャル　本番モード"};

Strings with_starts(Strings more) {
  Strings all = kStarts;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

TEST_F(AdsEvents, TheRideStartsItsAdsAndRunsTheConsentFlow) {
  // Frame 1: the rewarded and interstitial loads and the consent update; frame 2: the banner's
  // initialisation (a frame after its start); then the banner, and once the flow allows ads the second round.
  const Strings start = {"1 rewarded.load", "1 interstitial.load", "1 consent.update", "2 initialize"};
  const Strings second_round = {
      "3 initialize",  "4 banner.loaded",    "4 initialized",   "4 banner.destroy", "4 banner.create",
      "4 banner.load", "4 rewarded.destroy", "4 rewarded.load", "5 banner.loaded",  "5 rewarded.loaded"};
  auto events = [&](Strings middle, Strings end) {
    Strings all = start;
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), end.begin(), end.end());
    return all;
  };
  // Where consent is required, the form waits behind the parental gate, which asks from frame 3.
  const Strings after_gate = {"5 initialize",    "6 initialized",   "6 banner.destroy",
                              "6 banner.create", "6 banner.load",   "6 rewarded.destroy",
                              "6 rewarded.load", "7 banner.loaded", "7 rewarded.loaded"};
  struct Case {
    const char* consent;
    const char* script;
    Strings events;
    Strings lines;
  };
  const Case cases[] = {
      {"not-required", "",
       events({"2 rewarded.loaded", "2 interstitial.loaded", "2 consent.updated NotRequired",
               "2 consent.form.if_required", "3 initialized", "3 banner.create", "3 banner.load",
               "3 consent.form.not_required NotRequired"},
              second_round),
       with_starts({"同意ステータス = NotRequired", "同意ステータス = True"})},
      {"required", "4 gate pass\n",
       events({"2 rewarded.loaded", "2 interstitial.loaded", "2 consent.updated Required", "3 initialized",
               "3 banner.create", "3 banner.load", "4 consent.form.if_required", "4 banner.loaded",
               "5 consent.form.load", "5 consent.form.show", "5 consent.form.answered Obtained"},
              after_gate),
       with_starts({"同意ステータス = Obtained", "同意ステータス = True"})},
      // A refused gate: no form, the status stays Required, and no second round of ads.
      {"required", "4 gate fail\n",
       events({"2 rewarded.loaded", "2 interstitial.loaded", "2 consent.updated Required", "3 initialized",
               "3 banner.create", "3 banner.load"},
              {"4 banner.loaded"}),
       with_starts({"同意ステータス = Required", "同意ステータス = False"})},
      {"update-error", "",
       events({"2 rewarded.loaded", "2 interstitial.loaded", "2 consent.update_failed", "3 initialized",
               "3 banner.create", "3 banner.load"},
              {"4 banner.loaded"}),
       with_starts({"error consentError = The consent information could not be updated."})},
      {"form-error", "4 gate pass\n",
       events({"2 rewarded.loaded", "2 interstitial.loaded", "2 consent.updated Required", "3 initialized",
               "3 banner.create", "3 banner.load", "4 consent.form.if_required", "4 banner.loaded",
               "5 consent.form.load", "5 consent.form.load_failed"},
              {}),
       with_starts({"error consentError = The consent form could not be loaded."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.consent) + " " + c.script);
    const RideRun r = run_ride(dir_, std::string("--consent ") + c.consent, 120, c.script);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(lines_about_ads(r), c.lines);
  }
}

// The failed consent update keeps the second round away, so a single banner makes all the
// attempts. A fourth retry would come at 907 + 300 = frame 1207, and 1300 frames leave room to see
// that it doesn't.
TEST_F(AdsEvents, FailingAdsAreRetriedAndReported) {
  const RideRun r = run_ride(dir_, "--ads fail --consent update-error", 1300);
  ASSERT_EQ(r.exit_code, 0);
  Strings banner;
  // The leading space ties the match to the start of the event name, right after the frame number.
  for (const auto& e : r.events)
    if (e.find(" banner.") != std::string::npos) banner.push_back(e);
  // Each failure a frame after its load, each retry 5 s (300 frames) after the failure, then no more.
  EXPECT_EQ(banner, (Strings{"3 banner.create", "3 banner.load", "4 banner.failed", "304 banner.load",
                             "305 banner.failed", "605 banner.load", "606 banner.failed", "906 banner.load",
                             "907 banner.failed"}));
  // Four banner failures leave one line, the warning that the retries are used up.
  EXPECT_EQ(lines_about_ads(r),
            with_starts({"error: インタースティシャル 読み込み失敗Network error.",
                         "error consentError = The consent information could not be updated.",
                         "warning: バナー読み込み失敗 (最大リトライ到達): Network error."}));
}

// Every player is taken to be a child: each consent update says the player is under the age of consent,
// and each ad load, of every kind and in every run, asks for child-directed treatment, no personalised ads
// and general-audience ads only.
TEST_F(AdsEvents, EveryConsentUpdateAndEveryAdLoadSaysThePlayerIsAChild) {
  struct Case {
    const char* flags;
    const char* script;
    int frames;
    size_t banner_loads, rewarded_loads, interstitial_loads;
  };
  const Case cases[] = {
      {"--consent not-required", "", 120, 2, 2, 1},
      {"--consent required", "4 gate pass\n", 120, 2, 2, 1},
      {"--consent required", "4 gate fail\n", 120, 1, 1, 1},
      {"--consent obtained", "", 120, 2, 2, 1},
      {"--consent update-error", "", 120, 1, 1, 1},
      {"--ads fail --consent update-error", "", 1300, 4, 1, 1},  // the banner's three retries too
      {"--ads no-fill", "", 120, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + " " + c.script);
    const RideRun r = run_ride(dir_, c.flags, c.frames, c.script);
    ASSERT_EQ(r.exit_code, 0);
    size_t updates = 0;
    std::map<std::string, size_t> loads;
    for (const nlohmann::json& e : r.raw) {
      const std::string name = e["name"];
      if (name == "consent.update") {
        ++updates;
        EXPECT_EQ(e.value("under_age", false), true) << e.dump();
      }
      if (name.ends_with(".load") && e["kind"] == "ad") {
        ++loads[name];
        EXPECT_EQ(e.value("child_directed", false), true) << e.dump();
        EXPECT_EQ(e.value("non_personalised", false), true) << e.dump();
        EXPECT_EQ(e.value("content_rating", ""), "G") << e.dump();
      }
    }
    EXPECT_EQ(updates, 1u);
    EXPECT_EQ(loads["banner.load"], c.banner_loads);
    EXPECT_EQ(loads["rewarded.load"], c.rewarded_loads);
    EXPECT_EQ(loads["interstitial.load"], c.interstitial_loads);
  }
}

}  // namespace

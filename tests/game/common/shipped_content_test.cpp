// The shipped content under the content check, exactly: no problem at all, and a broken ride scene is
// caught by what the classes declare (partners and data needs).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/scene/content.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads into a new Content on each call, so nothing carries over between checks, and keeps the
// order in which the problems are listed.
std::vector<std::string> problems_in(const fs::path& folder) {
  eng::Content content;
  content.load(folder);
  std::vector<std::string> out;
  for (const auto& p : content.problems()) out.push_back(p.text());
  return out;
}

// A copy of the content folder whose ride scene is changed by `change`.
class BrokenRideScene : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("train-ride-broken-" + std::to_string(::getpid()));
    // The copy below fails on files that already exist, so leftovers under the same name go first.
    fs::remove_all(dir_);
    fs::copy(TRAIN_RIDE_SOURCE_DIR "/content", dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> problems_after(const std::function<void(json&)>& change) {
    const fs::path file = dir_ / "scenes" / "MainScene.json";
    json scene = json::parse(std::ifstream(file));
    change(scene);
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the folder is loaded again.
    std::ofstream(file) << scene.dump(1);
    return problems_in(dir_);
  }
  // Returns a reference into the scene, so callers edit the document itself. An unknown name
  // records a test failure and gives a shared null value, because the function must still return a
  // reference.
  static json& named(json& scene, const std::string& name) {
    for (json& o : scene["objects"])
      if (o["name"] == name) return o;
    ADD_FAILURE() << "no " << name;
    static json none;
    return none;
  }

  fs::path dir_;
};

TEST(ShippedContent, HasNoProblemAtAll) {
  EXPECT_EQ(problems_in(TRAIN_RIDE_SOURCE_DIR "/content"), std::vector<std::string>{});
}

TEST_F(BrokenRideScene, ARenamedHeartLedgerIsReportedForEveryTapThatPaysIt) {
  const auto problems =
      problems_after([](json& s) { named(s, "heart_controller")["name"] = "heart_ledger"; });
  ASSERT_EQ(problems.size(), 2u);
  for (const std::string tap : {"car_tap", "densha_tap"}) {
    const auto hit = std::find_if(problems.begin(), problems.end(), [&](const std::string& p) {
      // Finding the text at position 0 makes this a prefix match, so whatever follows in the
      // message is left open.
      return p.rfind(
                 "scenes/MainScene.json: heart_controller: " + tap + ".partner: no such object in the scene",
                 0) == 0;
    });
    EXPECT_NE(hit, problems.end()) << tap;
  }
}

TEST_F(BrokenRideScene, TheRideControllersDataNeedsAreChecked) {
  const auto problems = problems_after([](json& s) {
    for (json& b : named(s, "BgController")["behaviours"]) {
      // One below the needed 83, and btn below is one under its 23, so both limits are tested at
      // their edge.
      b["fields"]["zairaisen"]["count"] = 82;
      b["fields"]["btn"]["count"] = 22;
    }
  });
  // Comparing the whole list also shows that nothing else is reported.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "scenes/MainScene.json: BgController: GameControllerScript.zairaisen: needs at least 83 "
                "entries, has 82",
                "scenes/MainScene.json: BgController: GameControllerScript.btn: needs at least 23 "
                "entries, has 22"}));
}

TEST_F(BrokenRideScene, ASoundBoardMovedOffTheScriptFolderIsReportedByItsUsers) {
  const auto problems = problems_after([](json& s) {
    json& folder = named(s, "_ScriptFolder");
    // Only the sound board is left out. The folder itself stays, so the report must be about the
    // missing class and not a missing object.
    json kept = json::array();
    for (json& b : folder["behaviours"])
      if (b["class"] != "Audio_Controller") kept.push_back(b);
    folder["behaviours"] = kept;
  });
  // The loop below would pass on an empty list, so this check has to come first.
  EXPECT_FALSE(problems.empty());
  for (const std::string& p : problems) EXPECT_NE(p.find(": _ScriptFolder: "), std::string::npos) << p;
  EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                         [](const std::string& p) {
                           return p.find("car_tap.partner: the object has no Audio_Controller") !=
                                  std::string::npos;
                         }),
            problems.end());
}

}  // namespace

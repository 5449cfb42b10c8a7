// The shipped button bar as data, and the content check on a bar whose data falls short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/content.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Begins with a slash because it is joined as plain text to a content directory, first the source
// tree's and later the temporary copy's.
const char* const kBar = "/templates/machines/button_bar.json";

// A file that can't be opened gives an empty stream, on which parse throws, so the test fails
// instead of going on without data.
json read(const fs::path& file) {
  return json::parse(std::ifstream(file));
}

}  // namespace

TEST(ShippedBar, TwentyThreeDriftingButtonsFromBelowTheScreenTheTriggerOnTheLowest) {
  const json bar = read(TRAIN_RIDE_SOURCE_DIR "/content" + std::string(kBar));
  const std::set<std::string> free_buttons = {
      "hataraku_BTN",       "hataraku_random_BTN",   "jyukys_BTN",  "jyukys_BTN2", "No_sp_big_BTN",
      "No_sp_big_dump_BTN", "No_sp_big_trailer_BTN", "No_sp_F1_BTN"};
  ASSERT_EQ(bar["templates"].size(), 23u);
  std::set<std::string> classes;
  double lowest = 0;
  std::string trigger_on;
  for (const json& t : bar["templates"]) {
    const json& root = t["root"];
    const double y = root["position"][1];
    EXPECT_LE(y, -5.65) << t["id"] << " starts at or below the screen";
    const std::string cls = root["behaviours"][0]["class"];
    EXPECT_TRUE(free_buttons.count(cls)) << cls;
    classes.insert(cls);
    for (const json& b : root["behaviours"])
      if (b["class"] == "BTN_seisei") trigger_on = t["id"];
    // A new lowest button without the trigger wipes the id found so far, so a trigger found
    // earlier and higher up does not count.
    if (y < lowest) {
      lowest = y;
      if (trigger_on != t["id"]) trigger_on.clear();
    }
  }
  EXPECT_EQ(classes, free_buttons) << "every class is in the bar";
  EXPECT_EQ(trigger_on, "bar_btn_22");
  // 23 buttons leave 22 gaps of 4.7, or 103.4, so the lowest starts at -109.1.
  EXPECT_NEAR(lowest, -5.7 - 22 * 4.7, 1e-6);
}

TEST(ShortBarData, IsReportedByTheCheck) {
  // The process id keeps runs at the same time apart. Leftovers are removed first because a plain
  // recursive copy fails on files that already exist.
  const fs::path dir = fs::temp_directory_path() / ("train-ride-bar-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(TRAIN_RIDE_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  json bar = read(dir.string() + kBar);
  for (json& t : bar["templates"]) {
    json& root = t["root"];
    const std::string cls = root["behaviours"][0]["class"];
    // Reading a missing key from a non-const json would insert a null, so buttons without fields
    // are skipped and written back as they were.
    if (!root["behaviours"][0].contains("fields")) continue;
    json& fields = root["behaviours"][0]["fields"];
    // Removes only the first entry, which leaves the list one short: 3 of the 4 needed here, 9 of
    // 10 for F1_list.
    if (cls == "No_sp_big_dump_BTN") fields["bigdump_list"].erase(0);
    if (cls == "No_sp_big_trailer_BTN") fields["bigtrailer"] = json::array();
    if (cls == "No_sp_F1_BTN") fields["F1_list"].erase(0);
    if (cls == "hataraku_random_BTN") fields["list"] = json::array();
  }
  // Entry 22 carries the trigger, and -0.5 is above the limit of -1.
  bar["templates"][22]["root"]["position"][1] = -0.5;
  std::ofstream(dir.string() + kBar) << bar.dump(1);
  eng::Content content;
  content.load(dir);
  fs::remove_all(dir);
  std::vector<std::string> problems;
  for (const auto& p : content.problems()) problems.push_back(p.text());
  auto reported = [&](const std::string& what) {
    return std::count_if(problems.begin(), problems.end(),
                         [&](const std::string& p) { return p.find(what) != std::string::npos; });
  };
  EXPECT_EQ(reported("No_sp_big_dump_BTN.bigdump_list: needs at least 4 entries, has 3"), 2);
  EXPECT_EQ(reported("No_sp_big_trailer_BTN.bigtrailer: needs at least 1 entries, has 0"), 2);
  EXPECT_EQ(reported("No_sp_F1_BTN.F1_list: needs at least 10 entries, has 9"), 2);
  EXPECT_EQ(reported("hataraku_random_BTN.list: needs at least 1 entries, has 0"), 3);
  EXPECT_EQ(
      reported("bar_btn_22: BTN_seisei.position: the next bar's trigger must start at or below height -1"),
      1);
  // 2 + 2 + 2 + 3 + 1 = 10, so the total also proves that nothing else in the copied content is
  // reported.
  EXPECT_EQ(problems.size(), 10u) << testing::PrintToString(problems);
}

// Plays the game's own content in the headless runner and checks what a child would see: the launch flow,
// the ride's speed and landscape, the lever, the network alert, traffic, and the hearts kept between runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"
#include "tests/support/state_dump.h"

namespace {

using test::named;
using test::with_tag;

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets a scratch directory of its own, and run() starts the binary as a separate process
// whose data directory lies inside it. Two runs in one test therefore share whatever was saved, so
// the second acts as a later launch unless the test deletes the data directory first.
class RealContent : public testing::Test {
 protected:
  struct Run {
    // Stays -1 when the command did not exit normally, so it cannot be mistaken for a real exit
    // code.
    int exit_code = -1;
    std::vector<std::string> lines;  // standard output
    // Stays null if the dump cannot be opened, and becomes a discarded value if its text is not
    // valid JSON.
    json state;
  };

  // Runs the binary with a script (one event a line) and returns its log and final state.
  Run run(const std::vector<std::string>& args, const std::string& script = "") {
    const fs::path script_file = dir_ / "script.txt", out = dir_ / "out.txt", dump = dir_ / "state.json";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the binary opens it.
    std::ofstream(script_file) << script;
    // The shell splits this string at spaces and nothing is quoted, so neither the paths nor the
    // arguments may contain spaces or shell characters.
    std::string command = std::string(TRAIN_RIDE_BINARY) + " --headless --data-dir " +
                          (dir_ / "data").string() + " --script " + script_file.string() + " --dump-state " +
                          dump.string();
    for (const auto& a : args) command += " " + a;
    // The order matters: standard output goes to the file first, then errors follow it there, so
    // Run::lines holds both.
    command += " > " + out.string() + " 2>&1";
    Run r;
    // std::system returns a wait status rather than an exit code, so the code has to be unpacked
    // with the wait macros.
    const int status = std::system(command.c_str());
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(out);
    for (std::string line; std::getline(log, line);) r.lines.push_back(line);
    std::ifstream state(dump);
    if (state) r.state = json::parse(state, nullptr, false);
    return r;
  }

  // Compares whole lines, so a log line with anything added before or after the text does not
  // count.
  static bool has_line(const Run& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
  }

  test::TempDir scratch_;  // removed with everything in it after the test
  // Refers into scratch_, so it must stay declared after it: members are initialised in
  // declaration order.
  const fs::path& dir_ = scratch_.path();
};

TEST_F(RealContent, FirstLaunchGoesFromTheIntroThroughTheTitleToTheRide) {
  // Frame 1: the intro moves on; frame 2: the title scene; frame 3 starts its button; then tap it.
  const Run r = run({"--frames", "30", "--seed", "1", "--platform", "android", "--lang", "en"},
                    "10 tap class=StartBtnScript\n");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.state["scene"], "MainScene");
  EXPECT_TRUE(has_line(r, "1回目0"));
  EXPECT_TRUE(has_line(r, "起動回数追加1"));
  EXPECT_TRUE(has_line(r, "androidだにゃー"));
  EXPECT_EQ(r.state["stores"]["preference"]["kidou"], 1);
  EXPECT_EQ(r.state["stores"]["save"]["heartCount"], 88);
}

TEST_F(RealContent, ATapInTheFrameAfterACarAppearsFindsItsStartDone) {
  // The car appears in frame 2 and is tapped in frame 3: its hop starts from where it stands (y = -1.6), and
  // with seed 23 the tap wins a heart that is counted (with seed 2 it hops).
  Run r = run({"--frames", "10", "--seed", "2", "--scene", "MainScene"}, "3 tap tag=car_1\n");
  std::vector<json> cars = with_tag(r.state, "car_1");
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_NEAR(cars[0]["position"][1].get<double>(), -1.6 + 0.2941, 1e-3);
  // Without this the second run would load the first run's save instead of starting from the 88
  // hearts of a fresh one, which the expected 89 (88 + 1) relies on.
  fs::remove_all(dir_ / "data");  // a first launch again
  r = run({"--frames", "10", "--seed", "23", "--scene", "MainScene"}, "3 tap tag=car_1\n");
  EXPECT_TRUE(has_line(r, "ハートが追加された89"));
  EXPECT_EQ(r.state["stores"]["save"]["heartCount"], 89);
}

TEST_F(RealContent, TheCompassLabelShowsOnlyOnceAHeadingIsGiven) {
  Run r = run({"--frames", "30", "--scene", "MainScene"});
  EXPECT_TRUE(with_tag(r.state, "moji").empty());
  // Two headings are given so that the label has to change: 185 is five degrees past south, and a
  // single label at the end shows that the one for 90 was not left beside it.
  r = run({"--frames", "30", "--scene", "MainScene"}, "5 heading 90\n20 heading 185\n");
  const std::vector<json> labels = with_tag(r.state, "moji");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]["image"], "ui/moji_07");  // south
  EXPECT_EQ(labels[0]["path"], "Canvas/moji_07");
}

TEST_F(RealContent, IosStaysInTheIntroUntilTheNoticeIsConfirmed) {
  // The second run reuses this run's data, so it also shows that an unconfirmed notice still has
  // to be confirmed on the next launch.
  Run r = run({"--frames", "60", "--platform", "ios"});
  EXPECT_EQ(r.state["scene"], "IntroScene");
  EXPECT_TRUE(has_line(r, "iOSだにゃー"));
  r = run({"--frames", "60", "--platform", "ios"}, "30 tap name=ConfirmBtn\n");
  EXPECT_EQ(r.state["scene"], "TitleScene");
}

TEST_F(RealContent, RideSpeedRampsToTwoAndTheLeverTakesOver) {
  Run r = run({"--frames", "205", "--scene", "MainScene"});
  const std::string label = named(r.state, "Test_Text")["text"];
  // The label holds both the lever position and the speed, so each is searched for as a part of
  // the text.
  EXPECT_NE(label.find("マスコン：0"), std::string::npos) << label;
  EXPECT_NE(label.find("速度：2.0"), std::string::npos) << label;

  // Lever mode, then drag the handle down 80 px right of pixel 995: Power 2 climbs to 4.
  std::string script = "5 tap name=ModeSwitch\n10 down 1100 400\n";
  // Eight steps of 10 px: frame 11 moves to y = 390 and frame 18 to y = 320, where the pointer
  // stays until it is released at frame 500.
  for (int f = 11; f <= 18; ++f)
    script += std::to_string(f) + " move 1100 " + std::to_string(400 - 10 * (f - 10)) + "\n";
  script += "500 up 1100 320\n";
  r = run({"--frames", "600", "--scene", "MainScene"}, script);
  const std::string lever = named(r.state, "Test_Text")["text"];
  EXPECT_NE(lever.find("マスコン：1"), std::string::npos) << lever;
  EXPECT_NE(lever.find("速度：4.0"), std::string::npos) << lever;
}

TEST_F(RealContent, OneNetworkAlertWhileOfflineAndNoneOnceBack) {
  // The game stays offline for some 290 frames, long enough for a repeated check to stack a second
  // alert, which the count of exactly one would catch.
  Run r = run({"--frames", "300", "--scene", "MainScene", "--lang", "en"}, "10 offline on\n");
  ASSERT_EQ(with_tag(r.state, "netAlt").size(), 1u);
  EXPECT_EQ(named(r.state, "TitleText")["text"], "network error");
  r = run({"--frames", "300", "--scene", "MainScene", "--lang", "ja"}, "10 offline on\n200 offline off\n");
  EXPECT_TRUE(with_tag(r.state, "netAlt").empty());
}

TEST_F(RealContent, EveryLanePairAlwaysHasOneCarAndTheRearTrainRuns) {
  // The state is dumped once, at the end, so the counts below describe the scene after 1200 frames
  // and not each frame on the way.
  const Run r = run({"--frames", "1200", "--scene", "MainScene", "--seed", "7"});
  for (const char* tag : {"car_0", "car_1", "car_2", "kinkyu", "work", "densha_1", "densha_0"})
    EXPECT_EQ(with_tag(r.state, tag).size(), 1u) << tag;
  // The landscape: twelve tagged pieces, each exactly once.
  for (const char* tag : {"bg05_1", "bg05_2", "bg04_1", "bg04_2", "bg03_1", "bg03_2", "bg02_1", "bg02_2",
                          "bg01_1", "bg01_2", "bg00_1", "bg00_2"})
    EXPECT_EQ(with_tag(r.state, tag).size(), 1u) << tag;
}

TEST_F(RealContent, EventsFileTracesScenesAndSoundsTheSameEachRun) {
  const fs::path events = dir_ / "events.jsonl";
  auto once = [&] {
    // Both runs must begin as a first launch; otherwise the second would start from the first
    // one's save and the traces could not fairly be compared.
    fs::remove_all(dir_ / "data");
    const Run r =
        run({"--frames", "200", "--seed", "2", "--platform", "android", "--events", events.string()},
            "10 tap class=StartBtnScript\n150 tap tag=car_1\n");
    EXPECT_EQ(r.exit_code, 0);
    std::ifstream in(events, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string first = once();
  EXPECT_EQ(once(), first);

  std::vector<std::string> scenes;
  bool car_sound = false;
  uint64_t last_frame = 0;
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) {
    const json e = json::parse(line, nullptr, false);
    // A line that fails to parse gives a discarded value, not an exception, so this must stop the
    // test before the fields are read.
    ASSERT_TRUE(e.is_object()) << line;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(line.rfind("{\"frame\": ", 0), 0u) << line;  // frame, kind and name lead every line
    EXPECT_NE(line.find(", \"kind\": \"" + e["kind"].get<std::string>() + "\", \"name\": "),
              std::string::npos);
    // Equal frames are allowed, since several events may fall in the same frame; only going back
    // is an error.
    EXPECT_GE(e["frame"].get<uint64_t>(), last_frame) << line;
    last_frame = e["frame"];
    if (e["kind"] == "scene")
      scenes.push_back(std::to_string(last_frame) + " " + e["name"].get<std::string>());
    // The tapped car answers through the ride scene's sound board (with seed 2 it hops).
    if (e["kind"] == "sound" && e["frame"] == 150 && e["name"] == "boin" && e["object"] == "_ScriptFolder")
      car_sound = true;
  }
  // The tap at frame 10 brings in the ride at frame 11.
  EXPECT_EQ(scenes, (std::vector<std::string>{"0 IntroScene", "2 TitleScene", "11 MainScene"}));
  EXPECT_TRUE(car_sound) << first;
}

TEST_F(RealContent, ATappedEmergencyVehicleSoundsItsSirenAndSwitchesOnItsLights) {
  // The siren of each emergency vehicle, by its picture's number.
  const std::vector<std::string> sirens = {"siren2", "siren1", "patcar",         "siren2", "patcar",
                                           "patcar", "patcar", "patcar_america", "track",  "patcar"};
  const fs::path events = dir_ / "events.jsonl";
  const Run r = run({"--frames", "20", "--seed", "2", "--scene", "MainScene", "--events", events.string()},
                    "10 tap tag=kinkyu\n");
  ASSERT_EQ(r.exit_code, 0);
  const std::vector<json> vehicles = with_tag(r.state, "kinkyu");
  ASSERT_EQ(vehicles.size(), 1u);
  const std::string name = vehicles[0]["name"];
  const json body = named(r.state, "body"), lights = named(r.state, "lights");
  // The path ties these lights to the tapped vehicle, not to another object of the same name.
  ASSERT_EQ(lights["path"], name + "/lights");
  EXPECT_EQ(lights["anim"]["flags"]["tap_kinkyu"], true);
  EXPECT_EQ(lights["anim"]["state"], "siren");
  const std::string picture = body["image"];
  ASSERT_EQ(picture.rfind("kinkyu/kinkyu_", 0), 0u) << picture;
  // The last two characters are the number: a picture ending in "07" gives 7, and so
  // "patcar_america". The check below keeps the index inside the table.
  const size_t number = std::stoul(picture.substr(picture.size() - 2));
  ASSERT_LT(number, sirens.size());

  std::vector<std::string> heard;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line, nullptr, false);
    if (e["kind"] == "sound" && e["frame"] == 10) heard.push_back(e["name"]);
  }
  // This sound may accompany the tap, so it is dropped before comparing; what remains must be
  // exactly one siren.
  std::erase(heard, "kirakirarin");
  EXPECT_EQ(heard, std::vector<std::string>{sirens[number]});
}

TEST_F(RealContent, HeartsAreKeptBetweenRunsAndANewDayGivesFive) {
  Run r = run({"--frames", "5", "--scene", "MainScene", "--today", "2026-12-23"});
  EXPECT_EQ(r.state["stores"]["save"]["heartCount"], 88);
  EXPECT_EQ(r.state["stores"]["save"]["todayNow"], "2026-12-23");
  // Same date and same data directory: the count stays at 88 and no popup appears, so the gift
  // comes from the change of day and not from launching again.
  r = run({"--frames", "5", "--scene", "MainScene", "--today", "2026-12-23"});
  EXPECT_EQ(r.state["stores"]["save"]["heartCount"], 88);
  EXPECT_TRUE(with_tag(r.state, "popup").empty());
  // The next day adds five to the saved count, 88 + 5 = 93, and shows one popup. The three runs
  // depend on their order, as each one loads what the last one saved.
  r = run({"--frames", "5", "--scene", "MainScene", "--today", "2026-12-24"});
  EXPECT_EQ(r.state["stores"]["save"]["heartCount"], 93);
  EXPECT_EQ(with_tag(r.state, "popup").size(), 1u);
}

}  // namespace

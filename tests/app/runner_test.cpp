// Runs the built train-ride binary on small content folders made here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// What one run of the binary left behind. An exit code of -1 stands for a run that did not end in
// a normal exit, so no expected code matches it.
struct Result {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Gives the whole file byte for byte. A file that cannot be opened reads as an empty string, not
// as a failure, so a test that compares two files should also check that one is not empty.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the parent folders first, because an ofstream does not make them, and replaces a file
// that is already there.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Makes one shell word of any text, since the commands go through a shell. Inside single quotes
// only the quote itself is special: it closes the string, adds an escaped quote and opens it
// again, so it's becomes 'it'\''s'.
std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Gives each test its own folder with a good content, a broken content and an input script, and a
// way to run the binary on them. Whatever a test writes belongs under dir_, which TearDown
// removes.
class Runner : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run at the same time in separate
    // processes out of each other's folders.
    dir_ =
        fs::temp_directory_path() /
        ("train-ride-runner-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise bring its stores and
    // dumps into this test.
    fs::remove_all(dir_);
    good_ = dir_ / "good";
    write(good_ / "game.json", R"({"first_scene": "Main"})");
    // Four objects counting the nested Label, one of them hidden. The tests rely on this order, on
    // the tag car_0 and on the scale having two numbers, so a change here must be carried into
    // their expected values.
    write(good_ / "scenes/Main.json", R"({"scene": "Main", "objects": [
      {"name": "Canvas", "canvas": true, "children": [{"name": "Label", "text": {"text": "こんにちは"}}]},
      {"name": "Car", "tag": "car_0", "position": [1.5, -2, 3], "scale": [2, 0.5], "rotation": [0, 0, -30],
       "tap": {"size": [2, 1]}},
      {"name": "Hidden", "shown": false}
    ]})");
    write(good_ / "scenes/Other.json", R"({"scene": "Other", "objects": [{"name": "Solo"}]})");
    broken_ = dir_ / "broken";
    // An object that names an image the folder does not have: the file parses, and the problem
    // lies in what it refers to.
    write(broken_ / "scenes/Main.json",
          R"({"scene": "Main", "objects": [{"name": "Car", "sprite": {"image": "missing"}}]})");
    // JSON cut off inside its second line. That line has 13 characters, so the parser meets the
    // end of input at column 14, the place CheckReportsEveryProblem expects.
    write(broken_ / "scenes/Bad.json", "{\"scene\": \"Bad\",\n \"objects\": [");
    script_ = dir_ / "script.txt";
    write(script_,
          "# taps\n2 tap tag=car_0\n3 tap tag=nothing\n4 tap name=Car\n5 tap class=NoSuchClass\n"
          "6 tap px=640,360\n7 down 100 100\n8 up 100 100\n9 offline on\n10 focus lost\n10 focus gained\n"
          "11 heading 90\n12 tap name=Hidden\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary to its end and collects its exit code and both streams. The env text goes in
  // front unquoted, so the caller quotes its values and ends it with a space; otherwise it would
  // run into the binary's path.
  Result run(const std::vector<std::string>& args, const std::string& env = "") {
    std::string command = env + shell_quote(TRAIN_RIDE_BINARY);
    for (const auto& a : args) command += " " + shell_quote(a);
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    // Each run truncates the same two files, so the output must be read back before the next run,
    // as is done below.
    command += " >" + shell_quote(out.string()) + " 2>" + shell_quote(err.string());
    const int status = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code itself, so the code has to be taken out
    // with the macros, and only when the process exited normally.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read(out);
    r.err = read(err);
    return r;
  }

  fs::path dir_, good_, broken_, script_;
};

// Runs the same seed, script and date twice and compares both the printed output and the dumped
// state, first on the small content and then on the real one.
TEST_F(Runner, SameSeedAndScriptGiveTheSameBytes) {
  const fs::path data = dir_ / "data";
  // Captures by reference, so assigning script_ further down changes the script that later calls
  // pass.
  auto once = [&](const fs::path& content, const std::string& dump, const char* frames = "20") {
    // Stores kept from the previous run would give the second one a different start, and the
    // outputs could then differ for that reason alone.
    fs::remove_all(data);
    std::vector<std::string> args = {"--headless", "--frames",     frames,     "--seed",         "7",
                                     "--data-dir", data.string(),  "--script", script_.string(), "--today",
                                     "2026-12-23", "--dump-state", dump};
    // An empty path leaves the option out, which makes the binary use its own default content.
    if (!content.empty()) args.insert(args.end(), {"--content", content.string()});
    return run(args);
  };
  const fs::path dump_a = dir_ / "a.json", dump_b = dir_ / "b.json";
  const Result a = once(good_, dump_a.string());
  const Result b = once(good_, dump_b.string());
  ASSERT_EQ(a.exit_code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // The dumps have different names, so the second run cannot overwrite the first before they are
  // compared.
  EXPECT_EQ(read(dump_a), read(dump_b));
  EXPECT_NE(a.out.find("warning: script line 3: no live, shown object with tag \"nothing\"\n"),
            std::string::npos)
      << a.out;
  EXPECT_NE(a.out.find("warning: script line 5: no live, shown object with class \"NoSuchClass\"\n"),
            std::string::npos);
  EXPECT_NE(a.out.find("warning: script line 13: no live, shown object with name \"Hidden\"\n"),
            std::string::npos);

  // The real content, through its own behaviours: taps across the screen, focus changes, going offline.
  const fs::path real_script = dir_ / "real.txt";
  std::string lines;
  // Sixteen taps, at frames 30, 67 and so on to 585. The column moves 211 pixels each time and
  // wraps at the width of 1280: 100, 311, 522, 733, 944, 1155, then 1366 becomes 86.
  for (int f = 30, x = 100; f < 600; f += 37, x = (x + 211) % 1280)
    lines += std::to_string(f) + " tap px=" + std::to_string(x) + ",360\n";
  // These lines follow the taps in the file although their frames come earlier; the script parser
  // orders events by frame, so they still take effect among the taps.
  write(real_script, lines + "200 focus lost\n230 focus gained\n300 offline on\n");
  script_ = real_script;
  const Result c = once(fs::path(), (dir_ / "c.json").string(), "900");
  const Result d = once(fs::path(), (dir_ / "d.json").string(), "900");
  ASSERT_EQ(c.exit_code, 0) << c.err;
  EXPECT_EQ(c.out, d.out);
  EXPECT_EQ(read(dir_ / "c.json"), read(dir_ / "d.json"));
  EXPECT_EQ(nlohmann::json::parse(read(dir_ / "c.json"))["frame"], 900);
}

TEST_F(Runner, DumpStateHasTheSceneObjectsAndStores) {
  const fs::path dump = dir_ / "state.json";
  const Result r = run({"--headless", "--frames", "3", "--content", good_.string(), "--data-dir",
                        (dir_ / "data").string(), "--dump-state", dump.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The text is kept beside the parsed state because the number format checked at the end is lost
  // in parsing.
  const std::string text = read(dump);
  const nlohmann::json state = nlohmann::json::parse(text);
  EXPECT_EQ(state["frame"], 3);
  EXPECT_EQ(state["scene"], "Main");
  // Children and hidden objects are listed too: Canvas, its child Label, Car and Hidden make four.
  ASSERT_EQ(state["objects"].size(), 4u);
  std::vector<std::string> names;
  for (const auto& o : state["objects"]) {
    names.push_back(o["name"]);
    for (const char* key : {"name", "tag", "shown", "position", "scale", "rotation_z", "behaviours", "text"})
      EXPECT_TRUE(o.contains(key)) << key;
    EXPECT_EQ(o["position"].size(), 3u);
    EXPECT_TRUE(o["behaviours"].is_array());
  }
  // The list is flat, with a parent directly followed by its child, so the indices used below are
  // 1 for Label, 2 for Car and 3 for Hidden.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Label", "Car", "Hidden"}));
  const auto& car = state["objects"][2];
  EXPECT_EQ(car["tag"], "car_0");
  EXPECT_EQ(car["position"], nlohmann::json::parse("[1.5, -2, 3]"));
  // The scene gives the scale as two numbers, and the missing third one becomes 1.
  EXPECT_EQ(car["scale"], nlohmann::json::parse("[2, 0.5, 1]"));
  EXPECT_EQ(car["rotation_z"], -30.0);
  EXPECT_TRUE(car["text"].is_null());
  EXPECT_EQ(state["objects"][1]["text"], "こんにちは");
  EXPECT_EQ(state["objects"][3]["shown"], false);
  EXPECT_TRUE(state["stores"]["preference"].is_object());
  EXPECT_TRUE(state["stores"]["save"].is_object());
  // Parsed JSON treats 1.5 and 1.5000 as equal, so the four fixed decimals can be checked only in
  // the raw text.
  EXPECT_NE(text.find("\"position\": [1.5000, -2.0000, 3.0000]"), std::string::npos) << text;

  // There is no game.json change here: the option takes the place of the first scene it names. The
  // dump goes over the previous one.
  const Result other = run({"--headless", "--frames", "1", "--content", good_.string(), "--scene", "Other",
                            "--data-dir", (dir_ / "data").string(), "--dump-state", dump.string()});
  ASSERT_EQ(other.exit_code, 0) << other.err;
  EXPECT_EQ(nlohmann::json::parse(read(dump))["scene"], "Other");
}

TEST_F(Runner, DumpStateShowsPathsLooksAndAnimators) {
  const fs::path looks = dir_ / "looks";
  write(looks / "game.json", R"({"first_scene": "Main"})");
  write(looks / "art/ui/star.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
  // Two states joined by one flag, in both directions. Nothing in this content sets the flag, so
  // the dump should show the starting state idle with the flag false.
  write(looks / "anim/star.json", R"({"controllers": [{"name": "star_anim",
    "states": [{"name": "idle", "loop": true}, {"name": "lit", "loop": true}],
    "transitions": [{"from": "idle", "to": "lit", "flag": "on"}, {"from": "lit", "to": "idle", "flag": "on",
                     "value": false}]}]})");
  // Covers the cases of an object's look: a sprite with image, colour and flip, a text without a
  // sprite, a sprite without an image, and objects with neither.
  write(looks / "scenes/Main.json", R"({"scene": "Main", "objects": [
    {"name": "Canvas", "canvas": true, "children": [
      {"name": "Menu", "children": [
        {"name": "Star", "sprite": {"image": "ui/star", "color": [1, 1, 1, 0.25], "flip_x": true},
         "animator": "star_anim"},
        {"name": "Caption", "text": {"text": "hi", "color": [0, 0, 0, 0.5]}}]}]},
    {"name": "Bare", "sprite": {}}
  ]})");
  const fs::path dump = dir_ / "state.json";
  const Result r = run({"--headless", "--frames", "2", "--content", looks.string(), "--data-dir",
                        (dir_ / "data").string(), "--dump-state", dump.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const nlohmann::json state = nlohmann::json::parse(read(dump));
  std::map<std::string, nlohmann::json> by_path;
  // Objects sharing a path would overwrite each other here, so the count of five also shows that
  // the paths are distinct.
  for (const auto& o : state["objects"]) by_path[o["path"]] = o;
  ASSERT_EQ(by_path.size(), 5u) << state.dump();
  const auto& star = by_path["Canvas/Menu/Star"];
  EXPECT_EQ(star["name"], "Star");
  EXPECT_EQ(star["image"], "ui/star");
  // 0.25 and 0.5 are exact in binary, which lets the alphas be compared without a tolerance.
  EXPECT_EQ(star["alpha"], 0.25);
  EXPECT_EQ(star["flip_x"], true);
  EXPECT_EQ(star["anim"], nlohmann::json::parse(R"({"state": "idle", "flags": {"on": false}})"));
  const auto& caption = by_path["Canvas/Menu/Caption"];
  EXPECT_TRUE(caption["image"].is_null());
  EXPECT_EQ(caption["alpha"], 0.5);  // a label without a sprite fades by its colour
  EXPECT_TRUE(caption["flip_x"].is_null());
  EXPECT_FALSE(caption.contains("anim"));
  // With neither sprite nor text there is no colour to take an alpha from, so it is null and not
  // 1.
  EXPECT_TRUE(by_path["Canvas"]["alpha"].is_null());
  EXPECT_TRUE(by_path["Bare"]["image"].is_null());
  // A sprite that gives no colour counts as opaque, and one that gives no flip as false rather
  // than null.
  EXPECT_EQ(by_path["Bare"]["alpha"], 1.0);
  EXPECT_EQ(by_path["Bare"]["flip_x"], false);
}

TEST_F(Runner, SizeSetsTheScreenOfScreenshots) {
  const fs::path shot = dir_ / "tall.png";
  const Result r = run({"--headless", "--frames", "2", "--content", good_.string(), "--data-dir",
                        (dir_ / "data").string(), "--size", "360x640", "--screenshot", shot.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string png = read(shot);
  // Signature 8 bytes, chunk length 4, chunk type 4, width 4 and height 4 make 24; a shorter file
  // would be read past its end below.
  ASSERT_GE(png.size(), 24u);
  // The width and height of the PNG header, big-endian, after the signature and the chunk's length and type.
  auto word = [&](size_t at) {
    uint32_t v = 0;
    // Without the cast a byte of 0x80 or more could be sign-extended and spoil the higher bits.
    // The height 640 has such a byte: 2 and 0x80 give 2 * 256 + 128.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(word(16), 360u);
  EXPECT_EQ(word(20), 640u);
}

TEST_F(Runner, WithoutDataDirARunLeavesThePlayersSavesAlone) {
  // The player's data folder and the temporary folder are both ours here.
  const fs::path user = dir_ / "user", tmp = dir_ / "tmp";
  fs::create_directories(user);
  fs::create_directories(tmp);
  write(user / "keep.txt", "the player's");
  // Points every place named here, data folder, temporary folder and home, into the test's own
  // folder, so the real ones of whoever runs the test stay out of it.
  const std::string env = "env TRAIN_RIDE_DATA_DIR=" + shell_quote(user.string()) +
                          " TMPDIR=" + shell_quote(tmp.string()) + " HOME=" + shell_quote(user.string()) +
                          " ";
  const fs::path dump = dir_ / "state.json";
  // Two launches are needed: had the first one's stores been kept, the second would no longer
  // count as a first launch.
  for (int launch = 0; launch < 2; ++launch) {
    const Result r = run({"--headless", "--frames", "5", "--dump-state", dump.string()}, env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The real content keeps in the preference store that it has been launched: each run is a first launch.
    EXPECT_NE(r.out.find("\n1回目0\n"), std::string::npos) << launch;
    EXPECT_EQ(nlohmann::json::parse(read(dump))["stores"]["preference"]["kidou"], 1) << launch;
  }
  std::vector<fs::path> in_user;
  // The walk is recursive and lists folders as well, so even an empty folder made by the run would
  // show up.
  for (const auto& e : fs::recursive_directory_iterator(user)) in_user.push_back(e.path());
  EXPECT_EQ(in_user, std::vector<fs::path>{user / "keep.txt"});
  EXPECT_TRUE(fs::is_empty(tmp));  // the run's own folder is gone

  // With --data-dir the stores are kept there between runs.
  const fs::path data = dir_ / "data";
  // The order matters: both runs use one data folder that starts out missing, so the first prints
  // the first-launch line and the second finds the stores of the first.
  for (const char* line : {"\n1回目0\n", "\n2回目以降1\n"}) {
    const Result r = run({"--headless", "--frames", "5", "--data-dir", data.string()}, env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
}

TEST_F(Runner, CheckReportsEveryProblem) {
  const Result good = run({"--check", "--content", good_.string()});
  EXPECT_EQ(good.exit_code, 0);
  EXPECT_EQ(good.out, "content ok: 2 scenes, 0 templates, 0 animation controllers, 0 clips, 0 images\n");

  const Result broken = run({"--check", "--content", broken_.string()});
  EXPECT_EQ(broken.exit_code, 1);
  // The whole output is compared, so the order counts too: Bad.json comes before Main.json, and
  // one broken file does not stop the check of the other.
  EXPECT_EQ(
      broken.out,
      "error: scenes/Bad.json: -: -: malformed JSON at line 2, column 14: syntax error while parsing value - "
      "unexpected end of input; expected '[', '{', or a literal\n"
      "error: scenes/Main.json: Car: sprite.image: no image named \"missing\"\n");

  // A headless run prints the same problems and plays on.
  const Result played = run(
      {"--headless", "--frames", "2", "--content", broken_.string(), "--data-dir", (dir_ / "data").string()});
  EXPECT_EQ(played.exit_code, 0) << played.err;
  EXPECT_EQ(played.out, broken.out);
}

TEST_F(Runner, BadInputFailsCleanly) {
  const std::string data = (dir_ / "data").string();
  write(dir_ / "bad_script.txt", "1 tap tag=x\n2 jump\n");
  const std::vector<std::string> headless = {"--headless", "--frames",  "5",           "--data-dir",
                                             data,         "--content", good_.string()};
  // Appends to a valid command line, so the added option alone causes the failure. A second
  // --content given this way must win over the first for the nowhere case to fail.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = headless;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  // Arguments, exit code and a part of the message on stderr. Code 2 goes with a bad command line
  // or script, code 1 with a content folder, scene or output file that cannot be used.
  const std::tuple<std::vector<std::string>, int, std::string> cases[] = {
      {{"--frobnicate"}, 2, "unknown option --frobnicate"},
      {{"--headless", "--frames", "many"}, 2, "--frames: \"many\" is not a whole number"},
      {{"--headless", "--frames"}, 2, "--frames needs a value"},
      {with({"--script", (dir_ / "none.txt").string()}), 2, "cannot read the script"},
      {with({"--script", (dir_ / "bad_script.txt").string()}), 2,
       "bad_script.txt: line 2: unknown action \"jump\""},
      {with({"--content", (dir_ / "nowhere").string()}), 1, "not a content folder"},
      {with({"--scene", "Nope"}), 1, "no scene named \"Nope\""},
      {with({"--dump-state", (dir_ / "no/such/dir/state.json").string()}), 1, "cannot write"},
      {with({"--events", (dir_ / "no/such/dir/events.jsonl").string()}), 1, "cannot write"},
      {with({"--ads", "often"}), 2, "--ads: expected fill, fail, no-fill, closed-early"},
      {with({"--consent", "maybe"}), 2, "--consent: expected not-required"},
      {with({"--size", "10x10"}), 2, "--size: \"10x10\" is not WxH"},
  };
  for (const auto& [args, code, message] : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.exit_code, code) << message << "\n" << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

TEST_F(Runner, WindowGameWithoutADisplaySaysHowToRunHeadless) {
  // Unsetting the display variables makes the result the same on a desktop and on a machine
  // without a screen. The exit code 3 is apart from the 1 and 2 of BadInputFailsCleanly.
  const Result r = run({"--data-dir", (dir_ / "data").string(), "--content", good_.string()},
                       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TRAIN_RIDE_NO_AUDIO=1 ");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_NE(r.err.find("--headless --frames"), std::string::npos) << r.err;
}

TEST_F(Runner, ScreenshotsAreWrittenForTheirFramesAndRepeatByteForByte) {
  const std::string data = (dir_ / "data").string();
  auto shoot = [&](const std::string& tag) {
    const fs::path early = dir_ / (tag + "_early.png"), last = dir_ / (tag + "_last.png");
    // Both shoots start without stores, so the pictures can differ only through the run itself.
    fs::remove_all(data);
    const Result r =
        run({"--headless", "--frames", "20", "--data-dir", data, "--content", good_.string(), "--screenshot",
             early.string(), "--screenshot-frame", "2", "--screenshot", last.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return std::make_pair(read(early), read(last));
  };
  const auto first = shoot("a");
  const auto second = shoot("b");
  // Missing files read as empty strings and would compare equal, so the early picture is first
  // shown to exist.
  EXPECT_FALSE(first.first.empty());
  // The PNG signature has the letters PNG in its second to fourth bytes, after a byte that is not
  // text.
  EXPECT_EQ(first.first.substr(1, 3), "PNG");
  EXPECT_EQ(first, second);
  // Frame 9 of a run of 5 would never come, so the command line is refused instead of silently
  // writing no picture.
  const Result bad = run({"--headless", "--frames", "5", "--screenshot", "x.png", "--screenshot-frame", "9"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.err.find("past --frames"), std::string::npos) << bad.err;
}

}  // namespace

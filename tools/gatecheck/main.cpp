// gate_check: how hard the parental gate is for a child and how easy for a parent, measured through the
// headless runner (the game itself, seeded, frame by frame).
//
//   gate_check [--runner PATH] [--seeds N] [--minutes M]
//
// A child: for each seed, M minutes of taps at random places on the screen, three a second, on the title
// (where START leads on to the ride) and on the ride, and on the ride once more where consent is required
// (the consent form waits behind the gate). Reported: the links opened and the consent forms shown.
// A parent: opens the privacy policy from the settings menu of each scene in each language, reads the gate's
// question from the state dump, types the sum on the pad and presses OK. Reported: the taps it took at the
// gate and whether the link opened.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kPixelsPerUnit = kHeight / 10.0;  // the 16:9 screen holds the 17.78 x 10 box exactly

struct Run {
  std::vector<json> events;
  json state;
};

// Runs the game headless with a script; reads back its events and, if asked, its state at the end.
std::optional<Run> run_game(const std::string& runner, const fs::path& dir, const std::string& args,
                            const std::string& script, bool dump) {
  const fs::path script_file = dir / "script.txt", events = dir / "events.jsonl", state = dir / "state.json";
  std::ofstream(script_file) << script;
  std::string command = runner + " --headless --size " + std::to_string(kWidth) + "x" +
                        std::to_string(kHeight) + " " + args + " --script " + script_file.string() +
                        " --events " + events.string();
  if (dump) command += " --dump-state " + state.string();
  command += " > " + (dir / "out.txt").string() + " 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::cerr << "gate_check: the run failed: " << command << '\n';
    return std::nullopt;
  }
  Run r;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) r.events.push_back(json::parse(line));
  if (dump) r.state = json::parse(std::ifstream(state));
  return r;
}

size_t count_events(const Run& r, const std::string& kind, const std::string& name = "") {
  size_t n = 0;
  for (const json& e : r.events)
    if (e["kind"] == kind && (name.empty() || e["name"] == name)) ++n;
  return n;
}

// A small seeded generator of its own, so that the taps are the same on every platform.
struct Taps {
  uint64_t state;
  explicit Taps(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<uint32_t>(state >> 16);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// A tap every 20 frames (three a second) at a random pixel, for `frames` frames.
std::string random_taps(uint64_t seed, int frames) {
  Taps taps(seed);
  std::ostringstream script;
  for (int frame = 20; frame < frames; frame += 20)
    script << frame << " tap px=" << taps.below(kWidth) << "," << taps.below(kHeight) << '\n';
  return script.str();
}

// --- The parent ---

int english_number(const std::string& words) {
  static const std::map<std::string, int> kWords = {
      {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
      {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},
      {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},
      {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
      {"thirty", 30},  {"forty", 40},     {"fifty", 50},    {"sixty", 60},    {"seventy", 70},
      {"eighty", 80},  {"ninety", 90}};
  int total = 0;
  std::stringstream parts(words);
  for (std::string part; std::getline(parts, part, '-');) {
    auto it = kWords.find(part);
    if (it == kWords.end()) return -1;
    total += it->second;
  }
  return total;
}

int japanese_number(const std::string& kanji) {
  static const std::vector<std::string> kDigits = {"零", "一", "二", "三", "四",
                                                   "五", "六", "七", "八", "九"};
  auto digit = [](const std::string& s) {
    for (size_t d = 0; d < kDigits.size(); ++d)
      if (s == kDigits[d]) return static_cast<int>(d);
    return -1;
  };
  const size_t ten = kanji.find("十");
  if (ten == std::string::npos) return digit(kanji);
  const std::string before = kanji.substr(0, ten), after = kanji.substr(ten + std::string("十").size());
  const int tens = before.empty() ? 1 : digit(before);
  const int ones = after.empty() ? 0 : digit(after);
  return tens < 0 || ones < 0 ? -1 : tens * 10 + ones;
}

// The sum the question asks for, as a reader works it out; -1 when it cannot be read.
int read_question(const std::string& question) {
  for (const auto& [lead, plus, end] :
       {std::tuple<std::string, std::string, std::string>{"What is ", " plus ", "?"},
        std::tuple<std::string, std::string, std::string>{"", " たす ", " は いくつ？"}}) {
    if (!question.starts_with(lead) || question.find(plus) == std::string::npos || !question.ends_with(end))
      continue;
    const std::string body = question.substr(lead.size(), question.size() - lead.size() - end.size());
    const size_t at = body.find(plus);
    const std::string a = body.substr(0, at), b = body.substr(at + plus.size());
    const bool english = !lead.empty();
    const int x = english ? english_number(a) : japanese_number(a);
    const int y = english ? english_number(b) : japanese_number(b);
    return x < 0 || y < 0 ? -1 : x + y;
  }
  return -1;
}

const json* live_object(const json& state, const std::string& name) {
  for (const json& o : state["objects"])
    if (o["name"] == name && o["shown"].get<bool>() &&
        o["path"].get<std::string>().find("parental_gate") != std::string::npos)
      return &o;
  return nullptr;
}

// The pixel at an object's place, as the camera shows it on the 16:9 screen.
std::string pixel_of(const json& o) {
  const double x = o["position"][0].get<double>(), y = o["position"][1].get<double>();
  return std::to_string(static_cast<int>(kWidth / 2 + x * kPixelsPerUnit)) + "," +
         std::to_string(static_cast<int>(kHeight / 2 + y * kPixelsPerUnit));
}

struct ParentResult {
  int gate_taps = -1;  // -1: the question could not be read
  size_t links = 0;
};

ParentResult parent(const std::string& runner, const fs::path& dir, const std::string& scene,
                    const std::string& lang, int seed) {
  const std::string menu = scene == "TitleScene" ? "SET_menu_Title" : "SET_menu";
  const std::string open = "10 tap class=" + menu + "\n30 tap name=PrivacyBtn\n";
  const std::string args = "--scene " + scene + " --lang " + lang + " --seed " + std::to_string(seed);
  ParentResult result;
  // First look at the gate.
  const auto look = run_game(runner, dir, args + " --frames 45", open, true);
  if (!look) return result;
  const json* question = live_object(look->state, "Question");
  if (!question || !question->contains("text") || !(*question)["text"].is_string()) return result;
  const int sum = read_question((*question)["text"].get<std::string>());
  if (sum < 10 || sum > 99) return result;
  // Then the same run again, typing the sum and pressing OK, one tap a third of a second apart.
  std::vector<std::string> keys = {"Key" + std::to_string(sum / 10), "Key" + std::to_string(sum % 10),
                                   "OkBtn"};
  std::string script = open;
  int frame = 45;
  for (const std::string& key : keys) {
    const json* o = live_object(look->state, key);
    if (!o) return result;
    script += std::to_string(frame) + " tap px=" + pixel_of(*o) + "\n";
    frame += 20;
  }
  const auto typed = run_game(runner, dir, args + " --frames " + std::to_string(frame + 30), script, false);
  if (!typed) return result;
  result.gate_taps = static_cast<int>(keys.size());
  result.links = count_events(*typed, "link");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::string runner = GATE_CHECK_RUNNER;
  int seeds = 20;
  double minutes = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--runner") {
      runner = value;
    } else if (flag == "--seeds") {
      seeds = std::atoi(value.c_str());
    } else if (flag == "--minutes") {
      minutes = std::atof(value.c_str());
    } else {
      std::cerr << "usage: gate_check [--runner PATH] [--seeds N] [--minutes M]\n";
      return 2;
    }
  }
  const fs::path dir = fs::temp_directory_path() / ("gate_check_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const int frames = static_cast<int>(minutes * 60 * 60);

  struct Where {
    const char* label;
    std::string args;
  };
  const Where places[] = {{"title", "--scene TitleScene"},
                          {"ride", "--scene MainScene"},
                          {"ride, consent required", "--scene MainScene --consent required"}};
  int failures = 0;
  std::cout << "child: " << seeds << " seeds x " << minutes << " min of random taps, 3 a second\n";
  for (const Where& w : places) {
    size_t links = 0, forms = 0, scenes = 0;
    std::string per_seed;
    for (int seed = 1; seed <= seeds; ++seed) {
      const auto r = run_game(
          runner, dir, w.args + " --seed " + std::to_string(seed) + " --frames " + std::to_string(frames),
          random_taps(static_cast<uint64_t>(seed), frames), false);
      if (!r) return 1;
      const size_t l = count_events(*r, "link");
      links += l;
      forms += count_events(*r, "consent", "consent.form.show");
      scenes += count_events(*r, "scene");
      per_seed += (seed > 1 ? " " : "") + std::to_string(l);
    }
    std::cout << "  " << w.label << ": links opened per seed [" << per_seed << "], total " << links
              << "; consent forms shown " << forms << "; scene loads " << scenes << '\n';
    failures += links + forms > 0;
  }
  std::cout << "parent: reads the question, types the sum, presses OK\n";
  for (const char* scene : {"TitleScene", "MainScene"})
    for (const char* lang : {"en", "ja"})
      for (int seed = 1; seed <= 5; ++seed) {
        const ParentResult p = parent(runner, dir, scene, lang, seed);
        std::cout << "  " << scene << " " << lang << " seed " << seed << ": "
                  << (p.gate_taps < 0 ? std::string("could not read the gate")
                                      : std::to_string(p.gate_taps) + " taps at the gate, " +
                                            std::to_string(p.links) + " link opened")
                  << '\n';
        failures += p.gate_taps < 0 || p.gate_taps > 3 || p.links != 1;
      }
  fs::remove_all(dir);
  std::cout << (failures ? "FAILED" : "ok") << '\n';
  return failures ? 1 : 0;
}

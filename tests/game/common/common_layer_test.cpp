// The shared helpers' headers sit below the subsystems: they include the engine, each other and the standard
// library only, so that a change to a subsystem's class rebuilds only the files that include its header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The quoted includes of a header's text that reach above the shared helpers (game/ outside game/common/,
// or app/).
std::vector<std::string> includes_above_common(const std::string& text) {
  static const std::regex quoted_include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, quoted_include)) continue;
    const std::string path = m[1];
    const bool below = path.rfind("engine/", 0) == 0 || path.rfind("game/common/", 0) == 0;
    if (!below) out.push_back(path);
  }
  return out;
}

TEST(CommonLayer, TheCheckTellsIncludesAboveTheSharedHelpers) {
  struct Case {
    const char* text;
    std::vector<std::string> above;
  };
  const Case cases[] = {
      {"#pragma once\n#include <string>\n#include \"engine/core/world.h\"\n#include "
       "\"game/common/language.h\"\n",
       {}},
      {"#include \"game/hearts/heart_controller_Script.h\"\n  #  include \"app/options.h\"\n",
       {"game/hearts/heart_controller_Script.h", "app/options.h"}},
      {"// #include is named in a comment only\nclass heart_controller_Script;\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(includes_above_common(c.text), c.above) << c.text;
}

TEST(CommonLayer, SharedHeadersIncludeNoSubsystem) {
  const fs::path common = fs::path(TRAIN_RIDE_SOURCE_DIR) / "game" / "common";
  int headers = 0;
  for (const auto& entry : fs::directory_iterator(common)) {
    if (entry.path().extension() != ".h") continue;
    ++headers;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(includes_above_common(text.str()), std::vector<std::string>{}) << entry.path();
  }
  EXPECT_GE(headers, 1) << common;
}

}  // namespace

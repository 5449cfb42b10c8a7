// The UFO keeps to open sky: a finger on most points of its drawn saucer reaches it (it explodes) rather
// than a control drawn over it, at every moment of its visit and at every screen shape. Each touch is a
// headless run of its own, tapping by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"
#include "tests/support/run_binary.h"

namespace ufo_taps_test {

namespace fs = std::filesystem;
using nlohmann::json;

// The first UFO comes 100 s into the ride and stays 8 s.
const int kMoments[] = {6010, 6100, 6200, 6300, 6400, 6470};
// The saucer's picture (items/ufo: 180 x 116 pixels at 100 to a unit), centred on the object.
constexpr float kArtWidth = 1.8f, kArtHeight = 1.16f;
constexpr int kColumns = 4, kRows = 3;

struct Shape {
  int width, height;
};

std::string run_ride(const fs::path& dir, const Shape& shape, int frames, const std::string& script,
                     const std::string& output_flag, const fs::path& output) {
  fs::create_directories(dir);
  const fs::path script_file = dir / "script.txt";
  std::ofstream(script_file) << "5 tap name=CloseBtn\n" << script;
  const auto r =
      testing_support::run_binary(TRAIN_RIDE_BINARY,
                                  {"--headless", "--scene", "MainScene", "--lang", "en", "--seed", "3",
                                   "--today", "2027-01-03", "--frames", std::to_string(frames), "--size",
                                   std::to_string(shape.width) + "x" + std::to_string(shape.height),
                                   "--script", script_file.string(), output_flag, output.string()},
                                  dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::ifstream in(output);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(UfoTaps, MostOfItsDrawnSaucerAnswersATapOverItsWholeVisit) {
  test::TempDir scratch;
  int job = 0;
  for (const Shape& shape : {Shape{1024, 768}, Shape{1280, 720}, Shape{2520, 1080}, Shape{1080, 1920}}) {
    const float ppu = std::min(shape.height / 10.0f, shape.width * 9.0f / 160.0f);
    for (const int moment : kMoments) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " frame " +
                   std::to_string(moment));
      const fs::path where = scratch.path() / std::to_string(job++);
      const json state = json::parse(run_ride(where, shape, moment - 1, "", "--dump-state", where / "state"));
      const json* ufo = nullptr;
      for (const json& o : state["objects"])
        if (o["tag"] == "ufo") ufo = &o;
      ASSERT_NE(ufo, nullptr);
      const float cx = (*ufo)["position"][0].get<float>() * ppu + shape.width / 2.0f;
      const float cy = (*ufo)["position"][1].get<float>() * ppu + shape.height / 2.0f;
      // A grid over the drawn box, each point a run of its own, a few at a time.
      std::vector<std::future<bool>> answers;
      for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j) {
          const float x = cx + ((i + 0.5f) / kColumns - 0.5f) * kArtWidth * ppu;
          const float y = cy + ((j + 0.5f) / kRows - 0.5f) * kArtHeight * ppu;
          const fs::path dir = scratch.path() / std::to_string(job++);
          const std::string tap = std::to_string(moment) + " tap px=" + std::to_string(static_cast<int>(x)) +
                                  "," + std::to_string(static_cast<int>(y)) + "\n";
          answers.push_back(std::async(std::launch::async, [=] {
            const std::string events = run_ride(dir, shape, moment + 2, tap, "--events", dir / "events");
            return events.find("\"name\": \"ufo_bakuha\"") != std::string::npos;
          }));
        }
      int answered = 0;
      for (auto& a : answers) answered += a.get();
      EXPECT_GE(answered * 4, kColumns * kRows * 3) << answered << " of " << kColumns * kRows;
    }
  }
}

}  // namespace ufo_taps_test

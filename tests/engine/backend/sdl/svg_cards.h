#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/media/image.h"

namespace eng {

// A fixture for renderer tests: small SVG pictures written into a folder of the test's own (10 pixels per
// unit), and the render options that draw them.
class SvgCards : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("train_ride_" + std::string(test->test_suite_name()) +
                                                     "_" + std::to_string(getpid()) + "_" + test->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void add(const std::string& name, int w, int h, const std::string& body) {
    std::ofstream(dir_ / (name + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "' viewBox='0 0 "
        << w << " " << h << "'>" << body << "</svg>";
    images_[name] = Image{name, name + ".svg", w / 10.0f, h / 10.0f};
  }
  RenderOptions options(int tile, bool skip) const {
    RenderOptions o;
    o.content_dir = dir_;
    o.tile = tile;
    o.workers = 1;
    o.skip_hidden = skip;
    return o;
  }

  std::filesystem::path dir_;
  std::map<std::string, Image> images_;
};

}  // namespace eng

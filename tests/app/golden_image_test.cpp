// The scenes as the software renderer draws them at a fixed seed, date and frame (the ride at 16:9, every
// scene at 4:3 and 21:9), compared with the pictures kept beside this test. Regenerate them (after a
// deliberate change of art, layout or content, such as new objects in a scene) with
//   TRAIN_RIDE_UPDATE_GOLDEN=1 build/tests/test_app --gtest_filter='GoldenImage*'
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/game_content.h"
#include "engine/backend/sdl/png_renderer.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/services/desktop_ads.h"
#include "engine/system/scripted_system.h"
#include "tests/support/rgba_picture.h"

namespace {

namespace fs = std::filesystem;

using Picture = test::RgbaPicture;

Picture load_picture(const fs::path& file) {
  return test::load_rgba(file);
}

// Share of pixels whose colour differs by more than `tolerance` in some channel.
double differing_share(const Picture& a, const Picture& b, int tolerance) {
  size_t differing = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
        ++differing;
        break;
      }
  return static_cast<double>(differing) / (a.rgba.size() / 4);
}

fs::path render_ride(const fs::path& dir, const std::string& lang) {
  const fs::path shot = dir / ("ride_" + lang + ".png"), script = dir / "script.txt";
  std::ofstream(script) << "10 tap name=CloseBtn\n";  // the first start's daily popup
  const std::string command =
      std::string(TRAIN_RIDE_BINARY) +
      " --headless --frames 240 --seed 3 --scene MainScene --today 2026-12-23 --lang " + lang +
      " --data-dir " + (dir / ("data_" + lang)).string() + " --script " + script.string() + " --screenshot " +
      shot.string() + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return shot;
}

TEST(GoldenImage, RideSceneLooksAsKept) {
  const fs::path dir = fs::temp_directory_path() / ("train-ride-golden-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string lang : {"ja", "en"}) {
    const fs::path golden = fs::path(TRAIN_RIDE_SOURCE_DIR) / "tests/app/golden" / ("ride_" + lang + ".png");
    const fs::path shot = render_ride(dir, lang);
    if (std::getenv("TRAIN_RIDE_UPDATE_GOLDEN"))
      fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    const Picture now = load_picture(shot), kept = load_picture(golden);
    ASSERT_EQ(now.width, 1280) << lang;
    ASSERT_EQ(now.height, 720) << lang;
    ASSERT_EQ(kept.width, now.width) << golden;
    ASSERT_EQ(kept.height, now.height) << golden;
    // Small differences in font or rasteriser versions are allowed; a moved or missing picture is not.
    EXPECT_LT(differing_share(now, kept, 24), 0.005) << lang;
  }
  fs::remove_all(dir);
}

// Each scene at 4:3 (a tablet), 16:9 and 21:9 (a long phone) in both languages: the controls anchored to
// their edges, the landscape covering the screen, the texts in their boxes.
TEST(GoldenImage, EverySceneOnEveryShapeInBothLanguages) {
  struct Shot {
    std::string name;
    const char* scene;
    const char* lang;
    const char* size;
    int frames;
    const char* extra;  // the intro waits for its notice button on iOS; the ride's first popup is closed
  };
  std::vector<Shot> shots;
  for (const char* lang : {"ja", "en"})
    for (const auto& [shape, size] :
         {std::pair{"4x3", "1024x768"}, {"16x9", "1280x720"}, {"21x9", "1680x720"}}) {
      const std::string tail = std::string("_") + lang + "_" + shape + ".png";
      shots.push_back({"intro" + tail, "IntroScene", lang, size, 30, "--platform ios"});
      shots.push_back({"title" + tail, "TitleScene", lang, size, 60, ""});
      // The ride at 16:9 is kept as ride_ja.png and ride_en.png above.
      if (std::string(shape) != "16x9") shots.push_back({"ride" + tail, "MainScene", lang, size, 240, ""});
    }
  const fs::path dir = fs::temp_directory_path() / ("train-ride-shapes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const Shot& s : shots) {
    const fs::path shot = dir / s.name, script = dir / "script.txt";
    std::ofstream(script) << "10 tap name=CloseBtn\n";
    const std::string command = std::string(TRAIN_RIDE_BINARY) + " --headless --frames " +
                                std::to_string(s.frames) + " --seed 3 --scene " + s.scene +
                                " --today 2026-12-23 --lang " + s.lang + " --size " + s.size + " " + s.extra +
                                " --data-dir " + (dir / s.name).string() + "_data --script " +
                                script.string() + " --screenshot " + shot.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path golden = fs::path(TRAIN_RIDE_SOURCE_DIR) / "tests/app/golden" / s.name;
    if (std::getenv("TRAIN_RIDE_UPDATE_GOLDEN"))
      fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    const Picture now = load_picture(shot), kept = load_picture(golden);
    ASSERT_EQ(std::to_string(now.width) + "x" + std::to_string(now.height), s.size) << s.name;
    ASSERT_EQ(kept.width, now.width) << golden;
    ASSERT_EQ(kept.height, now.height) << golden;
    EXPECT_LT(differing_share(now, kept, 24), 0.005) << s.name;
  }
  fs::remove_all(dir);
}

struct AdOwner : eng::Behaviour {};

// Compares a shot with the picture kept under tests/app/golden (or replaces it, when asked to).
void expect_as_kept(const fs::path& shot, const std::string& name) {
  const fs::path golden = fs::path(TRAIN_RIDE_SOURCE_DIR) / "tests/app/golden" / name;
  if (std::getenv("TRAIN_RIDE_UPDATE_GOLDEN"))
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
  const Picture now = load_picture(shot), kept = load_picture(golden);
  ASSERT_EQ(now.width, 1280) << name;
  ASSERT_EQ(kept.width, now.width) << golden;
  ASSERT_EQ(kept.height, now.height) << golden;
  EXPECT_LT(differing_share(now, kept, 24), 0.005) << name;
}

// The desktop's house banner in the bottom strip, then the little break over it (a second into its
// countdown), drawn from the shipped content's templates and art.
TEST(GoldenImage, HouseBannerAndBreakCardLookAsKept) {
  const fs::path dir = fs::temp_directory_path() / ("train-ride-ads-golden-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  eng::Content content;
  ASSERT_TRUE(content.load(TRAIN_RIDE_SOURCE_DIR "/content"));
  eng::ScriptedSystem system;
  system.set_language("Japanese");
  eng::DesktopAds ads;
  {
    eng::World world;
    world.services().system = &system;
    world.services().ads = &ads;
    world.input().set_screen_size(1280, 720);
    world.system<eng::DesktopScreen>().attach(&ads, nullptr, app::desktop_looks(content));
    eng::Behaviour& owner = world.create_object("owner").add<AdOwner>();
    auto run_seconds = [&](double seconds) {
      const double until = world.time() + seconds;
      while (world.time() < until - 1e-9) world.step();
    };

    auto banner = ads.create_banner_view(owner, "unit-b", ads.full_width_adaptive_banner_size(),
                                         eng::AdPosition::Bottom);
    banner->load({});
    std::shared_ptr<eng::RewardedAd> ad;
    ads.load_rewarded(owner, "unit-r", {}, [&](auto loaded, auto) { ad = loaded; });
    run_seconds(eng::DesktopAds::kLoadSeconds + 0.1);
    ASSERT_TRUE(ad);

    eng::RenderOptions render;
    render.content_dir = TRAIN_RIDE_SOURCE_DIR "/content";
    eng::PngRenderer camera(1280, 720, world.log(), render);
    std::string error;
    ASSERT_TRUE(camera.render(world, dir / "ads_banner.png", &error)) << error;
    ad->show([](const eng::Reward&) {});
    run_seconds(1);
    ASSERT_TRUE(camera.render(world, dir / "ads_break_ja.png", &error)) << error;
  }
  expect_as_kept(dir / "ads_banner.png", "ads_banner.png");
  expect_as_kept(dir / "ads_break_ja.png", "ads_break_ja.png");
  fs::remove_all(dir);
}

}  // namespace

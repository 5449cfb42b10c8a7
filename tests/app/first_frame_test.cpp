// The first start's first frame: the loading panel covers the whole screen, so only its own tiles are
// rasterised; what lies under it is drawn once the title shows, to the byte the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "tests/support/fake_device.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1280, kHeight = 720;

// A software frame buffer drawn by its own SdlRenderer.
class Frame {
 public:
  Frame(eng::Log& log, bool skip_hidden) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    eng::RenderOptions options;
    options.content_dir = fs::path(TRAIN_RIDE_SOURCE_DIR) / "content";
    options.skip_hidden = skip_hidden;
    drawer_ = std::make_unique<eng::SdlRenderer>(renderer_, log, options);
  }
  ~Frame() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  const eng::SdlRenderer::FrameStats& draw(const eng::World& world) {
    drawer_->draw(world, kWidth, kHeight);
    SDL_RenderFlush(renderer_);
    return drawer_->last_frame();
  }
  std::string bytes() const {
    return {static_cast<const char*>(surface_->pixels), static_cast<size_t>(surface_->pitch * surface_->h)};
  }
  const eng::ImageTextures& images() const { return drawer_->images(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlRenderer> drawer_;
};

TEST(FirstFrame, TheLoadingPanelLeavesOnlyItselfToRasteriseAndTheTitleIsDrawnInFull) {
  eng::Content content;
  ASSERT_TRUE(content.load(fs::path(TRAIN_RIDE_SOURCE_DIR) / "content"));
  testing_support::FakeDevice device;
  eng::World world;
  world.log().set_capture(false);
  device.attach(world);
  world.input().set_screen_size(kWidth, kHeight);
  content.attach(world);
  world.load_scene("IntroScene");
  Frame skipping(world.log(), true), all(world.log(), false);

  world.step();
  const eng::SdlRenderer::FrameStats first = skipping.draw(world);
  all.draw(world);
  ASSERT_TRUE(skipping.bytes() == all.bytes());  // every byte, alpha too
  // The landscape, the notice and its button lie under the panel: most tiles of the frame.
  EXPECT_GT(first.tiles_covered, first.tiles_drawn);
  EXPECT_EQ(first.tiles_late, first.tiles_drawn);  // it waited for the panel's tiles alone

  // The title comes in place of the intro: everything it shows is drawn.
  for (int frame = 2; frame <= 90; ++frame) {
    world.step();
    if (frame % 8 != 0) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    skipping.draw(world);
    all.draw(world);
    ASSERT_TRUE(skipping.bytes() == all.bytes());
  }
  EXPECT_EQ(world.scene_name(), "TitleScene");
  // What the pictures said would be opaque was, every time.
  EXPECT_EQ(skipping.images().sure_misses(), 0u);
}

}  // namespace

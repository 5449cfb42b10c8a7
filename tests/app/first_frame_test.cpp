// The first start's first frame: the loading panel covers the whole screen, so only its own tiles are
// rasterised; what lies under it is drawn once the title shows, to the byte the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "tests/app/shipped_content.h"

namespace {

TEST(FirstFrame, TheLoadingPanelLeavesOnlyItselfToRasteriseAndTheTitleIsDrawnInFull) {
  ShippedWorld shipped;
  ASSERT_TRUE(shipped.open("IntroScene"));
  eng::World& world = shipped.world;
  eng::SoftFrame skipping(world.log(), shipped_render_options(true), kRideScreen),
      all(world.log(), shipped_render_options(false), kRideScreen);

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

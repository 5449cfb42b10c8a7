// The ride with how-to popups stacked by taps on its permanent how-to button: each popup hides the ones
// under it and most of the ride, and what they hide is left out of the frame, to the byte the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "tests/app/shipped_content.h"

namespace {

TEST(HiddenPopups, StackedHowToPopupsHideWhatIsUnderThemAndThePictureStaysTheSame) {
  ShippedWorld shipped;
  ASSERT_TRUE(shipped.open("MainScene"));
  eng::World& world = shipped.world;
  eng::SoftFrame skipping(world.log(), shipped_render_options(true), kRideScreen),
      all(world.log(), shipped_render_options(false), kRideScreen);

  // The first start's daily popup closed, then the how-to button tapped every 10 frames. The frames are
  // compared while popups swell in (stretched) and once they have settled.
  size_t covered_settled = 0, popups = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    if (frame == 10)
      if (eng::Object* close = world.find("CloseBtn")) world.queue_tap(*close);
    if (frame >= 20 && frame <= 120 && frame % 10 == 0) {
      eng::Behaviour* button = world.find_behaviour("howtoBtnScript");
      ASSERT_NE(button, nullptr);
      world.queue_tap(button->object());
    }
    world.step();
    if (frame % 25 != 3 && frame != 300) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    const eng::SdlRenderer::FrameStats shown = skipping.draw(world);
    const eng::SdlRenderer::FrameStats drawn = all.draw(world);
    ASSERT_TRUE(skipping.bytes() == all.bytes());  // every byte, alpha too
    EXPECT_EQ(drawn.sprites_covered + drawn.labels_covered + drawn.copies_covered, 0u);
    EXPECT_EQ(shown.sprites_drawn + shown.sprites_covered, drawn.sprites_drawn);
    if (frame == 300) covered_settled = shown.sprites_covered + shown.labels_covered;
  }
  for (const eng::Object* o : world.objects())
    if (o->live() && o->tag() == "howto") ++popups;
  EXPECT_EQ(popups, 11u);
  // Under the top popup lie ten more, each with a close button, three pictures and five texts, all hidden
  // wholly but for the close buttons' edge.
  EXPECT_GE(covered_settled, 10u * 8);
}

}  // namespace

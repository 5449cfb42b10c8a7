// What opaque pictures hide is left out, and the frame's pixels stay the same to the byte.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "tests/engine/backend/sdl/svg_cards.h"
#include "tests/support/soft_frame.h"

namespace eng {
namespace {

class HiddenCopies : public SvgCards {
 protected:
  void SetUp() override {
    SvgCards::SetUp();
    // A panel like a popup's: a soft shadow, a rounded opaque card with an edge that fades out.
    add("panel", 80, 50,
        "<rect x='3' y='4' width='76' height='45' rx='6' fill='#000000' fill-opacity='0.35'/>"
        "<rect x='1' y='1' width='76' height='45' rx='6' fill='#5cc8f0'/>"
        "<rect x='5' y='5' width='68' height='37' rx='2' fill='#ffffff'/>");
    add("dot", 10, 10, "<circle cx='5' cy='5' r='4.5' fill='#e63946' fill-opacity='0.8'/>");
    add("field", 200, 100,
        "<rect width='200' height='100' fill='#7cc576'/><circle cx='60' cy='40' r='30' fill='#ffe066'/>");
  }
  Object& sprite(const std::string& image, Vec3 at, float alpha = 1) {
    Object& o = world_.create_object(image);
    o.set_local_position(at);
    Sprite& s = o.add_sprite();
    s.image = &images_.at(image);
    s.color.a = alpha;
    return o;
  }
  World world_;
};

TEST_F(HiddenCopies, WhatOpaquePicturesHideIsLeftOutAndThePixelsStayTheSame) {
  sprite("field", {0, 0, 9});
  for (float x : {-3.0f, -1.0f, 1.0f}) sprite("dot", {x, 0, 5});  // under the cards' white middle
  sprite("dot", {6, 0, 5});                                       // under the faded card only
  sprite("panel", {-1, 0, 3});                                    // three cards stacked, as popups
  sprite("panel", {-1, 0, 2});
  sprite("panel", {-1.3f, 0.2f, 1});  // a little aside: the one under it shows at its edges
  sprite("panel", {6, 0, 0.5f}, 0.5f);
  sprite("panel", {6, -3, 0.2f}).set_local_rotation({0, 0, 30});  // turned: hides nothing

  struct Case {
    const char* name;
    int tile;
    Vec3 scale;      // of the cards
    size_t covered;  // at least
  };
  // Pixel for pixel, the three dots are hidden by the cards, in small tiles too. Stretched, only tiles
  // wholly opaque hide anything.
  const Case cases[] = {{"one tile", 256, {1, 1, 1}, 3},
                        {"tiles of 16", 16, {1, 1, 1}, 3},
                        {"stretched", 16, {1.37f, 1.21f, 1}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Object* o : world_.objects())
      if (o->name() == "panel") o->set_local_scale(c.scale);
    SoftFrame skipping(world_.log(), options(c.tile, true)), all(world_.log(), options(c.tile, false));
    const SdlRenderer::FrameStats shown = skipping.draw(world_);
    const SdlRenderer::FrameStats drawn = all.draw(world_);
    EXPECT_TRUE(skipping.bytes() == all.bytes());  // every byte, alpha too
    EXPECT_GE(shown.sprites_covered, c.covered);
    EXPECT_EQ(drawn.sprites_covered, 0u);
    EXPECT_EQ(drawn.copies_covered, 0u);
    EXPECT_EQ(shown.sprites_drawn + shown.sprites_covered, drawn.sprites_drawn);
    EXPECT_LE(shown.copies_covered, drawn.copies);
    if (c.covered > 0) {
      EXPECT_GT(shown.copies_clipped, 0u);  // the cards under others are drawn only where they show
    }
  }
}

TEST_F(HiddenCopies, FadedTurnedAndMirroredPicturesHideNothing) {
  sprite("dot", {0, 0, 5});
  struct Case {
    const char* name;
    float alpha, turn;
    Vec3 scale;
  };
  const Case cases[] = {
      {"faded", 0.5f, 0, {1, 1, 1}}, {"turned", 1, 15, {1, 1, 1}}, {"mirrored", 1, 0, {-1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& card = sprite("panel", {0, 0, 1}, c.alpha);
    card.set_local_rotation({0, 0, c.turn});
    card.set_local_scale(c.scale);
    SoftFrame skipping(world_.log(), options(256, true)), all(world_.log(), options(256, false));
    const SdlRenderer::FrameStats shown = skipping.draw(world_);
    all.draw(world_);
    EXPECT_TRUE(skipping.bytes() == all.bytes());  // every byte, alpha too
    EXPECT_EQ(shown.sprites_covered, 0u);
    EXPECT_EQ(shown.copies_covered, 0u);
    card.set_shown(false);
  }
}

// A view opaque pictures paint all over is not cleared first; one they leave a strip of is. Either way the
// frame is byte for byte the one drawn with everything, whatever the last frame left in the buffer.
TEST_F(HiddenCopies, AViewPaintedOpaqueAllOverIsNotClearedFirst) {
  Object& field = sprite("field", {0, 0, 9});  // exactly the 200 x 100 view
  sprite("dot", {2, 1, 5});
  struct Case {
    const char* name;
    Vec3 at;
    bool cleared;
  };
  const Case cases[] = {{"covering the view", {0, 0, 9}, false},
                        {"a pixel short on the left", {0.1f, 0, 9}, true},
                        {"a pixel short at the top", {0, -0.1f, 9}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.set_local_position(c.at);
    SoftFrame skipping(world_.log(), options(64, true)), all(world_.log(), options(64, false));
    skipping.fill(0xff00ff00u);
    const SdlRenderer::FrameStats shown = skipping.draw(world_);
    const SdlRenderer::FrameStats drawn = all.draw(world_);
    EXPECT_EQ(shown.cleared, c.cleared);
    EXPECT_TRUE(drawn.cleared);
    EXPECT_TRUE(skipping.bytes() == all.bytes());
  }
}

}  // namespace
}  // namespace eng

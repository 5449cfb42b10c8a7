// Tiles wholly under an opaque picture drawn above them are not rasterised while it covers them, and are
// drawn as ever once it no longer does; the pixels stay the same to the byte.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

class CoveredTiles : public SvgCards {
 protected:
  void SetUp() override {
    SvgCards::SetUp();
    add("field", 200, 100,
        "<rect width='200' height='100' fill='#7cc576'/><circle cx='60' cy='40' r='30' fill='#ffe066'/>");
    add("stripes", 60, 40,
        "<rect x='2' y='2' width='56' height='12' rx='3' fill='#e63946'/>"
        "<rect x='2' y='16' width='56' height='12' rx='3' fill='#457b9d' fill-opacity='0.7'/>"
        "<circle cx='30' cy='34' r='5' fill='#1d3557'/>");
  }
  Object& sprite(World& world, const std::string& image, Vec3 at) {
    Object& o = world.create_object(image);
    o.set_local_position(at);
    o.add_sprite().image = &images_.at(image);
    return o;
  }
};

// A card of two plain opaque rectangles meeting within a pixel, a faint ring drawn over them: what lies
// under it is known to be hidden before anything is rasterised.
constexpr const char* kCard =
    "<rect x='0' y='0' width='120' height='40.5' fill='#fafafa'/>"
    "<rect x='0' y='40' width='120' height='40' fill='#f0f0f0'/>"
    "<circle cx='60' cy='40' r='30' fill='none' stroke='#000000' stroke-opacity='0.2'/>";

TEST_F(CoveredTiles, TilesUnderAnOpaqueCardAreRasterisedOnlyOnceTheyShow) {
  struct Case {
    const char* name;
    const char* card;  // the card's body
    int tile;
    Vec3 scale;     // of the card
    float alpha;    // of the card
    size_t hidden;  // tiles left hidden in the first frame, at least (0: none at all)
  };
  const std::string faded_group = std::string("<g opacity='0.5'>") + kCard + "</g>";
  // The stripes (4 x 3 tiles of 16) lie wholly under the card, and so does the field's middle. Stretched,
  // only the card's tiles wholly opaque hide; a faded card, or one in a faded group, hides nothing.
  const Case cases[] = {{"tiles of 16", kCard, 16, {1, 1, 1}, 1, 12 + 20},
                        {"one tile", kCard, 256, {1, 1, 1}, 1, 1},
                        {"stretched", kCard, 16, {1.37f, 1.21f, 1}, 1, 12},
                        {"faded", kCard, 16, {1, 1, 1}, 0.5f, 0},
                        {"in a faded group", faded_group.c_str(), 16, {1, 1, 1}, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    add("card", 120, 80, c.card);
    sprite(world, "field", {0, 0, 9});
    sprite(world, "stripes", {0.5f, 0, 5});
    Object& card = sprite(world, "card", {0, 0, 1});
    card.set_local_scale(c.scale);
    card.sprite()->color.a = c.alpha;
    SoftFrame skipping(world.log(), options(c.tile, true), {}, true),
        all(world.log(), options(c.tile, false), {}, true);

    // Covered: the hidden tiles are neither rasterised nor asked for ahead.
    SdlRenderer::FrameStats shown = skipping.draw(world);
    EXPECT_TRUE(all.draw(world).tiles_covered == 0);
    EXPECT_TRUE(skipping.bytes() == all.bytes());  // every byte, alpha too
    if (c.hidden == 0) {
      EXPECT_EQ(shown.tiles_covered, 0u);
    }
    EXPECT_GE(shown.tiles_covered, c.hidden);
    EXPECT_EQ(skipping.images().rasterised() + shown.tiles_covered, all.images().rasterised());

    // Uncovered: asked for and waited for, as any picture that shows.
    card.set_shown(false);
    shown = skipping.draw(world);
    all.draw(world);
    EXPECT_TRUE(skipping.bytes() == all.bytes());
    EXPECT_EQ(shown.tiles_covered, 0u);
    EXPECT_EQ(skipping.images().rasterised(), all.images().rasterised());

    // Covered again: what was rasterised is kept, nothing is rasterised anew.
    card.set_shown(true);
    const size_t before = skipping.images().rasterised();
    shown = skipping.draw(world);
    all.draw(world);
    EXPECT_TRUE(skipping.bytes() == all.bytes());
    EXPECT_GE(shown.tiles_covered, c.hidden);
    EXPECT_EQ(skipping.images().rasterised(), before);
    EXPECT_EQ(skipping.images().sure_misses(), 0u);
  }
}

TEST_F(CoveredTiles, ACardLessOpaqueThanItsPictureSaidStillShowsWhatIsUnder) {
  // Written twice, the height is read as the rasteriser reads it only when the last one counts: then the
  // rectangle paints nothing, and the stripes under it show after all.
  add("card", 120, 80, "<rect x='0' y='0' width='120' height='80' height='0' fill='#fafafa'/>");
  World world;
  sprite(world, "field", {0, 0, 9});
  sprite(world, "stripes", {0.5f, 0, 5});
  sprite(world, "card", {0, 0, 1});
  SoftFrame skipping(world.log(), options(16, true), {}, true),
      all(world.log(), options(16, false), {}, true);
  skipping.draw(world);
  all.draw(world);
  EXPECT_TRUE(skipping.bytes() == all.bytes());
  EXPECT_GT(skipping.images().sure_misses(), 0u);
  EXPECT_EQ(skipping.images().rasterised(), all.images().rasterised());
}

}  // namespace
}  // namespace eng

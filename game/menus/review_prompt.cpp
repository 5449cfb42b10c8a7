/*
 * Creates the review prompt and takes its stars away again. The tags on the created objects are
 * the only record of an open prompt, so opening and clearing both depend on them.
 */
#include "game/menus/review_prompt.h"

#include "engine/core/world.h"
#include "game/common/language.h"
#include "game/common/partners.h"

bool review_prompt_open(eng::World& world) {
  return world.find_with_tag("review") != nullptr;
}

bool ReviewPromptOpener::open_prompt() {
  if (review_prompt_open(world())) return false;
  canvas = find_canvas(world());
  instantiate_in_language(world(), review_j, review_e, canvas.get());
  for (const eng::Prefab* star : {hoshi_01, hoshi_02, hoshi_03, hoshi_04, hoshi_05})
    if (star) world().instantiate_under(*star, canvas.get(), true);
  return true;
}

// One object is removed per tag, which is enough as long as open_prompt lets only one prompt exist
// at a time.
void clear_review_stars(eng::World& world) {
  for (const char* tag : {"hoshi_1", "hoshi_2", "hoshi_3", "hoshi_4", "hoshi_5", "hoshi_01", "hoshi_02",
                          "hoshi_03", "hoshi_04", "hoshi_05"})
    world.destroy(world.find_with_tag(tag));
}

void log_prompt_language(eng::World& world) {
  world.log().info(is_japanese(world) ? "日本語:" : "日本語以外");
}

/*
 * Picks one template of a language pair by the scene's language flag and creates it. The flag is
 * looked up again on each call, so the choice follows its state at that moment.
 */
#include "game/common/language.h"

#include "engine/core/prefab.h"
#include "game/launch/LocalizationController.h"

bool is_japanese(eng::World& world, const eng::Partner<LocalizationController>& flag) {
  const LocalizationController* f = find_partner(world, flag);
  return f && f->IsJapanese();
}

eng::Object* instantiate_in_language(eng::World& world, const eng::Prefab* japanese,
                                     const eng::Prefab* english, eng::Object* canvas,
                                     const eng::Partner<LocalizationController>& flag) {
  const eng::Prefab* chosen = in_language(world, japanese, english, flag);
  return chosen ? &world.instantiate_under(*chosen, canvas, true) : nullptr;
}

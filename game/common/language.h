#pragma once

#include "engine/core/world.h"
#include "game/common/partners.h"

namespace eng {
struct Prefab;
}

// The language pair: most texts and popups come as a `_j` and an `_e` template (or image), and the
// scene's language flag picks one. Callers ask when they start or when they act, never on creation.

// True when the flag on `flag`'s object says Japanese; English when there is no flag.
bool is_japanese(eng::World& world, const eng::Partner<LocalizationController>& flag = kLanguageFlag);

// The Japanese or the English one of a pair.
template <class V>
V in_language(eng::World& world, V japanese, V english,
              const eng::Partner<LocalizationController>& flag = kLanguageFlag) {
  return is_japanese(world, flag) ? japanese : english;
}

// Creates the template of the player's language under `canvas`, keeping the template's own local placement
// (at the scene root without a canvas). Null when that template is not set.
eng::Object* instantiate_in_language(eng::World& world, const eng::Prefab* japanese,
                                     const eng::Prefab* english, eng::Object* canvas,
                                     const eng::Partner<LocalizationController>& flag = kLanguageFlag);

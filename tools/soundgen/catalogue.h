#pragma once

// Every clip the game plays, with the recipe that makes it and what it is for.

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct ClipRecipe {
  std::string name;     // the clip name: content/sounds/<name>.wav
  std::string sound;    // what it sounds like
  std::string used_by;  // who plays it
  bool loop = false;    // joins seamlessly end to start
  double loudness = 1;  // relative to the common level; background beds sit a little lower
  std::function<Buffer()> make;
};

// The recipe families, one source file each.
std::vector<ClipRecipe> vehicle_clips();  // horns, sirens, passing cars and trains
std::vector<ClipRecipe> machine_clips();  // engines and working sounds
std::vector<ClipRecipe> toy_clips();      // boings, pops, whistles, buttons
std::vector<ClipRecipe> chime_clips();    // bells, chimes, sparkles
std::vector<ClipRecipe> scenery_clips();  // the landscape's answers to a tap

// All clips, sorted by name.
const std::vector<ClipRecipe>& all_clips();

// The recipe's samples, mastered: ready to write.
Buffer render_clip(const ClipRecipe& recipe);

// content/sounds/README.md: every clip with its length, sound and users.
std::string readme(const std::vector<ClipRecipe>& clips, const std::vector<double>& seconds);

}  // namespace soundgen

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

// What opens the review prompt: the popup in both languages and the five empty stars, created under
// "Canvas". The launch counter, the star button and the menu's review entry each hold these.
class ReviewPromptOpener : public eng::Behaviour {
 public:
  const eng::Prefab* review_e = nullptr;
  const eng::Prefab* review_j = nullptr;
  const eng::Prefab* hoshi_01 = nullptr;
  const eng::Prefab* hoshi_02 = nullptr;
  const eng::Prefab* hoshi_03 = nullptr;
  const eng::Prefab* hoshi_04 = nullptr;
  const eng::Prefab* hoshi_05 = nullptr;
  eng::WeakRef canvas;  // "Canvas", found again each time the prompt opens

 protected:
  // The popup in the player's language, then empty stars 1 to 5. Nothing while a prompt is open already: a
  // second prompt over the first would share its stars' tags, and each tap or close would take the pieces of
  // either (a close after a rating left a prompt with stars 4 and 5 alone). False when nothing opened.
  bool open_prompt();
};

// Registers the prompt's templates of a class that opens it.
template <class C>
void register_review_prompt(C& c) {
  using O = ReviewPromptOpener;
  c.field("review_e", &O::review_e)
      .field("review_j", &O::review_j)
      .field("hoshi_01", &O::hoshi_01)
      .field("hoshi_02", &O::hoshi_02)
      .field("hoshi_03", &O::hoshi_03)
      .field("hoshi_04", &O::hoshi_04)
      .field("hoshi_05", &O::hoshi_05)
      .field("canvas", &O::canvas);
  for (const char* name :
       {"review_e", "review_j", "hoshi_01", "hoshi_02", "hoshi_03", "hoshi_04", "hoshi_05"})
    c.require_object(name);
}

// True while the review popup (tagged "review") is on the screen.
bool review_prompt_open(eng::World& world);

// Removes every star of the prompt, filled and empty, by their tags.
void clear_review_stars(eng::World& world);

// "日本語:" or "日本語以外", as the prompt opens.
void log_prompt_language(eng::World& world);

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

// The review prompt's shared state, on "StoreReviewManager": whether a low rating (1 to 3 stars) has been
// given, and whether the player has reviewed. It brings up the rate button.
class StoreReviewManager : public eng::Behaviour {
 public:
  const eng::Prefab* RATE_btn_e = nullptr;
  const eng::Prefab* RATE_btn_j = nullptr;
  eng::WeakRef canvas;

  int Review_set_low() const { return review_set_low; }
  void SetReview_set_low(int value) { review_set_low = value; }
  int Review_shita() const { return review_shita; }
  void SetReview_shita(int value) { review_shita = value; }

  // Replaces the rate button with a new one in the player's language.
  void Review_on();
  // The player has reviewed already: never prompt again (stored in "review").
  void review_sumi_shori();

 private:
  int review_set_low = 0;
  int review_shita = 0;
};

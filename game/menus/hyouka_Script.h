#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class StoreReviewManager;

// The rate button, shown after a rating of 1 to 3 stars: closes the prompt and opens the developer's own
// review page (or, without a low rating, the store page), through the parental gate.
class hyouka_Script : public eng::Behaviour {
 public:
  void Start() override;
  void onClickAct();
  // Hooks: set the manager's Review_shita; copy its Review_set_low again.
  void SetValue(int value);
  void GetValue();

 private:
  int review_set_low = 0;
  eng::WeakBehaviour<StoreReviewManager> anotherScript;
  std::string android_Rev_link;
  std::string QVB_and_Rev;
};

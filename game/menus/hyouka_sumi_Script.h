#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class StoreReviewManager;

// The prompt's "already reviewed" button: closes the prompt and stops it for good.
class hyouka_sumi_Script : public eng::Behaviour {
 public:
  void Start() override;
  void onClickAct();
  // Hook: the manager's review_sumi_shori.
  void CallFunction();

 private:
  eng::WeakBehaviour<StoreReviewManager> anotherScript;
};

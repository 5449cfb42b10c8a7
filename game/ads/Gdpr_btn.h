#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class AdGDPR;

// The consent button of the ride's settings menu: behind the parental gate, opens the consent form again and
// closes the menu.
class Gdpr_btn : public eng::Behaviour {
 public:
  void Awake() override;
  void onClickAct();

 private:
  eng::WeakBehaviour<AdGDPR> AdGDPRController;
};

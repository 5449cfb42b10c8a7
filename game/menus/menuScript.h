#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class AdGDPR;

// The ride's support menu panel: swells open, captions its buttons in the player's language, and shows the
// consent button only where consent applies (as the consent flow found when this panel started).
class menuScript : public eng::Behaviour {
 public:
  eng::TextLabel* titleText = nullptr;
  eng::TextLabel* ppText = nullptr;
  eng::TextLabel* quilboText = nullptr;
  eng::TextLabel* inquiryText = nullptr;
  eng::TextLabel* reviewText = nullptr;
  eng::TextLabel* PaiinfoText = nullptr;
  eng::TextLabel* gdprText = nullptr;
  eng::WeakRef GDPR_Text;
  eng::WeakRef GDPR_btn;

  void Awake() override;
  void Start() override;
  // Hook: copies the consent flow's Eu_kennai again.
  void GetValue_00();

 private:
  eng::WeakBehaviour<AdGDPR> AdGDPRController;
  bool eu_kennai = false;
};

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class NetCheckScript;
namespace eng {
class TextLabel;
}

// The network alert: fills its texts in the player's language and takes itself away once online.
class net_alt_Script : public eng::Behaviour {
 public:
  // Labels of the alert's own children: they go with it.
  eng::TextLabel* TitleText = nullptr;
  eng::TextLabel* Main_L_Text = nullptr;
  eng::TextLabel* Main_android_Text = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::WeakBehaviour<NetCheckScript> NetCheck;
  bool removal_scheduled = false;
};

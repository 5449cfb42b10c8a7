#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"

namespace eng {
struct AudioClip;
class AudioSource;
struct Image;
}  // namespace eng

// What tells one switch of the ride scene from another: the ride controller's flag it flips.
struct RideSwitch {
  bool (*is_on)(const GameControllerScript&);
  void (GameControllerScript::*flip)();
};

// A button on the ride scene's canvas that flips one of the ride controller's flags. It always shows the
// flag as it stands, with one picture for off and one for on (whoever changed it), and a tap flips it, plays
// the sound of the new state on the button's own audio source and fires its animation trigger "tap".
//
// Mascon_mode_BTN (automatic running or the lever) and Shuppatsu_BTN (the departure hold) are this design.
class RideSwitchButton : public eng::Behaviour {
 public:
  // Editor fields: the pictures and sounds of the two states.
  const eng::Image* picture_off = nullptr;
  const eng::Image* picture_on = nullptr;
  const eng::AudioClip* se_off = nullptr;
  const eng::AudioClip* se_on = nullptr;

  void Start() override;
  void Update() override;
  void onClickAct();

  template <class T>
  static void describe(eng::ClassBuilder<T>& c) {
    c.template field<const eng::Image*>("picture_off", &RideSwitchButton::picture_off)
        .template field<const eng::Image*>("picture_on", &RideSwitchButton::picture_on)
        .template field<const eng::AudioClip*>("se_off", &RideSwitchButton::se_off)
        .template field<const eng::AudioClip*>("se_on", &RideSwitchButton::se_on)
        .method("onClickAct", static_cast<void (T::*)()>(&RideSwitchButton::onClickAct))
        .partner(kRideController);
  }

 protected:
  explicit RideSwitchButton(const RideSwitch& design) : design_(design) {}

 private:
  void show();

  const RideSwitch& design_;
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  eng::AudioSource* audioSource = nullptr;
};

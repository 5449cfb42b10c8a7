#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"

// A piece that drifts right with the landscape, at the road's pace (1.6 times the train speed, per second),
// and goes once it has passed `removal_x` on the right: well out of view, so nothing vanishes on screen.
// With the train at rest it stays where it is.
//
// itemscript (drifting items, removed past 20) and BgCangeScript (scenery, past 30) are this design.
class LandscapeDrift : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

  // Copies the train speed.
  void GetValue();

  float removal_x() const { return removal_x_; }

  template <class T>
  static void describe(eng::ClassBuilder<T>& c) {
    c.method("GetValue", &LandscapeDrift::GetValue).partner(kRideController);
  }

 protected:
  explicit LandscapeDrift(float removal_x) : removal_x_(removal_x) {}

 private:
  const float removal_x_;
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  float speed_densha = 0;
  float fb01_speed = 1.6f;
  float fb01speed_ac = 1;
};

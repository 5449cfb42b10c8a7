#pragma once

#include "engine/core/behaviour.h"

// What tells one passing car from another.
struct PassingCarDesign {
  float step;  // to the left, per frame (not scaled by the frame time)
};

// A car the special and free buttons send along the road, from the right edge to the left. It moves a fixed
// step per frame and leaves once its own x is past -30 (each car tests its own position, so a second car on
// the road does not vanish when the first one leaves); a tap plays its sound and a hop (up 0.3 at once, down
// again 0.05 s later). There is no tap lock: hops stack and cancel out.
//
// trailer_tap, speciale_tap and speciale_F1_tap are this design, each with its own PassingCarDesign, sound
// and way of leaving.
class PassingCar : public eng::Behaviour {
 public:
  static constexpr float kLeaveX = -30;

  void Update() override;
  void onClickAct();

  template <class T>
  static void describe(eng::ClassBuilder<T>& c) {
    c.method("onClickAct", &PassingCar::onClickAct);
  }

 protected:
  explicit PassingCar(const PassingCarDesign& design) : design_(design) {}
  virtual void honk() = 0;
  // Past the left edge: by default the car removes itself.
  virtual void leave();

 private:
  eng::Routine jikansa();

  const PassingCarDesign& design_;
};

#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"

namespace eng {
struct Prefab;
}

// What tells one lane pair of the road from another.
struct CarLane {
  const char* tag;               // carried by the lane pair's one car
  size_t template_count;         // cars the data must offer
  float speed_left;              // near lane, units per second to the left with the train at rest
  float speed_right;             // far lane, units per second to the right with the train at rest
  float edge;                    // the car has left the screen beyond -edge or +edge
  float reentry_x;               // where a near-lane car comes back after the train has overtaken it
  std::optional<float> first_x;  // where the first car starts; none: at the controller's own x
  float far_y, far_z;
  float near_y, near_z;
};

// One lane pair of the road. It keeps exactly one car on it: the car drives left along the near lane, and
// when it has left the screen it is replaced, on a later frame, by a mirrored car driving right along the far
// lane from the left edge, and so on back and forth. The train speed carries the whole road traffic to the
// right; a near-lane car that the train overtakes comes back in the near lane at once. The car is found by
// its tag every time; the controller keeps no reference to it.
//
// Car_Script, Car_Script1 and Car_Script2 are this design, each with its own CarLane; the emergency lane
// (kinkyu_Script) adds its rush through the hooks below.
class CarLaneController : public eng::Behaviour {
 public:
  // Editor field: the car templates of the lane pair, each tagged with the lane pair's tag.
  std::vector<const eng::Prefab*> car;

  void Start() override;
  void Update() override;

  // Copies the train speed; used in the next frame's steps.
  void GetValue();

  const CarLane& lane() const { return lane_; }

  // The fields, methods and data requirements every lane pair registers.
  template <class T>
  static void describe(eng::ClassBuilder<T>& c, const CarLane& lane) {
    c.field("car", &CarLaneController::car)
        .method("GetValue", &CarLaneController::GetValue)
        .require_min_size("car", lane.template_count)
        .require_tag("car", lane.tag)
        .partner(kRideController);
  }

 protected:
  explicit CarLaneController(const CarLane& lane);

  // Hooks for a lane with more than one pace. The frame's steps, once the base steps are known (`s` is the
  // copied train speed):
  virtual void compute_steps(float /*dt*/, float /*s*/) {}
  // The step a car in the near (far) lane moves by this frame.
  virtual float near_step() const { return fb_02_speed_ac; }
  virtual float far_step() const { return fb_02_speed_ac_2; }
  // The car has left at an edge: its replacement begins.
  virtual void on_edge() {}

  int current_template() const { return car_shitei; }

 private:
  eng::Routine jikansa1();
  eng::Routine jikansa2();
  // Draws a template of `car` and creates it at a world position; null when the list has no such entry.
  eng::Object* create_car(const eng::Vec3& at);
  static void move_x(eng::Object& target, float dx);

  const CarLane& lane_;
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  int car_shitei = 0;
  float speed_densha = 0;
  float fb_02_speed = 1.8f;
  float fb_02_speed_ac = 1;
  float fb_02_speed_ac_2 = 1;
  int migi_idou = 0;  // 0: near lane, driving left; 1: far lane, driving right
  int machijikan = 0;
  int ikkai = 0;  // 1 while a replacement is pending
  float ichi_y_0, ichi_z_0;
  float ichi_y_1, ichi_z_1;
};

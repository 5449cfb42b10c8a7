#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class Taxi_Script;
namespace eng {
struct Prefab;
}

// A pedestrian walking right along the pavement. A tap hails a taxi: the bell rings, the hail sign shows on
// the canvas (it removes itself), and a taxi races in from the right, stops beside the pedestrian, who
// fades out (gets in), and a second later drives off to the left with them. Hailing gives no heart. One tap
// per pedestrian; the speeds are fixed, not linked to the train.
class taxi_hokousha_tap : public eng::Behaviour {
 public:
  enum State { Walking = 0, Approaching = 1, Stopped = 2, Leaving = 3 };
  static constexpr float kEdge = 32;  // an untapped pedestrian goes beyond +kEdge, the taxi beyond -kEdge
  static constexpr double kBoardingSeconds = 1;

  // Editor field: the hail sign, placed on the canvas where its template says.
  const eng::Prefab* TaxiStopBtn = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void onClickAct();
  // Animation hook: calls a taxi.
  void CallFunction_00();
  // Ends the pedestrian and its taxi.
  void Taxi_destroy();

  int state() const { return tomaru; }
  eng::Object* called_taxi() const { return taxi.get(); }

 private:
  static void move_x(eng::Object* target, float dx);
  void stop_taxi();
  eng::Routine jikansa();

  eng::WeakBehaviour<Taxi_Script> TaxiObject;
  eng::WeakRef taxi;  // the taxi this pedestrian called
  float hokousha_position = 0;
  float taxi_position = 0;
  float hokousha_ichi = 0;
  float taxi_ichi = 0;
  int tomaru = Walking;
  float speed_densha = 1;
  float taxi_speed = 0;
  int ikkai = 0;
  Audio_Controller* SE_script = nullptr;
  eng::WeakRef canvas;
};

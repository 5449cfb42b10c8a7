#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class GameControllerScript;
namespace eng {
struct Prefab;
}

// The work lane: one work vehicle always on the road, far from the viewer. It only drives right, at its own
// pace plus what the train speed carries; when it has left at the right edge, a new random vehicle enters at
// the left edge on a later frame. The vehicle is found by its tag "work" every time.
class work_Script : public eng::Behaviour {
 public:
  static constexpr const char* kTag = "work";
  static constexpr int kTemplateCount = 28;
  static constexpr float kEdge = 23;
  static constexpr float kOwnSpeed = 2;  // units per second to the right with the train at rest
  using Sound = void (Audio_Controller::*)();
  // The working sound of each template index; the order of `car` decides each vehicle's sound.
  static const Sound kSounds[kTemplateCount];

  // Editor field: the work-vehicle templates, each tagged "work".
  std::vector<const eng::Prefab*> car;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Plays the working sound of the current vehicle; none for a template index past the table.
  void tap_audio();
  // Copies the train speed.
  void GetValue();

 private:
  eng::Routine jikansa2();
  // Draws a template of `car` and creates it in the lane at x.
  void create_car(float x);

  eng::WeakBehaviour<GameControllerScript> anotherScript;
  Audio_Controller* SE_script = nullptr;
  int car_shitei = 0;
  float speed_densha = 0;
  float fb_02_speed = 1.8f;
  float fb_02_speed_ac = 1;
  int machijikan = 0;
  int ikkai = 0;  // 1 while a replacement is pending
  float ichi_y_1 = -1.4f, ichi_z_1 = 17;
};

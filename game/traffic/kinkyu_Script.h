#pragma once

#include "game/traffic/CarLaneController.h"

class Audio_Controller;

// The emergency lane: one emergency vehicle shuttles like the passing cars. After a tap it rushes at twice
// its pace, with its siren, until it leaves the screen; the vehicle that replaces it drives normally again.
class kinkyu_Script : public CarLaneController {
 public:
  static const CarLane kLane;
  using Sound = void (Audio_Controller::*)();
  static constexpr int kSirenCount = 10;
  // The siren of each template index; the order of `car` decides each vehicle's siren.
  static const Sound kSirens[kSirenCount];

  kinkyu_Script() : CarLaneController(kLane) {}

  void Awake() override;

  // Plays the siren of the current vehicle; none for a template index past the table.
  void tap_audio();

  int Tap_kinkyu() const { return tap_kinkyu; }
  void SetTap_kinkyu(int value) { tap_kinkyu = value; }

 protected:
  void compute_steps(float dt, float s) override;
  float near_step() const override;
  float far_step() const override;
  void on_edge() override;

 private:
  static constexpr float kRushSpeed = 14;  // units per second with the train at rest, both lanes

  Audio_Controller* SE_script = nullptr;
  float fb_02_speed_ac_3 = 1;  // near lane, rushing
  float fb_02_speed_ac_4 = 1;  // far lane, rushing
  int tap_kinkyu = 0;          // 1 once the current vehicle was tapped
};

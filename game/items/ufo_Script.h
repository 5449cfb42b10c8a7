#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// The UFO spawner on "UFOObject": 100 s after it starts, and then every 150 s, a UFO appears high in the sky
// at the spawner's x, jitters for 8 s (drifting left on average) and goes. A tap ends it sooner (ufo_tap).
class ufo_Script : public eng::Behaviour {
 public:
  static constexpr double kFirstVisit = 100;
  static constexpr double kPeriod = 150;
  // The open sky its flight keeps to, in world units: below the top row of controls (the heart strip and
  // the heart button end at 2.75 and the special button's caption at x 4.3) and above the train, clear of
  // the button bar on the left, so that a tap on the UFO reaches it at every screen shape. It appears
  // higher (ichi_y_1), perhaps to one side, and glides into it.
  static constexpr float kSkyLeft = -6.0f;
  static constexpr float kSkyRight = 3.0f;
  static constexpr float kSkyBottom = 1.4f;
  static constexpr float kSkyTop = 2.15f;
  static constexpr float kGlide = 3;  // units per second, towards the open sky

  // Editor field: the UFO, tagged "ufo", carrying ufo_tap.
  const eng::Prefab* UFO = nullptr;

  int Ikkai() const { return ikkai; }
  void SetIkkai(int v) { ikkai = v; }

  void Start() override;
  void Update() override;

  // Brings out a UFO; called by the repeating call set up when the spawner starts.
  void SpawnBall();

 private:
  eng::Routine jikansa();
  static float keep_in_sky(float v, float jitter, float glide, float low, float high);

  float xidou = 0;
  float yidou_0 = 0;
  int machijikan = 8;
  float ichi_y_1 = 3.28f;
  float ichi_z_1 = 27;
  int ikkai = 1;      // 0 while a UFO is out: it jitters
  eng::WeakRef ufo_;  // the UFO brought out last
};

#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace eng {
struct Prefab;
}

// The acorn spawner: counts frames (not seconds) and creates an acorn from one of its templates in front of
// the road, at its own x: the first on its 1000th frame, then every 1500 to 1999 frames. It does not look
// whether an acorn is still out.
class donguri_Script : public eng::Behaviour {
 public:
  static constexpr int kFirstWait = 1000;
  static constexpr int kWaitFrom = 1500;  // later waits, from 1500 up to 1999 frames
  static constexpr int kWaitTo = 2000;

  // Editor field: the acorn templates, each tagged "donguri".
  std::vector<const eng::Prefab*> car;

  void Update() override;

  int hindo_frames() const { return hindo; }
  int next_wait() const { return omiram; }

 private:
  int car_shitei = 0;
  int omiram = kFirstWait;
  int hindo = 0;
  int car_variation = 3;
  float ichi_y_1 = -2.5f;
  float ichi_z_1 = 6;
};

#pragma once

#include "engine/core/behaviour.h"

namespace eng {
struct AudioClip;
struct Prefab;
}  // namespace eng

// A thing drawn on a landscape picture (a house, a tree, the sun, a cloud, a hill) answering a child's tap:
// a soft sound of its own and a small motion drawn over it, the `effect` template (a door swinging open,
// leaves shaken loose, a smile, a puff, birds rising), made under the tap region at (`effect_x`, `effect_y`)
// and `effect_scale` times its size, so that it scrolls on with the picture. The effect moves by its own
// animation, `effect_rise` lifts it by that much, and it goes after `kShowTime`. A tap while it shows is
// dropped, so a drumming finger gets one answer at a time. It gives no heart.
class landscape_tap : public eng::Behaviour {
 public:
  static constexpr float kShowTime = 1.2f;

  // Editor fields.
  const eng::AudioClip* se = nullptr;
  const eng::Prefab* effect = nullptr;
  float effect_x = 0;
  float effect_y = 0;
  float effect_scale = 1;
  float effect_rise = 0;

  // The tap handler.
  void onClickAct();
  // Ready for the next tap (a delayed call).
  void SetValue();

 private:
  int ikkai = 0;  // 1 while the effect shows
};

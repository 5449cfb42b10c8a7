#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace eng {
struct AudioClip;
}

// A piece of scenery answering a child's tap: a soft sound on its own audio source, a quick squash and a
// springy bounce back to its own size. Only its scale moves, so it drifts on with the landscape as before;
// a tap while it bounces is dropped, so a drumming finger gets one bounce at a time. It gives no heart.
class scenery_tap : public eng::Behaviour {
 public:
  static constexpr float kSquashWide = 1.15f;
  static constexpr float kSquashLow = 0.8f;
  static constexpr float kSquashTime = 0.08f;
  static constexpr float kBounceTime = 0.5f;

  // Editor field: the sound of a tap.
  const eng::AudioClip* se = nullptr;

  void Start() override;
  // The tap handler.
  void onClickAct();

 private:
  int ikkai = 0;  // 1 while it bounces
  eng::Vec3 own_scale{1, 1, 1};
};

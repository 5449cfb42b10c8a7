#pragma once

#include "engine/core/behaviour.h"

// An effect that swells to three times its size in a second (out-quad) and fades out over the second half
// of it, then removes itself. Without a sprite there is nothing to fade: it goes when the swell ends.
class ScaleAndFadeScript : public eng::Behaviour {
 public:
  static constexpr float kScale = 3;
  static constexpr float kDuration = 1;
  static constexpr float kFadeDelay = 0.5f;

  void Start() override;
};

#pragma once

namespace eng {

// A facility that the world advances once per frame after the timed calls (tweens, animation).
// Lower stages run first.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int stage() const = 0;
  virtual void advance(float dt) = 0;
  // The scene is being replaced: drop everything without calling back.
  virtual void clear() {}
};

}  // namespace eng

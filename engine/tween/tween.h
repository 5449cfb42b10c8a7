#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace eng {

class Object;
class Tweens;

enum class LoopType : uint8_t {
  Restart,  // every loop plays from the start value to the end value
  Yoyo,     // loops go there and back in turn
};

enum class RotateMode : uint8_t {
  Fast,       // the shortest way to the target angles
  FullAngle,  // through the whole difference: from 0 to 1080 is three turns
};

// A tween made by Tweens, and its options. A small value (an index and a generation) that stays safe to keep
// after the tween has ended: every call on an ended tween does nothing, and active() turns false.
// Options are set right after creation, in one fluent chain:
//   tweens.move(car, {0, 2, 0}, 0.5f).ease(Ease::OutBack).delay(0.2f).on_complete(done);
class Tween {
 public:
  Tween() = default;

  Tween ease(Ease curve) const;
  // Seconds before the tween plays; it reads its start value when the delay is over.
  Tween delay(float seconds) const;
  // count plays in all (1 by default); -1 plays without end. Inside a sequence a tween plays a set count.
  Tween loops(int count, LoopType type = LoopType::Restart) const;
  // Runs after the end value is set, before the kill callback.
  Tween on_complete(std::function<void()> callback) const;
  // Runs when the tween ends, completed or killed; not when it ends with its target or link.
  Tween on_kill(std::function<void()> callback) const;
  // Ties the tween to an object's life: when the object goes, the tween ends without any callback.
  Tween link(const Object& object) const;

  // Ends the tween: complete sets its end value and runs the completion callback first; then the kill
  // callback runs. A tween inside a sequence is controlled through its sequence.
  void kill(bool complete = false) const;
  // Still playing or waiting for its delay.
  bool active() const;

 private:
  friend class Tweens;
  friend class Sequence;
  Tween(Tweens* owner, uint32_t index, uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}

  Tweens* owner_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng

#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/tween.h"

namespace eng {

// Tweens played on one timeline: one after another (append), at the same time as the previous one (join),
// with pauses (interval) and an overall delay. A small value, safe to keep after the sequence has ended.
// Build it in the step that creates it, before it plays; the tweens put in it are then driven by it only.
//   auto hop = tweens.sequence();
//   hop.append(tweens.move_y(car, y + 0.5f, 0.1f)).interval(0.01f).append(tweens.move_y(car, y, 0.1f));
class Sequence {
 public:
  Sequence() = default;

  // After everything already in the sequence (its pauses included).
  Sequence append(Tween tween) const;
  // At the same start as the tween appended or joined last.
  Sequence join(Tween tween) const;
  // A pause at the end of the sequence.
  Sequence interval(float seconds) const;
  // Seconds before the sequence plays.
  Sequence delay(float seconds) const;
  Sequence on_complete(std::function<void()> callback) const;
  Sequence on_kill(std::function<void()> callback) const;
  // Ties the sequence to an object's life. A sequence also ends, without callbacks, when any target of its
  // tweens goes.
  Sequence link(const Object& object) const;

  // Ends the sequence; complete first plays every tween in it to its end.
  void kill(bool complete = false) const;
  bool active() const;

 private:
  friend class Tweens;
  Sequence(Tweens* owner, uint32_t index, uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}

  Tweens* owner_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng

#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/core/world_system.h"

namespace eng {

class World;

// The parental gates shown now, each with the taps that answer it, newest last, and the pause that follows a
// wrong answer. The game registers a gate when it asks its question; a script (the headless runner) answers
// the newest as an adult or a child would, by tapping the buttons of a right or a wrong answer in turn.
class ParentalGates : public WorldSystem {
 public:
  static constexpr int kStage = 0;
  explicit ParentalGates(World& /*world*/) {}

  int stage() const override { return kStage; }
  void advance(float dt) override;
  // A new scene's gates start afresh; a pause under way goes on (a child cannot end it by changing scenes).
  void clear() override { open_.clear(); }

  // A gate asks its question: pass_taps answer it right, fail_taps wrong. Asked again (a new question after
  // a pause), the gate's taps are replaced.
  void opened(Object& gate, const std::vector<Object*>& pass_taps, const std::vector<Object*>& fail_taps);
  // The buttons, in order, that answer the newest gate still shown: rightly to pass, wrongly to fail. Empty
  // when no gate is open or the newest asks nothing now (it waits out a pause).
  std::vector<Object*> answer_taps(bool pass) const;
  // A gate is shown, asking or waiting.
  bool any_open() const;

  // After a wrong answer no gate asks anything until the given game time.
  void pause_until(double time) { paused_until_ = time > paused_until_ ? time : paused_until_; }
  bool paused(double now) const { return now < paused_until_; }

 private:
  struct Open {
    WeakRef gate;
    std::vector<WeakRef> pass, fail;
  };
  const Open* newest() const;
  std::vector<Open> open_;
  double paused_until_ = 0;
};

}  // namespace eng

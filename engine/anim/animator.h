#pragma once

#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/math.h"

namespace eng {

// What the playing state adds to the drawing of its object this frame.
struct AnimPose {
  float rotation_z = 0;
  float scale = 1;
  float alpha = 1;
  Vec3 offset;
  const Image* image = nullptr;
};

// Plays an AnimController: fires triggers, holds boolean flags, reports the length of the playing state.
class Animator {
 public:
  void set_controller(const AnimController* controller);
  const AnimController* controller() const { return controller_; }

  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  void SetBool(const std::string& flag, bool value);
  bool GetBool(const std::string& flag) const;
  // Every flag set so far, in the order first set.
  const std::vector<std::pair<std::string, bool>>& flags() const { return flags_; }

  // The playing state: its name, its length in seconds, and the time spent in it.
  const std::string& state_name() const;
  double state_length() const;
  double state_time() const { return time_; }
  bool in_state(const std::string& state_name) const { return this->state_name() == state_name; }

  // Advances by dt: transitions first, then time; a finished non-looping state moves on to its next.
  // The events whose time the playing state passed in this step (up to and including the new time) are
  // listed in fired() until the next step; the owner calls them.
  void step(float dt);
  const std::vector<const AnimEvent*>& fired() const { return fired_; }
  AnimPose pose() const;

 private:
  const AnimState* state() const;
  void enter(int index);
  bool consume_trigger(const std::string& trigger);
  void collect_events(const AnimState& s, double from, double to);

  const AnimController* controller_ = nullptr;
  int state_ = -1;
  double time_ = 0;
  std::vector<std::string> triggers_;
  std::vector<std::pair<std::string, bool>> flags_;
  std::vector<const AnimEvent*> fired_;
};

}  // namespace eng

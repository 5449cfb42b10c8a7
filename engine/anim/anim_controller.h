#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registry.h"

namespace eng {

struct Image;

// How a state shows itself, applied on top of the object's own placement when it is drawn.
struct AnimEffect {
  enum class Kind { None, Wiggle, Pulse, Blink, Bob, Spin };
  Kind kind = Kind::None;
  float amount = 0;  // degrees (wiggle, spin per period), scale change (pulse), units (bob)
  float period = 1;  // seconds per cycle
};

// A behaviour method the state calls when its time reaches `time` (seconds from the state's start): the
// first behaviour of the animated object with that method (of class `class_name` when given) runs it once per
// pass of the state, and once per loop of a looping state.
struct AnimEvent {
  double time = 0;
  std::string method;
  std::string class_name;
  FieldValue argument;  // an int, float, bool or text as the data gives it; none when absent
};

struct AnimState {
  std::string name;
  double length = 1;  // seconds
  bool loop = false;
  std::string next;  // when a non-looping state ends: the state that follows ("" = stay)
  AnimEffect effect;
  const Image* image = nullptr;   // shown instead of the sprite's own image while in this state
  std::vector<AnimEvent> events;  // by time
};

// A change of state: on a trigger, or while a flag has a value. An empty `from` means any state.
struct AnimTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::string flag;
  bool flag_value = true;
};

// An animation controller as content defines it. The first state is the default.
struct AnimController {
  std::string name;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;

  int state_index(std::string_view state_name) const;
};

}  // namespace eng

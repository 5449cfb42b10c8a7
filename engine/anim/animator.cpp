/*
 * Plays the states of a controller. Each step takes at most one transition, moves the time on,
 * gathers the events passed and then sends a finished state to its next; the pose is worked out
 * from the current time whenever it is asked for. The controller is borrowed and the fired list
 * points at events inside it, so it must stay alive and unchanged while in use. A state index of
 * -1 means that nothing plays, and the queries then give empty or neutral values.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// state_name() returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

int AnimController::state_index(std::string_view state_name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state_name) return static_cast<int>(i);
  return -1;
}

// Waiting triggers are dropped with the old controller, but flags keep their values for the new
// one.
void Animator::set_controller(const AnimController* controller) {
  controller_ = controller;
  triggers_.clear();
  fired_.clear();
  enter(controller && !controller->states.empty() ? 0 : -1);
}

void Animator::enter(int index) {
  state_ = index;
  time_ = 0;
}

const AnimState* Animator::state() const {
  if (!controller_ || state_ < 0) return nullptr;
  return &controller_->states[static_cast<size_t>(state_)];
}

void Animator::SetTrigger(const std::string& trigger) {
  // A trigger set twice before it is used still causes one transition.
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end()) triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
  std::erase(triggers_, trigger);
}

bool Animator::consume_trigger(const std::string& trigger) {
  auto it = std::find(triggers_.begin(), triggers_.end(), trigger);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void Animator::SetBool(const std::string& flag, bool value) {
  for (auto& [name, v] : flags_)
    if (name == flag) {
      v = value;
      return;
    }
  flags_.emplace_back(flag, value);
}

bool Animator::GetBool(const std::string& flag) const {
  for (const auto& [name, v] : flags_)
    if (name == flag) return v;
  return false;
}

const std::string& Animator::state_name() const {
  const AnimState* s = state();
  return s ? s->name : kNoState;
}

double Animator::state_length() const {
  const AnimState* s = state();
  return s ? s->length : 0;
}

void Animator::collect_events(const AnimState& s, double from, double to) {
  if (s.events.empty()) return;
  if (!s.loop || s.length <= 0) {
    for (const AnimEvent& e : s.events)
      if (e.time > from && e.time <= to) fired_.push_back(&e);
    return;
  }
  // A looping state passes each event once per loop: the loops this step touched, in time order.
  const double first = std::floor(std::max(from, 0.0) / s.length);
  const double last = std::floor(to / s.length);
  for (double loop = first; loop <= last; ++loop)
    for (const AnimEvent& e : s.events) {
      // With length 1 and an event at 0.25, a step from 0.75 to 1.5 looks at loops 0 and 1: 0.25
      // is already behind, 1.25 fires.
      const double at = loop * s.length + e.time;
      if (at > from && at <= to && e.time < s.length) fired_.push_back(&e);
    }
}

void Animator::step(float dt) {
  fired_.clear();
  if (!controller_ || state_ < 0) return;
  const std::string& current = controller_->states[static_cast<size_t>(state_)].name;
  for (const auto& t : controller_->transitions) {
    if (!t.from.empty() && t.from != current) continue;
    const int target = controller_->state_index(t.to);
    // Passed over before the trigger is consumed, so the trigger stays available to another
    // transition.
    if (target < 0) continue;
    bool take = false;
    // A trigger may restart the playing state. A flag may not, or the state would start again on
    // every step while the flag holds.
    if (!t.trigger.empty())
      take = consume_trigger(t.trigger);
    else if (!t.flag.empty())
      take = GetBool(t.flag) == t.flag_value && target != state_;
    if (take) {
      enter(target);
      break;
    }
  }
  // A state just entered has passed none of its time: an event at 0 fires in this step.
  const double from = time_ > 0 ? time_ : -1;
  time_ += dt;
  const AnimState& s = controller_->states[static_cast<size_t>(state_)];
  collect_events(s, from, time_);
  // Time beyond the end is not carried over: the next state starts at 0. The events gathered above
  // stay listed.
  if (!s.loop && time_ >= s.length && !s.next.empty()) {
    const int next = controller_->state_index(s.next);
    if (next >= 0) enter(next);
  }
}

AnimPose Animator::pose() const {
  AnimPose pose;
  const AnimState* s = state();
  if (!s) return pose;
  pose.image = s->image;
  const float period = s->effect.period > 0 ? s->effect.period : 1;
  const float phase = static_cast<float>(std::fmod(time_, period) / period);
  const float wave = std::sin(phase * kTwoPi);
  switch (s->effect.kind) {
    case AnimEffect::Kind::Wiggle:
      pose.rotation_z = s->effect.amount * wave;
      break;
    case AnimEffect::Kind::Pulse:
      // The absolute value gives two swells per period, between 1 and 1 + amount.
      pose.scale = 1 + s->effect.amount * std::fabs(wave);
      break;
    case AnimEffect::Kind::Blink:
      pose.alpha = phase < 0.5f ? 1.0f : 0.0f;
      break;
    case AnimEffect::Kind::Bob:
      pose.offset.y = s->effect.amount * std::fabs(wave);
      break;
    case AnimEffect::Kind::Spin:
      pose.rotation_z = s->effect.amount * phase;
      break;
    case AnimEffect::Kind::None:
      break;
  }
  return pose;
}

}  // namespace eng

/*
 * Reaches the world through object_ and hands routines and timed calls to its scheduler, so
 * object_ must be set before nearly all of this is used. Methods called by name are looked up in
 * class_info_; without one, no name is found.
 */
#include "engine/core/behaviour.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

namespace {
const std::string kUnregistered = "?";
}

const std::string& Behaviour::class_name() const {
  return class_info_ ? class_info_->name : kUnregistered;
}

// The flag changes before the world is told, so active() already reflects it inside activate and
// deactivate. Setting the same value again does nothing.
void Behaviour::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled)
    world().activate(*this);
  else
    world().deactivate(*this);
}

bool Behaviour::active() const {
  return enabled_ && object_->live() && object_->shown();
}

Log& Behaviour::log() const {
  return world().log();
}
Random& Behaviour::random() const {
  return world().random();
}
double Behaviour::time() const {
  return world().time();
}
float Behaviour::delta_time() const {
  return world().delta_time();
}
Object* Behaviour::find(std::string_view name) const {
  return world().find(name);
}
Object* Behaviour::find_with_tag(std::string_view tag) const {
  return world().find_with_tag(tag);
}
void Behaviour::destroy(Object* target, double delay) const {
  world().destroy(target, delay);
}

RoutineId Behaviour::start_routine(Routine routine) {
  // On an object that is not live the routine is dropped and the caller gets 0.
  if (!object_->live()) return 0;
  return world().scheduler().start(*this, std::move(routine));
}
void Behaviour::stop_routine(RoutineId id) {
  world().scheduler().stop_routine(*this, id);
}
void Behaviour::stop_all_routines() {
  world().scheduler().stop_routines(*this);
}

void Behaviour::invoke(const std::string& method, double delay) {
  // A period of 0 means the call does not repeat.
  invoke_repeating(method, delay, 0);
}

void Behaviour::invoke_repeating(const std::string& method, double first, double period) {
  const MethodInfo* m = class_info_ ? class_info_->method(method) : nullptr;
  if (!m) {
    log().error("invoke: " + class_name() + " has no method " + method);
    return;
  }
  world().scheduler().invoke(*this, *m, first, period);
}

void Behaviour::cancel_invoke() {
  world().scheduler().cancel_invokes(*this, nullptr);
}

void Behaviour::cancel_invoke(const std::string& method) {
  // An unknown name must stop here: passed on as null, it would cancel every pending call, as the
  // overload above does.
  if (const MethodInfo* m = class_info_ ? class_info_->method(method) : nullptr)
    world().scheduler().cancel_invokes(*this, m);
}

bool Behaviour::is_invoking(const std::string& method) const {
  const MethodInfo* m = class_info_ ? class_info_->method(method) : nullptr;
  return m && world().scheduler().is_invoking(*this, m);
}

bool Behaviour::call(const std::string& method) {
  const MethodInfo* m = class_info_ ? class_info_->method(method) : nullptr;
  // Unlike invoke, an unknown name is not logged; only the result tells.
  if (!m) return false;
  m->call(*this, FieldValue{});
  return true;
}

}  // namespace eng

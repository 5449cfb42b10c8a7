#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace eng {

class ClassInfo;
class Log;
class Random;
struct Prefab;

// A behaviour class attached to a scene object. The world calls its lifecycle methods in the frame order.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  // Lifecycle, each called by the world.
  virtual void Awake() {}     // on creation, once the object is shown (at once inside instantiate)
  virtual void OnEnable() {}  // after Awake, and whenever the behaviour becomes active again
  // Before the first per-frame call, in the frame after creation, and before any tap reaches the object.
  virtual void Start() {}
  virtual void Update() {}     // once per frame
  virtual void OnDisable() {}  // when it stops being active (hidden, disabled, destroyed)
  virtual void OnDestroy() {}  // when its object leaves the scene
  virtual void OnApplicationFocus(bool /*focused*/) {}

  Object& object() const { return *object_; }
  World& world() const { return object_->world(); }
  const ClassInfo* class_info() const { return class_info_; }
  const std::string& class_name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on a live and shown object.
  bool active() const;
  bool started() const { return started_; }

  // Conveniences over the world.
  Log& log() const;
  Random& random() const;
  double time() const;
  float delta_time() const;
  Object* find(std::string_view name) const;
  Object* find_with_tag(std::string_view tag) const;
  void destroy(Object* target, double delay = 0) const;

  // Routines end when their object is hidden or goes.
  RoutineId start_routine(Routine routine);
  void stop_routine(RoutineId id);
  void stop_all_routines();

  // Delayed and repeating calls of a registered method, by name. An unknown name is logged as an error.
  // They keep running while the object is hidden (unlike routines) and end only when cancelled or when the
  // object goes.
  void invoke(const std::string& method, double delay);
  void invoke_repeating(const std::string& method, double first, double period);
  void cancel_invoke();
  void cancel_invoke(const std::string& method);
  bool is_invoking(const std::string& method) const;
  // Calls a registered method by name at once; false when this class has no such method.
  bool call(const std::string& method);

 private:
  friend class Object;
  friend class World;
  friend class ClassInfo;

  Object* object_ = nullptr;
  const ClassInfo* class_info_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool active_state_ = false;  // whether OnEnable was the last of OnEnable/OnDisable called
  uint64_t created_frame_ = 0;
};

}  // namespace eng

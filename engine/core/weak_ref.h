#pragma once

#include <cstddef>

#include "engine/core/object.h"
#include "engine/core/object_id.h"

namespace eng {

// A reference to a scene object that may leave before its holder: it keeps the object's id and reads as
// null once the object is marked for destruction or gone. Keep one wherever an object found in one frame is
// used in a later one; a raw Object* lives only within the step that found it. It may be a registered editor
// field (an object field) or a plain member. It must not outlive its world (behaviours never do).
//   eng::WeakRef button = world.find("DoorBtn");   ...later:   if (eng::Object* b = button.get()) ...
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(Object* object) { set(object); }  // NOLINT: implicit, so that `ref = find(...)` reads naturally
  WeakRef& operator=(Object* object) {
    set(object);
    return *this;
  }

  // The object while it is live; null when never set, marked or gone.
  Object* get() const;
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { set(nullptr); }
  ObjectId id() const { return id_; }

 private:
  void set(Object* object);

  World* world_ = nullptr;
  ObjectId id_;
};

// A weak reference to the behaviour of class T on an object: null once the object is gone, or while it
// carries no T. As an editor field it is an object field: the data names the object, the class is T.
//   eng::WeakBehaviour<GameControllerScript> ride = find_ride_controller(world());
template <class T>
class WeakBehaviour {
 public:
  WeakBehaviour() = default;
  WeakBehaviour(std::nullptr_t) {}                 // NOLINT
  WeakBehaviour(Object* object) : ref_(object) {}  // NOLINT: implicit, like WeakRef
  WeakBehaviour(T* behaviour)                      // NOLINT
      : ref_(behaviour ? &behaviour->object() : nullptr), behaviour_(behaviour) {}

  T* get() const {
    Object* o = ref_.get();
    if (!o) return nullptr;
    // Behaviours live as long as their object, so the one found once stays good while the object is live.
    if (!behaviour_) behaviour_ = o->get<T>();
    return behaviour_;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakBehaviour(); }
  // The object, whether or not it carries a T.
  Object* object() const { return ref_.get(); }

 private:
  WeakRef ref_;
  mutable T* behaviour_ = nullptr;
};

}  // namespace eng

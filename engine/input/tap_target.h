#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/core/registry.h"

namespace eng {

class Behaviour;
class Object;
class World;

// A tappable box around its object (in the object's own units, centred on offset) and the handler it calls.
class TapTarget {
 public:
  float width = 1;
  float height = 1;
  Vec3 offset;
  bool enabled = true;

  // Calls a registered method of a behaviour (on this object or another) with an optional argument.
  void bind(Behaviour& behaviour, const MethodInfo& method, FieldValue argument = {});
  void bind(std::function<void()> handler);
  bool bound() const { return handler_ || method_; }
  // The object whose behaviour a method binding calls (none for a plain handler).
  ObjectId bound_object() const { return method_ ? target_object_ : ObjectId{}; }

  // True when the pixel-free world point lies inside the box.
  bool contains(const Object& self, const Vec3& world_point) const;
  // Calls the handler; false when nothing is bound or the bound behaviour is gone.
  bool fire(World& world) const;

 private:
  std::function<void()> handler_;
  ObjectId target_object_;
  Behaviour* target_ = nullptr;
  const MethodInfo* method_ = nullptr;
  FieldValue argument_;
};

}  // namespace eng

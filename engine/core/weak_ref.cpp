/*
 * Stores a world and an object id, and looks the object up on each read.
 */
#include "engine/core/weak_ref.h"

#include "engine/core/world.h"

namespace eng {

void WeakRef::set(Object* object) {
  world_ = object ? &object->world() : nullptr;
  id_ = object ? object->id() : ObjectId{};
}

Object* WeakRef::get() const {
  return world_ ? world_->get(id_) : nullptr;
}

}  // namespace eng

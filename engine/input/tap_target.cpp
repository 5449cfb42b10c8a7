#include "engine/input/tap_target.h"

#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace eng {

void TapTarget::bind(Behaviour& behaviour, const MethodInfo& method, FieldValue argument) {
  handler_ = nullptr;
  target_object_ = behaviour.object().id();
  target_ = &behaviour;
  method_ = &method;
  argument_ = std::move(argument);
}

void TapTarget::bind(std::function<void()> handler) {
  handler_ = std::move(handler);
  target_ = nullptr;
  method_ = nullptr;
}

bool TapTarget::contains(const Object& self, const Vec3& world_point) const {
  const Vec3 local = self.world_matrix().inverse().apply(world_point) - offset;
  return std::fabs(local.x) <= width * 0.5f && std::fabs(local.y) <= height * 0.5f;
}

bool TapTarget::fire(World& world) const {
  if (handler_) {
    handler_();
    return true;
  }
  if (!method_ || !world.get(target_object_)) return false;
  method_->call(*target_, argument_);
  return true;
}

}  // namespace eng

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
  // The screen is flat: invert only the x-y part of the placement, so that a zero depth scale (a popup
  // growing from (1.1, 1.1, 0)) does not make the box untappable.
  const Affine m = self.world_matrix();
  const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  const float px = world_point.x - m.t.x, py = world_point.y - m.t.y;
  const float lx = (d * px - b * py) / det - offset.x;
  const float ly = (-c * px + a * py) / det - offset.y;
  return std::fabs(lx) <= width * 0.5f && std::fabs(ly) <= height * 0.5f;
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

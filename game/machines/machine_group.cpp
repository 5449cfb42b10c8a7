#include "game/machines/machine_group.h"

#include "engine/anim/animator.h"
#include "engine/tween/tweens.h"

namespace {

// Where the ground mark sits in the root's space, (0, 0, 0) without one.
eng::Vec3 ground_mark(const eng::Object& group) {
  const eng::Object* mark = group.find_child(kGroundMark);
  return mark ? mark->local_position() : eng::Vec3{};
}

}  // namespace

float machine_group_height_at(const eng::Object& group, float scale) {
  const eng::Vec3 mark = ground_mark(group);
  const float ground = group.world_matrix().apply(mark).y;
  return ground - scale * mark.y;
}

void scale_machine_group(eng::Object& group, float scale) {
  const float height = machine_group_height_at(group, scale);
  group.set_local_scale({scale, scale, 0});
  const eng::Vec3 p = group.position();
  group.set_position({p.x, height, p.z});
}

eng::Sequence append_machine_group_scale(eng::Sequence sequence, eng::Object& group, float scale,
                                         float seconds, eng::Ease ease) {
  eng::Tweens& tweens = group.world().system<eng::Tweens>();
  return sequence.append(tweens.scale(group, {scale, scale, 0}, seconds).ease(ease))
      .join(tweens.move_y(group, machine_group_height_at(group, scale), seconds).ease(ease));
}

eng::Animator* own_animator(eng::Object& machine) {
  if (machine.animator()) return machine.animator();
  for (eng::Object* child : machine.children())
    if (eng::Animator* a = own_animator(*child)) return a;
  return nullptr;
}

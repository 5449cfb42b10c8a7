#pragma once

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "game/common/machine_depth.h"

namespace eng {
class Animator;
}  // namespace eng

// The machine group: the one scene object tagged "jukys" (heavy machinery, a set of working vehicles, a big
// machine or the emergency working vehicle). Its root rests at a tiny scale with no depth scale, its
// children scaled up to match, so that the grow and pulse buttons can swell the whole group.
inline constexpr const char* kMachineGroupTag = "jukys";
inline constexpr eng::Vec3 kRestingScale{0.01562f, 0.01562f, 0};
// A group's root stands where its buttons place it, above or below the ground its pictures stand on; an
// empty child of this name marks that ground. The group grows and shrinks about it, so what it shows keeps
// its feet on the ground at every size. A group without the mark grows about its root.
inline constexpr const char* kGroundMark = "ground";

inline eng::Object* find_machine_group(eng::World& world) {
  return world.find_with_tag(kMachineGroupTag);
}

// How the group is drawn when asked for `scale`: no larger than the view holds it whole (its pictures no
// wider than the view, their top below the view's top edge with the ground where it is now), at the nearest
// root x that keeps it inside the view's width (when it is inside now: one past an edge is on its way), and
// at the root height that keeps its ground.
struct MachineGroupFit {
  float scale = 0, x = 0, height = 0;
};
MachineGroupFit fit_machine_group(const eng::Object& group, float scale);
// Sets the group's scale (x and y; z stays 0) about its ground, at once, as fit_machine_group gives it.
void scale_machine_group(eng::Object& group, float scale);
// Adds to a sequence a scale of the group to `to` over `seconds`, with `ease`: the root's height follows the
// scale on the same curve, so the ground stays put on every frame. With `move_x` the root moves to `to.x` on
// the same curve too: both picture edges then follow it, so a group that fits the view at both ends fits all
// the way. Without, x is left to the group (a big machine's own drive).
eng::Sequence append_machine_group_scale(eng::Sequence sequence, eng::Object& group,
                                         const MachineGroupFit& to, bool move_x, float seconds,
                                         eng::Ease ease);

// A machine's own animator: on its root, else on the first part below it that has one (the root rests at
// the tiny scale and draws nothing itself, so the moving part carries the animation).
eng::Animator* own_animator(eng::Object& machine);

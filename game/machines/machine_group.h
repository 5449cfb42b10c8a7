#pragma once

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace eng {
class Animator;
}

// The machine group: the one scene object tagged "jukys" (heavy machinery, a set of working vehicles, a big
// machine or the emergency working vehicle). Its root rests at a tiny scale with no depth scale, its
// children scaled up to match, so that the grow and pulse buttons can swell the whole group.
inline constexpr const char* kMachineGroupTag = "jukys";
inline constexpr eng::Vec3 kRestingScale{0.01562f, 0.01562f, 0};

inline eng::Object* find_machine_group(eng::World& world) {
  return world.find_with_tag(kMachineGroupTag);
}

// A machine's own animator: on its root, else on the first part below it that has one (the root rests at
// the tiny scale and draws nothing itself, so the moving part carries the animation).
eng::Animator* own_animator(eng::Object& machine);

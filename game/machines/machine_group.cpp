/*
 * Searches a machine's object tree depth first, each object before its children, and returns null
 * if no animator turns up.
 */
#include "game/machines/machine_group.h"

#include "engine/anim/animator.h"

eng::Animator* own_animator(eng::Object& machine) {
  if (machine.animator()) return machine.animator();
  for (eng::Object* child : machine.children())
    if (eng::Animator* a = own_animator(*child)) return a;
  return nullptr;
}

#pragma once

#include "engine/core/behaviour.h"

class heart_controller_Script;
namespace eng {
struct Prefab;
}

// The heart chance of a tap reaction: only while `ikkai2` (the reaction's count of offered chances) is 0, it
// draws 0..odds-1 and counts the chance; a 0 wins: the heart effect appears at `offset` from the object
// (at the scene root) and the ledger gains a heart with `AddHeartTap`. True when a heart was won.
//   heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
bool heart_chance(eng::Behaviour& self, int& ikkai2, int odds, const eng::Prefab* heart_get,
                  const eng::Vec3& offset, heart_controller_Script* ledger);

/*
 * Settles a tap's one chance at a heart; the effect and the ledger are both optional, and a win
 * returns true without them.
 */
#include "game/common/heart_chance.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/hearts/heart_controller_Script.h"

bool heart_chance(eng::Behaviour& self, int& ikkai2, int odds, const eng::Prefab* heart_get,
                  const eng::Vec3& offset, heart_controller_Script* ledger) {
  if (ikkai2 != 0) return false;
  const int h = self.random().range(0, odds);
  // Counted before the result is known, so a lost draw uses up the chance too.
  ikkai2 += 1;
  if (h != 0) return false;
  if (heart_get) self.world().instantiate(*heart_get, self.object().position() + offset);
  if (ledger) ledger->AddHeartTap();
  return true;
}

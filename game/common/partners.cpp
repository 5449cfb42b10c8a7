/*
 * Resolves a partner path in two steps: "Canvas/LoadPanel" finds "Canvas" in the world, then
 * "LoadPanel" beneath it.
 */
#include "game/common/partners.h"

eng::Object* find_partner_object(eng::World& world, const std::string& path) {
  const size_t slash = path.find('/');
  eng::Object* first = world.find(path.substr(0, slash));
  if (!first || slash == std::string::npos) return first;
  return first->find_child(path.substr(slash + 1));
}

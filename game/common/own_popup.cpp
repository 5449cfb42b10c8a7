/*
 * Finds a button's popup by climbing its parents, and destroys it.
 */
#include "game/common/own_popup.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {
constexpr const char* kPopupTag = "popup";
}

eng::Object* own_popup(eng::Object& button) {
  // The button itself is tested first. A tagged object that the world no longer returns for its id
  // is passed over.
  for (eng::Object* o = &button; o; o = o->parent())
    if (o->tag() == kPopupTag && button.world().get(o->id())) return o;
  return button.world().find_with_tag(kPopupTag);
}

void close_own_popup(eng::Object& button) {
  if (eng::Object* popup = own_popup(button)) button.world().destroy(popup);
}

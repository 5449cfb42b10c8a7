#include "game/common/beneath_popups.h"

#include <string_view>

#include "engine/core/object.h"

namespace {

// The tags of the popups that may be open over the ride: the heart and special popups, the how-to popup, the
// review prompt and the settings menu.
bool is_open_popup(const eng::Object& o) {
  const std::string_view tag = o.tag();
  return o.live() && (tag == "popup" || tag == "howto" || tag == "review" || tag == "Set_menu");
}

}  // namespace

void place_beneath_popups(eng::Object* created) {
  if (!created || !created->parent()) return;
  for (eng::Object* sibling : created->parent()->children())
    if (sibling != created && is_open_popup(*sibling)) {
      created->set_sibling_index(sibling->sibling_index());
      return;
    }
}

#include "game/menus/ParentalGate.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGatePanel.h"

void ParentalGate::Ask(const std::string& url, std::function<void()> after_open) {
  if (url.empty() || !gate || shown_gate) return;
  // A canvas of its own on the cover layer (its template's root): above the title's canvas and the ride's,
  // and whatever they make later.
  eng::Object& shown = world().instantiate_under(*gate, nullptr, false);
  shown_gate = &shown;
  if (auto* panel = shown.get<ParentalGatePanel>()) panel->Hold(url, std::move(after_open));
}

void ParentalGate::ShowLinkNotice() {
  if (link_notice) world().instantiate_under(*link_notice, find_canvas(world()), false);
}

void open_link_after_gate(eng::World& world, const std::string& url, std::function<void()> after_open) {
  if (ParentalGate* g = find_partner(world, kParentalGate)) g->Ask(url, std::move(after_open));
}

REGISTER_BEHAVIOUR(ParentalGate) {
  c.field("gate", &ParentalGate::gate)
      .field("link_notice", &ParentalGate::link_notice)
      .require_object("gate")
      .require_object("link_notice")
      .partner(kCanvas);
}

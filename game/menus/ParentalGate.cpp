#include "game/menus/ParentalGate.h"

#include "engine/core/world.h"
#include "engine/system/system_info.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGatePanel.h"

void ParentalGate::Ask(std::function<void()> on_pass, std::function<void()> on_refuse) {
  if (!gate || shown_gate) {
    if (on_refuse) on_refuse();
    return;
  }
  // A canvas of its own on the cover layer (its template's root): above the title's canvas and the ride's,
  // and whatever they make later.
  eng::Object& shown = world().instantiate_under(*gate, nullptr, false);
  shown_gate = &shown;
  if (auto* panel = shown.get<ParentalGatePanel>()) panel->Hold(std::move(on_pass), std::move(on_refuse));
}

void ParentalGate::AskToOpen(const std::string& url, std::function<void()> after_open) {
  if (url.empty()) return;
  eng::World* w = &world();
  Ask([w, url, after_open = std::move(after_open)] {
    eng::SystemInfo* system = w->services().system;
    const bool opened = system && system->open_url(url);
    if (!opened)
      if (ParentalGate* g = find_partner(*w, kParentalGate)) g->ShowLinkNotice();
    if (after_open) after_open();
  });
}

void ParentalGate::ShowLinkNotice() {
  // Its template's root is a canvas of its own on the cover layer, like the gate's.
  if (link_notice) world().instantiate_under(*link_notice, nullptr, false);
}

void open_link_after_gate(eng::World& world, const std::string& url, std::function<void()> after_open) {
  if (ParentalGate* g = find_partner(world, kParentalGate)) g->AskToOpen(url, std::move(after_open));
}

void ask_grown_up(eng::World& world, std::function<void()> on_pass, std::function<void()> on_refuse) {
  if (ParentalGate* g = find_partner(world, kParentalGate))
    g->Ask(std::move(on_pass), std::move(on_refuse));
  else if (on_refuse)
    on_refuse();
}

REGISTER_BEHAVIOUR(ParentalGate) {
  c.field("gate", &ParentalGate::gate)
      .field("link_notice", &ParentalGate::link_notice)
      .require_object("gate")
      .require_object("link_notice");
}

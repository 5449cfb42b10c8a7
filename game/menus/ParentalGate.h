#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

// The one way out of the game, and the way to the grown-ups' settings: every outbound link and the consent
// form wait behind a parental gate, a sum in words whose answer an adult types on a number pad and a small
// child cannot. On "_ScriptFolder" of each scene with links; it holds the gate's template and the notice
// shown when the device cannot open a link.
class ParentalGate : public eng::Behaviour {
 public:
  const eng::Prefab* gate = nullptr;
  const eng::Prefab* link_notice = nullptr;

  // Shows the gate under "Canvas". A passed gate runs on_pass; a refused one (a wrong answer, a tap beside
  // the keys, the way back) runs on_refuse. With no gate to show (none in the scene, or one already open)
  // the asking is refused at once. Neither runs if the scene ends first.
  void Ask(std::function<void()> on_pass, std::function<void()> on_refuse = {});
  // Only a passed gate opens `url`; `after_open` runs then (whether the device could open it or not).
  // Nothing happens for an empty link.
  void AskToOpen(const std::string& url, std::function<void()> after_open);
  // The device could not open a link: a short notice, in the player's language.
  void ShowLinkNotice();

 private:
  eng::WeakRef shown_gate;  // one gate at a time
};

// Asks the scene's gate (on "_ScriptFolder") before opening a link. Without a gate nothing is opened.
void open_link_after_gate(eng::World& world, const std::string& url, std::function<void()> after_open = {});
// Asks the scene's gate before something for grown-ups only; without a gate the asking is refused.
void ask_grown_up(eng::World& world, std::function<void()> on_pass, std::function<void()> on_refuse);

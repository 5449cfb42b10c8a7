#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

// The one way out of the game: every outbound link waits behind a parental gate, a sum in words that an
// adult solves and a small child cannot. On "_ScriptFolder" of each scene with links; it holds the gate's
// template and the notice shown when the device cannot open a link.
class ParentalGate : public eng::Behaviour {
 public:
  const eng::Prefab* gate = nullptr;
  const eng::Prefab* link_notice = nullptr;

  // Shows the gate for `url` under "Canvas". Only a solved gate opens the link; `after_open` runs then
  // (whether the device could open it or not). Nothing happens for an empty link or while a gate is open.
  void Ask(const std::string& url, std::function<void()> after_open);
  // The device could not open a link: a short notice, in the player's language.
  void ShowLinkNotice();

 private:
  eng::WeakRef shown_gate;  // one gate at a time
};

// Asks the scene's gate (on "_ScriptFolder"). Without a gate nothing is opened.
void open_link_after_gate(eng::World& world, const std::string& url, std::function<void()> after_open = {});

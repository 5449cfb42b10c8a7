/*
 * Watches its own height and calls the ride controller on the first frame above the trigger height
 * that follows one at or below it. With heights of -1.2 and then -0.9, the first arms it and the
 * second fires; btn_on then blocks any repeat.
 */
#include "game/machines/buttons/BTN_seisei.h"

#include "engine/core/prefab.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"

void BTN_seisei::Start() {
  anotherScript = find_ride_controller(world());
  // Arms a trigger that already starts low, even if it has risen past the height by its first
  // Update.
  below = object().position().y <= kTriggerHeight;
}

void BTN_seisei::Update() {
  if (object().position().y <= kTriggerHeight) {
    below = true;
  } else if (below && btn_on <= 0) {
    CallFunction_btn_seisei();
    btn_on = 1;
  }
}

void BTN_seisei::CallFunction_btn_seisei() {
  if (GameControllerScript* ride = anotherScript.get()) ride->Btn_seisei();
}

REGISTER_BEHAVIOUR(BTN_seisei) {
  c.method("CallFunction_btn_seisei", &BTN_seisei::CallFunction_btn_seisei)
      .partner(kRideController)
      .require_node("position", [](const eng::NodeSpec& node) -> std::string {
        if (node.position.y <= BTN_seisei::kTriggerHeight) return {};
        return "the next bar's trigger must start at or below height -1, so that it fires as the bar rises";
      });
}

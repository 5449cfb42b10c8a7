#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/parental_gate.h"
#include "tests/support/prefab_builder.h"

namespace testing_support {

// A parental gate of the real shape for fixture scenes: the question, a pad with the typed answer, ten keys
// bound to onClickKey(k) and OK, the panel (a tap beside the keys is onClickMiss) and the way back beside the
// pad.
inline eng::Prefab parental_gate_prefab() {
  using V = eng::FieldValue;
  PrefabBuilder gate("Gate");
  gate.tag("parental_gate");
  auto bind = [&gate](int node, const char* method, std::optional<long long> argument = std::nullopt) {
    gate.at(node).tap("ParentalGatePanel", method);
    gate.prefab().nodes[static_cast<size_t>(node)].tap->target = eng::NodeRef{0};
    if (argument) gate.prefab().nodes[static_cast<size_t>(node)].tap->argument = V{*argument};
  };
  bind(gate.node("Frame", 0), "onClickMiss");
  const int question = gate.node("Question", 0);
  gate.text();
  const int pad = gate.node("Pad", 0);
  const int entry = gate.node("Entry", pad);
  gate.text();
  std::vector<eng::NodeRef> keys;
  for (int k = 0; k < 10; ++k) {
    const int key = gate.node("Key" + std::to_string(k), pad);
    bind(key, "onClickKey", k);
    keys.push_back({key});
  }
  const int ok = gate.node("OkBtn", pad);
  bind(ok, "onClickOk");
  const int back = gate.node("BackBtn", 0);
  gate.position({-1.9f, -2.2f, 0});
  bind(back, "onClickBack");
  gate.at(0).behaviour("ParentalGatePanel", {{"question", V{eng::NodeRef{question}}},
                                             {"entry", V{eng::NodeRef{entry}}},
                                             {"pad", V{eng::NodeRef{pad}}},
                                             {"keys", V{keys}},
                                             {"ok", V{eng::NodeRef{ok}}},
                                             {"back", V{eng::NodeRef{back}}}});
  return std::move(gate.prefab());
}

// Taps the keys that answer the newest open gate, as an adult (pass) or a child (fail) would, a frame
// each. False when no gate asks a question now.
inline bool answer_parental_gate(eng::World& world, bool pass) {
  const std::vector<eng::Object*> keys = world.system<eng::ParentalGates>().answer_taps(pass);
  for (eng::Object* key : keys) {
    world.queue_tap(*key);
    world.step();
  }
  return !keys.empty();
}

}  // namespace testing_support

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// The network check: while the device is offline, one network alert covers the screen.
class NetCheckScript : public eng::Behaviour {
 public:
  eng::WeakRef canvas_Alert;
  const eng::Prefab* netAlt = nullptr;

  void Update() override;

  int NetOff() const { return netOff; }
  void SetNetOff(int value) { netOff = value; }

 private:
  int netOff = 0;
};

// Whether the platform reports any connection.
bool network_reachable(eng::World& world);

#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"

// The intro scene: marks the first launch and goes on to the title scene, except on iOS, where the notice's
// confirm button leads on.
class intro_controller_Script : public eng::Behaviour {
 public:
  int Kidou_num = 0;
  bool ForceTest = false;

  void Start() override;
  void LoadScene(std::string sceneName);

 private:
  int oscheck = 0;
  eng::WeakRef LoadPanel;
  std::shared_ptr<eng::SceneLoad> async;
};

#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"

// The intro notice's confirm button: opens the title scene.
class UnderstandBtnScript : public eng::Behaviour {
 public:
  void Start() override;
  void onClickAct();
  void LoadScene(std::string sceneName);

 private:
  eng::WeakRef LoadPanel;
  std::shared_ptr<eng::SceneLoad> async;
};

#pragma once

#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"
#include "engine/store/date.h"

namespace eng {
struct Image;
}

// The title scene's start button: bobs, and opens the ride behind the loading panel.
class StartBtnScript : public eng::Behaviour {
 public:
  int kidou_count = 0;
  const eng::Image* Sprite_Change_j = nullptr;
  const eng::Image* Sprite_Change_e = nullptr;
  bool ForceTest1 = false;

  void Awake() override;
  void Start() override;
  void onClickAct();
  void LoadScene(std::string sceneName);

 private:
  eng::WeakRef LoadPanel;
  std::shared_ptr<eng::SceneLoad> async;
  std::optional<eng::Date> today;
};

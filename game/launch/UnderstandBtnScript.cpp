/*
 * Finds the loading panel in Start and hands it to the shared loading routine on a tap.
 */
#include "game/launch/UnderstandBtnScript.h"

#include "game/common/partners.h"
#include "game/launch/scene_loading.h"

void UnderstandBtnScript::Start() {
  LoadPanel = find_load_panel(world());
}

void UnderstandBtnScript::onClickAct() {
  LoadScene("TitleScene");
  log().info("androidだにゃー");
}

void UnderstandBtnScript::LoadScene(std::string sceneName) {
  // The weak reference is resolved here, so a panel that has gone since Start arrives as null.
  start_routine(load_scene_routine(*this, std::move(sceneName), LoadPanel.get(), async));
}

REGISTER_BEHAVIOUR(UnderstandBtnScript) {
  c.method("onClickAct", &UnderstandBtnScript::onClickAct)
      .method("LoadScene", &UnderstandBtnScript::LoadScene)
      .partner(kLoadPanel);
}

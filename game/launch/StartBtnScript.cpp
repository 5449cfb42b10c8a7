/*
 * Runs the start button from its first look to the scene change. Awake looks up the loading panel
 * and the stored count, and Start picks the picture and begins the bobbing. A tap then clears the
 * title's objects and hands over to the shared loading routine, which removes this button too.
 */
#include "game/launch/StartBtnScript.h"

#include "engine/media/sprite.h"
#include "engine/store/save_store.h"
#include "engine/tween/tweens.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/hearts/saved_state.h"
#include "game/launch/LocalizationController.h"
#include "game/launch/scene_loading.h"

void StartBtnScript::Awake() {
  LoadPanel = find_load_panel(world());
  // The count is 0 both without a save store and when the key has not been written yet.
  const eng::SaveStore* saves = world().services().saves;
  kidou_count = saves ? saves->GetInt("Kidou_c", 0) : 0;
}

void StartBtnScript::Start() {
  if (ForceTest1) today = reset_saved_state(world());
  const eng::Image* face = in_language(world(), Sprite_Change_j, Sprite_Change_e);
  if (face && object().sprite()) object().sprite()->image = face;
  // One way takes 0.3 s, so a full bob takes 0.6 s and repeats without end. The link ties the
  // tween to the button, which the loading routine destroys while the bob is still running.
  world()
      .system<eng::Tweens>()
      .local_move(object(), {0, -13, -47}, 0.3f)
      .loops(-1, eng::LoopType::Yoyo)
      .link(object());
}

void StartBtnScript::onClickAct() {
  // The title scene is expected to hold all three; a missing one is logged and the ride still starts.
  auto remove = [&](eng::Object* target, const std::string& what) {
    if (target)
      destroy(target);
    else
      log().warning("start button: no " + what + " to remove");
  };
  remove(find_with_tag("title_moji"), "object tagged title_moji");
  remove(find_with_tag("Set_menu_title"), "object tagged Set_menu_title");
  remove(find("BG"), "object named BG");
  LoadScene("MainScene");
}

void StartBtnScript::LoadScene(std::string sceneName) {
  // The routine keeps a reference to async and fills it in. It also destroys this object, so no
  // later step may count on the button still being there.
  start_routine(load_scene_routine(*this, std::move(sceneName), LoadPanel.get(), async));
}

REGISTER_BEHAVIOUR(StartBtnScript) {
  using S = StartBtnScript;
  c.field("kidou_count", &S::kidou_count)
      .field("Sprite_Change_j", &S::Sprite_Change_j)
      .field("Sprite_Change_e", &S::Sprite_Change_e)
      .field("ForceTest1", &S::ForceTest1)
      .method("onClickAct", &S::onClickAct)
      .method("LoadScene", &S::LoadScene)
      .partner(kLoadPanel)
      .partner(kLanguageFlag);
}

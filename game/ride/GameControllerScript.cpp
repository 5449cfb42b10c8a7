/*
 * Runs the ride scene from one train speed, speed_densha, which drives six landscape layers of two
 * pieces each. Start creates the scenery and ends with the button bar; Update shows the status
 * line, raises the speed in automatic running, turns it into a rate for each layer and scrolls the
 * pieces. The main train stands at a fixed place while the landscape passes. Train switches, speed
 * steps and toggles are called from outside and act through the shared speed and flags.
 */
#include "game/ride/GameControllerScript.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "game/common/language.h"
#include "game/common/machine_depth.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"

using eng::Vec3;

// Rows run from the farthest layer (depth 65) to the nearest (30). Member pointers let Start and
// Update treat all six in one loop. The prefabs in a row's lists must carry the row's tags,
// because scroll_layer finds the pieces only by them.
const GameControllerScript::Layer GameControllerScript::kLayers[6] = {
    {&GameControllerScript::bg05_speed, &GameControllerScript::bg05speed_ac,
     &GameControllerScript::bg_5_1_kirikae, &GameControllerScript::bg_5_2_kirikae, "bg05_1", "bg05_2", 2.2f,
     2.2f, 65},
    {&GameControllerScript::bg04_speed, &GameControllerScript::bg04speed_ac,
     &GameControllerScript::bg_4_1_kirikae, &GameControllerScript::bg_4_2_kirikae, "bg04_1", "bg04_2", 2.5f,
     2.5f, 60},
    {&GameControllerScript::bg03_speed, &GameControllerScript::bg03speed_ac,
     &GameControllerScript::bg_3_1_kirikae, &GameControllerScript::bg_3_2_kirikae, "bg03_1", "bg03_2", 0.55f,
     0.55f, 55},
    {&GameControllerScript::bg02_speed, &GameControllerScript::bg02speed_ac,
     &GameControllerScript::bg_2_1_kirikae, &GameControllerScript::bg_2_2_kirikae, "bg02_1", "bg02_2", 0.55f,
     0.55f, 45},
    // Layer 1 is created at height 1 and wraps to 1.1.
    {&GameControllerScript::bg01_speed, &GameControllerScript::bg01speed_ac,
     &GameControllerScript::bg_1_1_kirikae, &GameControllerScript::bg_1_2_kirikae, "bg01_1", "bg01_2", 1.0f,
     1.1f, 35},
    {&GameControllerScript::bg00_speed, &GameControllerScript::bg00speed_ac,
     &GameControllerScript::bg_00_1_kirikae, &GameControllerScript::bg_00_2_kirikae, "bg00_1", "bg00_2", 1.1f,
     1.1f, 30},
};

void GameControllerScript::Awake() {
  speed_densha = 0;
}

// A bg_kirikae outside the list, or an empty entry, creates nothing, so lists of different lengths
// do not cause a bad access.
void GameControllerScript::create_piece(const std::vector<const eng::Prefab*>& list, const Vec3& at) {
  if (bg_kirikae >= 0 && static_cast<size_t>(bg_kirikae) < list.size() &&
      list[static_cast<size_t>(bg_kirikae)])
    world().instantiate(*list[static_cast<size_t>(bg_kirikae)], at);
}

void GameControllerScript::Start() {
  if (jyukys) world().instantiate(*jyukys, {0, 0, kMachineDepth});

  instantiate_in_language(world(), AsobikataBtn_j, AsobikataBtn_e, canvas.get());

  // Piece 2 starts exactly one width to the left of piece 1, so it comes into view as both move
  // right. scroll_layer relies on this spacing.
  for (const Layer& layer : kLayers) {
    create_piece(this->*layer.piece1, {0, layer.height_created, layer.depth});
    create_piece(this->*layer.piece2, {-kPieceWidth, layer.height_created, layer.depth});
  }
  // The sky is not in kLayers, so it never scrolls; depth 70 puts it behind every layer.
  create_piece(sora_kirikae, {0, -0.8f, 70});

  Btn_seisei();
}

void GameControllerScript::Btn_seisei() {
  for (const eng::Prefab* b : btn)
    if (b) world().instantiate_under(*b, canvas.get(), true);
}

void GameControllerScript::scroll_layer(const Layer& layer) {
  eng::Object* p1 = find_with_tag(layer.tag1);
  eng::Object* p2 = find_with_tag(layer.tag2);
  // The pieces climb by the controller's own height each frame; the controller stands at height 0.
  const float h = object().position().y;
  const Vec3 step{this->*layer.rate * delta_time(), h, 0};
  if (p1) p1->translate_local(step);
  if (p2) p2->translate_local(step);
  if (!p1 || !p2) return;
  // A piece that has gone a full width right goes back to one width left of its partner. Measuring
  // from the partner keeps the overshoot: with piece 1 at width + 0.03 and piece 2 at 0.03, piece
  // 1 lands at 0.03 - width and no gap opens.
  if (p1->position().x >= kPieceWidth)
    p1->set_position({p2->position().x - kPieceWidth, layer.height, layer.depth});
  if (p2->position().x >= kPieceWidth)
    p2->set_position({p1->position().x - kPieceWidth, layer.height, layer.depth});
}

void GameControllerScript::show_status() {
  eng::Object* label = Test_Text_Obj.get();
  if (!label || !label->text()) return;
  // The text is built only when what it shows changes, not every frame.
  const Status now{label->id(), zairaisen_variation, shinkansen_variation, densha_shitei,
                   mascon_mode, bg_kirikae,          shuppatsu_shinkou,    speed_densha};
  // The label's id is part of the comparison, so a replaced label gets its text even when no value
  // has changed.
  if (status_shown_ == now) return;
  status_shown_ = now;
  label->text()->text = "在来線：" + eng::number_text(zairaisen_variation) + "/新幹線：" +
                        eng::number_text(shinkansen_variation) + "/電車指定：" +
                        eng::number_text(densha_shitei) + "/マスコン：" + eng::number_text(mascon_mode) +
                        "/BG：" + eng::number_text(bg_kirikae) + "/出発進行：" +
                        eng::number_text(shuppatsu_shinkou) + "速度：" + eng::number_text(speed_densha);
}

void GameControllerScript::Update() {
  show_status();

  // The automatic ramp needs both flags at 0 and adds 0.01 per frame, not per second: from 0 to 1
  // takes about 100 frames. It only raises the speed; one already at or above the setting stays.
  if (mascon_mode == 0 && shuppatsu_shinkou == 0 && speed_densha < zairaisen_SpeedSetting)
    speed_densha += 0.01f;

  for (const Layer& layer : kLayers) this->*layer.rate = this->*layer.factor * speed_densha;
  for (const Layer& layer : kLayers) scroll_layer(layer);
}

int GameControllerScript::draw_train(int variation, bool& redrawn) {
  densha_shitei = random().range(0, variation);
  // A repeat of the last index is drawn again, but only once, so the same train can still return:
  // with 83 entries, about 1 time in 6889 (83 x 83). densha_serect is shared by both kinds, so a
  // bullet train's index also counts as a repeat for a conventional one.
  redrawn = densha_shitei == densha_serect;
  if (redrawn) densha_shitei = random().range(0, variation);
  return densha_shitei;
}

void GameControllerScript::place_main_train(const std::vector<const eng::Prefab*>& list) {
  if (densha_shitei >= 0 && static_cast<size_t>(densha_shitei) < list.size() &&
      list[static_cast<size_t>(densha_shitei)])
    world().instantiate(*list[static_cast<size_t>(densha_shitei)], {0.9f, -0.8f, 32.5f});
}

void GameControllerScript::zairaisen_henkou() {
  bool redrawn = false;
  draw_train(zairaisen_variation, redrawn);
  // The old train goes before the new one is created: both carry this tag, and a later search
  // could pick the new one.
  destroy(find_with_tag("densha_0"));
  place_main_train(zairaisen);
  densha_serect = densha_shitei;
  // In automatic running the speed jumps to the setting without the ramp; in lever mode the
  // child's speed is kept.
  if (mascon_mode == 0) speed_densha = zairaisen_SpeedSetting;
  log().info((redrawn ? "2回目" : "1回目") + eng::number_text(densha_shitei));
}

void GameControllerScript::shinkansen_henkou() {
  destroy(find_with_tag("densha_0"));
  bool redrawn = false;
  draw_train(shinkansen_variation, redrawn);
  place_main_train(shinkansen);
  if (mascon_mode == 0) speed_densha = shinkansen_SpeedSetting;
  densha_serect = densha_shitei;
  log().info((redrawn ? "3回目" : "1回目") + eng::number_text(densha_shitei));
}

// One call is one step, and the lever calls it every frame. The limit is tested before the step,
// so 1.998 becomes 2.003 and further calls do nothing. A speed already above 2 is not lowered.
void GameControllerScript::Speed_Up_1() {
  if (speed_densha < 2 && speed_densha <= MaxSpeedSetting) speed_densha += 0.005f;
}
void GameControllerScript::Speed_Up_2() {
  if (speed_densha < 4 && speed_densha <= MaxSpeedSetting) speed_densha += 0.01f;
}
void GameControllerScript::Speed_Up_3() {
  if (speed_densha <= MaxSpeedSetting) speed_densha += 0.03f;
}
void GameControllerScript::Speed_Down_1() {
  if (speed_densha > 0) speed_densha -= 0.003f;
}
void GameControllerScript::Speed_Down_2() {
  if (speed_densha > 0) speed_densha -= 0.005f;
}

// The mode is a float that holds exactly 0 or 1 after a toggle; TapScript moves the lever only
// when it equals 1.
void GameControllerScript::Mascon_mode_toggle() {
  mascon_mode = mascon_mode == 0 ? 1.0f : 0.0f;
}
void GameControllerScript::Shuppatsu_shinkou_toggle() {
  shuppatsu_shinkou = shuppatsu_shinkou == 0 ? 1 : 0;
}

REGISTER_BEHAVIOUR(GameControllerScript) {
  using G = GameControllerScript;
  c.field("canvas", &G::canvas)
      .field("Test_Text_Obj", &G::Test_Text_Obj)
      .field("bg_kirikae", &G::bg_kirikae)
      .field("AsobikataBtn_j", &G::AsobikataBtn_j)
      .field("AsobikataBtn_e", &G::AsobikataBtn_e)
      .field("zairaisen", &G::zairaisen)
      .field("shinkansen", &G::shinkansen)
      .field("jyukys", &G::jyukys)
      .field("btn", &G::btn)
      .field("bg_5_1_kirikae", &G::bg_5_1_kirikae)
      .field("bg_5_2_kirikae", &G::bg_5_2_kirikae)
      .field("bg_4_1_kirikae", &G::bg_4_1_kirikae)
      .field("bg_4_2_kirikae", &G::bg_4_2_kirikae)
      .field("bg_3_1_kirikae", &G::bg_3_1_kirikae)
      .field("bg_3_2_kirikae", &G::bg_3_2_kirikae)
      .field("bg_2_1_kirikae", &G::bg_2_1_kirikae)
      .field("bg_2_2_kirikae", &G::bg_2_2_kirikae)
      .field("bg_1_1_kirikae", &G::bg_1_1_kirikae)
      .field("bg_1_2_kirikae", &G::bg_1_2_kirikae)
      .field("bg_00_1_kirikae", &G::bg_00_1_kirikae)
      .field("bg_00_2_kirikae", &G::bg_00_2_kirikae)
      .field("sora_kirikae", &G::sora_kirikae)
      .method("zairaisen_henkou", &G::zairaisen_henkou)
      .method("shinkansen_henkou", &G::shinkansen_henkou)
      .method("Btn_seisei", &G::Btn_seisei)
      .method("Speed_Up_1", &G::Speed_Up_1)
      .method("Speed_Up_2", &G::Speed_Up_2)
      .method("Speed_Up_3", &G::Speed_Up_3)
      .method("Speed_Down_1", &G::Speed_Down_1)
      .method("Speed_Down_2", &G::Speed_Down_2)
      .method("Mascon_mode_toggle", &G::Mascon_mode_toggle)
      .method("Shuppatsu_shinkou_toggle", &G::Shuppatsu_shinkou_toggle)
      // The train switches draw from the first 83 and 38 entries, and find the main train by its tag;
      // the button bar has 23 buttons.
      .require_min_size("zairaisen", 83)
      .require_min_size("shinkansen", 38)
      .require_tag("zairaisen", "densha_0")
      .require_tag("shinkansen", "densha_0")
      .require_min_size("btn", 23)
      .require_object("canvas")
      .partner(kLanguageFlag);
}

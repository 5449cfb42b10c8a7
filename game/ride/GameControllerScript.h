/*
 * Declares the ride scene's shared state and the operations that change it. Other behaviours read
 * and set the speed and flags through plain accessors without range checks, or call the step and
 * toggle methods. Update turns the speed into layer rates each frame, so a newly set speed shows
 * at the next Update.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// The ride controller: builds the ride scene around the train, holds the train speed and the shared ride
// flags, runs the automatic ramp, scrolls and wraps the landscape, and switches the main train.
class GameControllerScript : public eng::Behaviour {
 public:
  // Editor fields.
  eng::WeakRef canvas;
  // May be empty: without a label, or with one that has no text, the status line is skipped.
  eng::WeakRef Test_Text_Obj;
  // Index into the landscape and sky lists. This class creates pieces from it only in Start, so a
  // later change alters the status label but not the pieces already standing.
  int bg_kirikae = 0;
  const eng::Prefab* AsobikataBtn_j = nullptr;
  const eng::Prefab* AsobikataBtn_e = nullptr;
  std::vector<const eng::Prefab*> zairaisen;
  std::vector<const eng::Prefab*> shinkansen;
  const eng::Prefab* jyukys = nullptr;
  std::vector<const eng::Prefab*> btn;
  std::vector<const eng::Prefab*> bg_5_1_kirikae, bg_5_2_kirikae, bg_4_1_kirikae, bg_4_2_kirikae,
      bg_3_1_kirikae, bg_3_2_kirikae, bg_2_1_kirikae, bg_2_2_kirikae, bg_1_1_kirikae, bg_1_2_kirikae,
      bg_00_1_kirikae, bg_00_2_kirikae, sora_kirikae;

  // The latest drawn train index. Both switches overwrite it, so setting it from outside does not
  // choose the next train.
  int densha_shitei = 0;

  // The shared ride state.
  float Speed_densha() const { return speed_densha; }
  void SetSpeed_densha(float v) { speed_densha = v; }
  float Mascon_mode() const { return mascon_mode; }
  // 0 means automatic running and 1 means the lever; other values satisfy neither the ramp nor the
  // lever.
  void SetMascon_mode(float v) { mascon_mode = v; }
  int Bg_kirikae() const { return bg_kirikae; }
  void SetBg_kirikae(int v) { bg_kirikae = v; }
  int Shuppatsu_shinkou() const { return shuppatsu_shinkou; }
  void SetShuppatsu_shinkou(int v) { shuppatsu_shinkou = v; }
  int Big_reset() const { return big_reset; }
  void SetBig_reset(int v) { big_reset = v; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void zairaisen_henkou();
  void shinkansen_henkou();
  void Btn_seisei();
  void Speed_Up_1();
  void Speed_Up_2();
  void Speed_Up_3();
  void Speed_Down_1();
  void Speed_Down_2();

  // Scene controls: the lever-mode switch, the departure hold and their toggles.
  void Mascon_mode_toggle();
  void Shuppatsu_shinkou_toggle();

  // Both the distance between a layer's two pieces and the x at which a piece wraps.
  static constexpr float kPieceWidth = 31.97f;

 private:
  // Holds pointers to members, not values, so one static table works for any controller instance.
  struct Layer {
    float GameControllerScript::*factor;
    float GameControllerScript::*rate;
    std::vector<const eng::Prefab*> GameControllerScript::*piece1;
    std::vector<const eng::Prefab*> GameControllerScript::*piece2;
    const char* tag1;
    const char* tag2;
    float height_created;
    float height;
    float depth;
  };
  static const Layer kLayers[6];

  // What the status label shows, and the label it was written into.
  struct Status {
    eng::ObjectId label;
    int zairaisen_variation, shinkansen_variation, densha_shitei;
    float mascon_mode;
    int bg_kirikae, shuppatsu_shinkou;
    float speed_densha;
    // Compares member by member, so a value added to the label's text must be added here too or
    // its changes will not refresh the label.
    bool operator==(const Status&) const = default;
  };

  void show_status();
  void create_piece(const std::vector<const eng::Prefab*>& list, const eng::Vec3& at);
  void scroll_layer(const Layer& layer);
  int draw_train(int variation, bool& redrawn);
  void place_main_train(const std::vector<const eng::Prefab*>& list);

  float speed_densha = 1;
  // Checked by the Speed_Up methods only; SetSpeed_densha can go past it.
  float MaxSpeedSetting = 6;
  // Serves both as the ramp's limit and as the speed given to a new conventional train.
  float zairaisen_SpeedSetting = 2;
  float shinkansen_SpeedSetting = 6;
  // Index of the last train switched to, from either list. It starts at 0, so a first draw of 0 is
  // drawn again.
  int densha_serect = 0;
  float mascon_mode = 0;
  int shuppatsu_shinkou = 0;
  // Bound of the draw; keep it in step with the minimum list size that the registration demands.
  int zairaisen_variation = 83;
  int shinkansen_variation = 38;
  int big_reset = 0;
  std::optional<Status> status_shown_;
  // Distance per second for each unit of speed: at speed 2 the bg05 layer moves 0.2 a second and
  // bg00 moves 2.8.
  float bg05_speed = 0.1f, bg04_speed = 0.2f, bg03_speed = 0.4f, bg02_speed = 0.7f, bg01_speed = 1,
        bg00_speed = 1.4f;
  float bg05speed_ac = 1, bg04speed_ac = 1, bg03speed_ac = 1, bg02speed_ac = 1, bg01speed_ac = 1,
        bg00speed_ac = 1;
};

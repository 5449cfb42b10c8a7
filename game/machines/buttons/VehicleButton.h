#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/machines/machine_group.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/GameControllerScript.h"

namespace eng {
class Animator;
struct AudioClip;
struct Prefab;
}  // namespace eng

// What a vehicle button's press brings out.
enum class VehiclePress {
  Grow,         // the machine group big, bigger, then back to rest, one step a press (kept in Big_reset)
  Pulse,        // the machine group swells once and settles back
  BigMachines,  // the four big machines in place of the group, the next one at every press
  Trailer,      // a big trailer along the road, one at a time
  RacingCar,    // a racing car along the road
};

// What tells one vehicle button from another.
struct VehicleButtonDesign {
  VehiclePress press;
  // A special-period button stays put, lives `btn_interval` seconds, then puts the scene back, tells the
  // heart ledger the period is over and removes itself. A free button drifts up the bar instead.
  bool special;
  const char* flag;       // the animation flag a press that takes effect sets
  float first_machine_x;  // where entry 0 of the big machines stands
  bool sparkle_on_start;  // plays the sparkle when the button starts
};

// A button of the special-vehicle panel or its free twin in the button bar. Each press kind is written once;
// the twins differ only in their VehicleButtonDesign.
//
// sp_big_BTN, sp_big_dump_BTN, sp_big_trailer_BTN, sp_F1_BTN and their free twins No_sp_big_BTN,
// No_sp_big_dump_BTN, No_sp_big_trailer_BTN, No_sp_F1_BTN are this design.
class VehicleButton : public eng::Behaviour {
 public:
  static constexpr eng::Vec3 kMachinePlace{0, -0.55f, kMachineDepth};
  static constexpr eng::Vec3 kRoadEntry{24.9f, -2.7f, 7.5f};
  static constexpr eng::Vec3 kGroupPlace{0, 0, kMachineDepth};
  static constexpr int kMachineCount = 4;
  static constexpr int kRacingCarDraws = 10;
  static constexpr float kExpiryPause = 0.2f;

  // Editor fields (each class registers those of its press).
  int btn_interval = 60;
  std::vector<const eng::Prefab*> bigdump_list;
  const eng::Prefab* jyukys = nullptr;  // the resting group the big machines give way to at the end
  std::vector<const eng::Prefab*> bigtrailer;
  std::vector<const eng::Prefab*> F1_list;
  const eng::AudioClip* spent_se = nullptr;  // the pulse's soft "nothing more" once it is spent

  void Awake() override;
  void Start() override;
  void Update() override;

  void onClickAct();
  // Animation hooks: the period is over; the bump sound.
  void CallFunction();
  void boin_se();

  // The trailer lock: 1 while a trailer this button sent is on its way.
  int Ikkai() const { return ikkai; }
  void SetIkkai(int value) { ikkai = value; }
  void Addikkai() { ikkai = 0; }
  // The index the next big machine or racing car comes from; the latest draw; the last trailer drawn.
  int List() const { return list; }
  int List_1() const { return list_1; }
  int Car_list() const { return car_list; }
  const VehicleButtonDesign& design() const { return design_; }

  template <class T>
  static void describe(eng::ClassBuilder<T>& c, const VehicleButtonDesign& d) {
    using B = VehicleButton;
    c.method("onClickAct", &B::onClickAct).partner(kSoundBoard);
    if (d.special)
      c.field("btn_interval", &B::btn_interval)
          .method("CallFunction", &B::CallFunction)
          .partner(kHeartLedger);
    switch (d.press) {
      case VehiclePress::Grow:
        c.partner(kRideController);
        break;
      case VehiclePress::Pulse:
        c.method("boin_se", &B::boin_se).field("spent_se", &B::spent_se).require_object("spent_se");
        break;
      case VehiclePress::BigMachines:
        c.field("bigdump_list", &B::bigdump_list)
            .require_min_size("bigdump_list", kMachineCount)
            .require_tag("bigdump_list", kMachineGroupTag);
        if (d.special)
          c.field("jyukys", &B::jyukys).require_object("jyukys").require_tag("jyukys", kMachineGroupTag);
        break;
      case VehiclePress::Trailer:
        c.field("bigtrailer", &B::bigtrailer)
            .method("Addikkai", &B::Addikkai)
            .require_min_size("bigtrailer", 1)
            .require_tag("bigtrailer", "trailer");
        break;
      case VehiclePress::RacingCar:
        c.field("F1_list", &B::F1_list)
            .require_min_size("F1_list", kRacingCarDraws)
            .require_tag("F1_list", "F1");
        break;
    }
  }

 protected:
  explicit VehicleButton(const VehicleButtonDesign& design) : design_(design) {}

 private:
  void grow();
  void pulse();
  void next_big_machine();
  void send_trailer();
  void send_racing_car();
  // The special period's end: the scene as it was, the ledger told, the button gone.
  eng::Routine life_timer();
  void restore();
  void set_flag();

  const VehicleButtonDesign& design_;
  eng::Animator* anim = nullptr;
  heart_controller_Script* anotherScript = nullptr;
  Audio_Controller* SE_script = nullptr;
  eng::WeakBehaviour<GameControllerScript> anotherScript2;
  int btn_on = 0;
  int list = 0;
  int list_1 = 1;
  int car_list = 0;
  int ikkai = 0;
};

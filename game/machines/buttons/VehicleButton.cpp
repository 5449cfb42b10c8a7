/*
 * Carries out the press its design names: growing or pulsing the machine group, bringing in a big
 * machine, or sending a trailer or racing car along the road. The design also sets how the button
 * ends. A special one starts life_timer, which undoes the press's effect, reports to the heart
 * ledger and destroys the button; a free one drifts up the bar instead. Partners are looked up at
 * the start, the ledger for special buttons and the ride controller for Grow, so the other kinds
 * hold null there.
 */
#include "game/machines/buttons/VehicleButton.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "engine/tween/tweens.h"
#include "game/machines/buttons/bar_drift.h"
#include "game/machines/buttons/spent_button.h"

using eng::Vec3;

namespace {
constexpr float kPulseScale = 0.05f;  // the pulse's widest, held a second
}  // namespace

void VehicleButton::Awake() {
  SE_script = find_sound_board(world());
}

void VehicleButton::Start() {
  // A second try, for a sound board that could not be found yet during Awake.
  if (!SE_script) SE_script = find_sound_board(world());
  if (design_.special) anotherScript = find_heart_ledger(world());
  if (design_.press == VehiclePress::Grow) anotherScript2 = find_ride_controller(world());
  anim = object().animator();
  if (design_.sparkle_on_start && SE_script) SE_script->kirakira_se();
  if (design_.special) start_routine(life_timer());
}

void VehicleButton::Update() {
  if (!design_.special) drift_up(*this);
}

void VehicleButton::onClickAct() {
  switch (design_.press) {
    case VehiclePress::Grow:
      grow();
      break;
    case VehiclePress::Pulse:
      pulse();
      break;
    case VehiclePress::BigMachines:
      next_big_machine();
      break;
    case VehiclePress::Trailer:
      send_trailer();
      break;
    case VehiclePress::RacingCar:
      send_racing_car();
      break;
  }
}

void VehicleButton::set_flag() {
  if (anim) anim->SetBool(design_.flag, true);
}

// Instant size steps kept in Big_reset; a press without a machine group or ride controller is ignored.
void VehicleButton::grow() {
  GameControllerScript* ride = anotherScript2.get();
  eng::Object* group = find_machine_group(world());
  if (!ride || !group) return;
  struct Step {
    float scale;
    bool sparkle;
  };
  // Indexed by Big_reset: 0 gives scale 0.03, 1 gives 0.04, and 2 returns to the resting size with
  // the sparkle, after which the count starts again at 0.
  static constexpr Step kSteps[3] = {{0.03f, false}, {0.04f, false}, {kRestingScale.x, true}};
  const int at = ride->Big_reset();
  // Big_reset belongs to the ride controller and can be set from elsewhere, so it is checked
  // before it serves as an index.
  if (at < 0 || at > 2) return;
  const Step& step = kSteps[at];
  if (SE_script) step.sparkle ? SE_script->kirakira_se() : SE_script->boin_se();
  scale_machine_group(*group, step.scale);
  ride->SetBig_reset((at + 1) % 3);
  set_flag();
}

void VehicleButton::pulse() {
  if (btn_on != 0) {
    play_spent(object(), spent_se);
    return;
  }
  // Spent before the group is looked up: unlike grow, a press that finds no group still uses up
  // the button.
  btn_on = 1;
  show_spent(object());
  boin_se();
  if (eng::Object* group = find_machine_group(world())) {
    // As large as the view holds it whole. A group that would leave the view swells in from the edge and
    // goes back where it stood; one that fits leaves its x to itself (a big machine may be driving).
    const MachineGroupFit rest = fit_machine_group(*group, kRestingScale.x);
    // Both fits are taken before any tween runs, so the way back leads to the place the group held
    // at the press.
    const MachineGroupFit out = fit_machine_group(*group, kPulseScale);
    // The tolerance keeps rounding from counting as a move: a difference of 0.00005 leaves x
    // alone, while 0.5 makes the sequence move it.
    const bool moves = std::abs(out.x - rest.x) > 1e-4f;
    eng::Sequence swell = world().system<eng::Tweens>().sequence();
    // The whole pulse lasts 4 s: 1.5 s out, 1 s held and 1.5 s back.
    swell = append_machine_group_scale(swell, *group, out, moves, 1.5f, eng::Ease::OutBounce).interval(1);
    append_machine_group_scale(swell, *group, rest, moves, 1.5f, eng::Ease::OutExpo);
  }
  set_flag();
}

void VehicleButton::next_big_machine() {
  if (list < 0 || list >= kMachineCount) list = 0;
  // Checked before the old group is destroyed, so a missing prefab leaves the present machine
  // standing. The turn does not advance either.
  if (static_cast<size_t>(list) >= bigdump_list.size() || !bigdump_list[static_cast<size_t>(list)]) return;
  if (SE_script) SE_script->bigtrack_horn_se();
  destroy(find_machine_group(world()));
  // Only the machine at index 0 uses the design's own x. The modulo below brings index 0 round
  // again after the last machine, so this holds on every round.
  const Vec3 at = list == 0 ? Vec3{design_.first_machine_x, kMachinePlace.y, kMachinePlace.z} : kMachinePlace;
  world().instantiate(*bigdump_list[static_cast<size_t>(list)], at);
  list = (list + 1) % kMachineCount;
  set_flag();
}

void VehicleButton::send_trailer() {
  if (SE_script) SE_script->bigtrack_horn_se();
  // The horn has already sounded, so a press that sends nothing is still heard.
  if (ikkai != 0 || bigtrailer.empty()) return;
  const int r = random().range(0, static_cast<int>(bigtrailer.size()));
  if (const eng::Prefab* trailer = bigtrailer[static_cast<size_t>(r)])
    world().instantiate(*trailer, kRoadEntry);
  car_list = r;
  set_flag();
  // Set even when the drawn entry is null, so that such a draw also counts as the one trailer.
  ikkai = 1;
}

// Creates the car the previous accepted press drew; a draw that repeats it creates nothing.
void VehicleButton::send_racing_car() {
  if (SE_script) SE_script->F1_se();
  const int a = random().range(0, kRacingCarDraws);
  list_1 = a;
  // With list at 0, a draw of 1 sends car 0 and stores 1. Another 1 then sends nothing, and a draw
  // of 0 sends car 1.
  if (a == list) return;
  if (static_cast<size_t>(list) < F1_list.size() && F1_list[static_cast<size_t>(list)])
    world().instantiate(*F1_list[static_cast<size_t>(list)], kRoadEntry);
  set_flag();
  // Stored even if no prefab stood at the old index; otherwise the button would stay on that empty
  // entry.
  list = a;
}

void VehicleButton::CallFunction() {
  if (anotherScript) anotherScript->SP_BTN_ONOFF();
}

void VehicleButton::boin_se() {
  if (SE_script) SE_script->boin_se();
}

// The effect is undone and the ledger told before the pause, so the button's object outlasts its
// effect by kExpiryPause. Should the object go earlier, the routine ends with it and the remaining
// steps do not run.
eng::Routine VehicleButton::life_timer() {
  co_await eng::wait_seconds(btn_interval);
  if (SE_script) SE_script->pui_se();
  restore();
  if (anotherScript) anotherScript->SP_BTN_ONOFF();
  co_await eng::wait_seconds(kExpiryPause);
  destroy(&object());
}

void VehicleButton::restore() {
  switch (design_.press) {
    case VehiclePress::Grow:
      // Big_reset keeps its value: the next period's first press goes on from it.
      if (eng::Object* group = find_machine_group(world())) scale_machine_group(*group, kRestingScale.x);
      break;
    case VehiclePress::BigMachines:
      // The last big machine counts as the machine group, so it goes before the ordinary group is
      // put back. Created first, the new group could be the one the search finds.
      destroy(find_machine_group(world()));
      if (jyukys) world().instantiate(*jyukys, kGroupPlace);
      break;
    case VehiclePress::RacingCar:
      destroy(find_with_tag("F1"));
      break;
    // Nothing to undo here: the pulse's own sequence ends at the resting size, and a trailer
    // leaves the road by itself.
    case VehiclePress::Pulse:
    case VehiclePress::Trailer:
      break;
  }
}

/*
 * Runs the rear trains back and forth, one after another. Update moves the train found by its tag
 * in the direction migi_idou gives; at the end of a run it starts a routine that waits, replaces
 * the train and turns the direction round. The ride controller supplies the speed for the drift.
 */
#include "game/ride/Ushiro_Densha_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"

void Ushiro_Densha_Script::Start() {
  anotherScript = find_ride_controller(world());
  create_train(shinkansen, shinkansen_variation, object().position().x);
  migi_idou = 0;
}

void Ushiro_Densha_Script::GetValue() {
  if (GameControllerScript* ride = anotherScript.get()) speed_densha = ride->Speed_densha();
}

void Ushiro_Densha_Script::Update() {
  // The drift uses the speed copied in the previous frame.
  bg00speed_ac = speed_densha * bg00_speed;
  eng::Object* train = find_with_tag("densha_1");
  GetValue();
  if (!train) return;  // data without a tagged train: nothing to run
  const eng::Vec3 p = train->position();
  // At speed 1 the drift is 1.4 units per second to the right, so it slows the bullet train and
  // quickens the conventional one.
  const float drift = bg00speed_ac * delta_time();

  if (migi_idou == 1) {
    if (p.x < kRunEnd) {
      train->set_position({p.x + drift + kConventionalStep, p.y, p.z});
    } else if (ikkai == 0) {
      // Update keeps running while the routine waits; this flag stops it from starting another
      // routine each frame. The finished train stands still meanwhile.
      ikkai = 1;
      start_routine(jikansa2());
    }
  } else {
    if (p.x > -kRunEnd) {
      train->set_position({p.x + drift + kBulletStep, p.y, p.z});
    } else if (ikkai == 0) {
      ikkai = 1;
      start_routine(jikansa1());
    }
  }
}

void Ushiro_Densha_Script::create_train(const std::vector<const eng::Prefab*>& list, int variation, float x) {
  densha_shitei = random().range(0, variation);
  // An index past the list or an empty entry creates no train, and Update then has nothing to
  // move.
  if (densha_shitei < 0 || static_cast<size_t>(densha_shitei) >= list.size() ||
      !list[static_cast<size_t>(densha_shitei)])
    return;
  world().instantiate(*list[static_cast<size_t>(densha_shitei)], {x, kTrackY, kTrackZ});
}

// The bullet train has reached the left end: a conventional train sets off from there.
eng::Routine Ushiro_Densha_Script::jikansa1() {
  machijikan = random().range(0, 3);
  co_await eng::wait_seconds(machijikan);
  destroy(find_with_tag("densha_1"));
  create_train(zairaisen, zairaisen_variation, -kRunEnd);
  // The direction must change together with the train: the new one starts at -23, which already
  // counts as the end of a leftward run.
  migi_idou = 1;
  ikkai = 0;
}

// The conventional train has reached the right end: a bullet train sets off from there.
eng::Routine Ushiro_Densha_Script::jikansa2() {
  machijikan = random().range(0, 3);
  co_await eng::wait_seconds(machijikan);
  destroy(find_with_tag("densha_1"));
  create_train(shinkansen, shinkansen_variation, kRunEnd);
  migi_idou = 0;
  ikkai = 0;
}

REGISTER_BEHAVIOUR(Ushiro_Densha_Script) {
  using U = Ushiro_Densha_Script;
  c.field("zairaisen", &U::zairaisen)
      .field("shinkansen", &U::shinkansen)
      .method("GetValue", &U::GetValue)
      .require_min_size("zairaisen", 83)
      .require_min_size("shinkansen", 38)
      .require_tag("zairaisen", "densha_1")
      .require_tag("shinkansen", "densha_1")
      .partner(kRideController);
}

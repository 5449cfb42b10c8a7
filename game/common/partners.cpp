/*
 * Turns partner paths into objects and gives typed lookups for callers that only have the
 * partners' classes declared. The typed lookups go through find_partner with the matching
 * constant. No result is kept here, so each call searches the world again.
 */
#include "game/common/partners.h"

#include "game/hearts/heart_controller_Script.h"
#include "game/items/ufo_Script.h"
#include "game/menus/StoreReviewManager.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/GameControllerScript.h"
#include "game/traffic/Taxi_Script.h"
#include "game/traffic/kinkyu_Script.h"
#include "game/traffic/work_Script.h"

eng::Object* find_partner_object(eng::World& world, const std::string& path) {
  const size_t slash = path.find('/');
  // Without a slash the length is npos and the whole path is the name. "Canvas/LoadPanel" has its
  // slash at 6 and splits into "Canvas" and "LoadPanel"; only the first slash splits, so the rest
  // goes to find_child whole.
  eng::Object* first = world.find(path.substr(0, slash));
  if (!first || slash == std::string::npos) return first;
  return first->find_child(path.substr(slash + 1));
}

Audio_Controller* find_sound_board(eng::World& world) {
  return find_partner(world, kSoundBoard);
}

heart_controller_Script* find_heart_ledger(eng::World& world) {
  return find_partner(world, kHeartLedger);
}

GameControllerScript* find_ride_controller(eng::World& world) {
  return find_partner(world, kRideController);
}

StoreReviewManager* find_store_review_manager(eng::World& world) {
  return find_partner(world, kStoreReviewManager);
}

ufo_Script* find_ufo_object(eng::World& world) {
  return find_partner(world, kUFOObject);
}

Taxi_Script* find_taxi_object(eng::World& world) {
  return find_partner(world, kTaxiObject);
}

kinkyu_Script* find_kinkyu_object(eng::World& world) {
  return find_partner(world, kKinkyuObject);
}

work_Script* find_work_object(eng::World& world) {
  return find_partner(world, kWorkObject);
}

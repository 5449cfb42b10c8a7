#pragma once

#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/launch/LocalizationController.h"
#include "game/launch/NetCheckScript.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/GameControllerScript.h"

// The scene's shared objects, each named once: declare the ones a class looks up in its registration,
// `c.partner(kHeartLedger)`, so that the content check reports a scene that lacks one, and look them up with
// the helpers below (or `find_partner(world, kHeartLedger)`). A lookup finds the earliest-created live,
// shown object by the path's first name, then children below it by name (found also when hidden).
//
// The sound board and the heart ledger live as long as their scene, so a class may keep the raw pointer it
// found; every other partner kept past the frame that found it is held in an eng::WeakRef/WeakBehaviour.
inline constexpr eng::Partner<Audio_Controller> kSoundBoard{"_ScriptFolder"};
inline constexpr eng::Partner<heart_controller_Script> kHeartLedger{"heart_controller"};
inline constexpr eng::Partner<GameControllerScript> kRideController{"BgController"};
inline constexpr eng::Partner<LocalizationController> kLanguageFlag{"_ScriptFolder"};
// The second language flag, asked in the title scene and by the paid-edition button.
inline constexpr eng::Partner<LocalizationController> kLocalization{"Localization"};
inline constexpr eng::Partner<NetCheckScript> kNetCheck{"_ScriptFolder"};
inline constexpr eng::Partner<eng::Object> kCanvas{"Canvas"};
inline constexpr eng::Partner<eng::Object> kLoadPanel{"Canvas/LoadPanel"};
// Objects whose classes come with later features; typed once those classes exist.
inline constexpr eng::Partner<eng::Object> kAdMobObject{"AdMobObject"};                // ads and consent
inline constexpr eng::Partner<eng::Object> kStoreReviewManager{"StoreReviewManager"};  // the review prompt
inline constexpr eng::Partner<eng::Object> kTaxiObject{"TaxiObject"};                  // the taxi service
inline constexpr eng::Partner<eng::Object> kKinkyuObject{"KinkyuObject"};              // the emergency lane
inline constexpr eng::Partner<eng::Object> kWorkObject{"WorkObject"};                  // the work lane
inline constexpr eng::Partner<eng::Object> kUFOObject{"UFOObject"};                    // the UFO spawner

// The object at a partner path, or null.
eng::Object* find_partner_object(eng::World& world, const std::string& path);

// The partner's behaviour of class T (the object itself for eng::Object), or null.
template <class T>
T* find_partner(eng::World& world, const eng::Partner<T>& partner) {
  eng::Object* o = find_partner_object(world, partner.path);
  if constexpr (std::is_same_v<T, eng::Object>)
    return o;
  else
    return o ? o->get<T>() : nullptr;
}
template <class T>
T* find_partner(eng::World& world, const std::string& path) {
  return find_partner(world, eng::Partner<T>{path.c_str()});
}

inline Audio_Controller* find_sound_board(eng::World& world) {
  return find_partner(world, kSoundBoard);
}
inline heart_controller_Script* find_heart_ledger(eng::World& world) {
  return find_partner(world, kHeartLedger);
}
inline GameControllerScript* find_ride_controller(eng::World& world) {
  return find_partner(world, kRideController);
}
inline eng::Object* find_canvas(eng::World& world) {
  return find_partner(world, kCanvas);
}
// Found also while hidden, as it is until a scene load shows it.
inline eng::Object* find_load_panel(eng::World& world) {
  return find_partner(world, kLoadPanel);
}
inline eng::Object* find_ad_mob_object(eng::World& world) {
  return find_partner(world, kAdMobObject);
}
inline eng::Object* find_store_review_manager(eng::World& world) {
  return find_partner(world, kStoreReviewManager);
}
inline eng::Object* find_taxi_object(eng::World& world) {
  return find_partner(world, kTaxiObject);
}
inline eng::Object* find_kinkyu_object(eng::World& world) {
  return find_partner(world, kKinkyuObject);
}
inline eng::Object* find_work_object(eng::World& world) {
  return find_partner(world, kWorkObject);
}
inline eng::Object* find_ufo_object(eng::World& world) {
  return find_partner(world, kUFOObject);
}

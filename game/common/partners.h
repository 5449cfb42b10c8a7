#pragma once

#include <string>
#include <type_traits>

#include "engine/core/registry.h"
#include "engine/core/world.h"

// The partners' classes, declared only: this header sits below the subsystems that define them, so that a
// change to one of those classes rebuilds only the files that include its header. A file that declares a
// partner in its registration (`c.partner(kHeartLedger)`, which names the class's type) or calls the
// partner's methods includes the class's own header.
class Audio_Controller;
class GameControllerScript;
class heart_controller_Script;
class kinkyu_Script;
class LocalizationController;
class NetCheckScript;
class ParentalGate;
class StoreReviewManager;
class Taxi_Script;
class ufo_Script;
class work_Script;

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
inline constexpr eng::Partner<ufo_Script> kUFOObject{"UFOObject"};  // the UFO spawner
inline constexpr eng::Partner<eng::Object> kCanvas{"Canvas"};
// The review prompt's shared state, in the ride scene.
inline constexpr eng::Partner<StoreReviewManager> kStoreReviewManager{"StoreReviewManager"};
// The parental gate every outbound link passes.
inline constexpr eng::Partner<ParentalGate> kParentalGate{"_ScriptFolder"};
inline constexpr eng::Partner<eng::Object> kLoadPanel{"Canvas/LoadPanel"};
// The lanes of the road's traffic.
inline constexpr eng::Partner<Taxi_Script> kTaxiObject{"TaxiObject"};        // the taxi service
inline constexpr eng::Partner<kinkyu_Script> kKinkyuObject{"KinkyuObject"};  // the emergency lane
inline constexpr eng::Partner<work_Script> kWorkObject{"WorkObject"};        // the work lane

// The object at a partner path, or null.
eng::Object* find_partner_object(eng::World& world, const std::string& path);

// The partner's behaviour of class T (the object itself for eng::Object), or null. T must be complete where
// this is called.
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

inline eng::Object* find_canvas(eng::World& world) {
  return find_partner(world, kCanvas);
}
// Found also while hidden, as it is until a scene load shows it.
inline eng::Object* find_load_panel(eng::World& world) {
  return find_partner(world, kLoadPanel);
}

// Defined in partners.cpp, where the partners' classes are complete types.
Audio_Controller* find_sound_board(eng::World& world);
heart_controller_Script* find_heart_ledger(eng::World& world);
GameControllerScript* find_ride_controller(eng::World& world);
StoreReviewManager* find_store_review_manager(eng::World& world);
ufo_Script* find_ufo_object(eng::World& world);
Taxi_Script* find_taxi_object(eng::World& world);
kinkyu_Script* find_kinkyu_object(eng::World& world);
work_Script* find_work_object(eng::World& world);

#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/system/scripted_system.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/GameControllerScript.h"
#include "tests/support/prefab_builder.h"

// A small ride scene with what the road and the rear train meet: the sound board (every clip named after its
// field), the ride controller held in lever mode so that tests set the train speed, and the heart ledger.
// Car and rear-train templates carry their tap behaviour, a tap target and the heart effect, which removes
// itself after its one-second animation. Emergency vehicles blink their lights on a child while the flag
// "tap_kinkyu" is set; working machines work for 2.4 s on the trigger "tap", sounding their own sound at 0.5
// s.
class RoadScene {
 public:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;

  explicit RoadScene(eng::WorldConfig config = {}) : world(config) {
    world.services().system = &system;
    world.set_record_sounds(true);
    heart_anim.name = "heart_get_anim";
    heart_anim.states.push_back({"get", 1.0, false, "", {}, nullptr, {}});
    Builder heart("heart_get");
    heart.sprite().animator(&heart_anim).behaviour("jimetsuScript");
    heart_get = keep(std::move(heart));

    lights_anim.name = "kinkyu_lights";
    lights_anim.states.push_back({"idle", 1.0, true, "", {}, nullptr, {}});
    lights_anim.states.push_back(
        {"siren", 0.5, true, "", {eng::AnimEffect::Kind::Blink, 0, 0.5f}, nullptr, {}});
    lights_anim.transitions.push_back({"idle", "siren", "", "tap_kinkyu", true});
    lights_anim.transitions.push_back({"siren", "idle", "", "tap_kinkyu", false});

    work_anim.name = "work_working";
    work_anim.states.push_back({"idle", 1.0, true, "", {}, nullptr, {}});
    work_anim.states.push_back({"tap",
                                2.4,
                                false,
                                "idle",
                                {eng::AnimEffect::Kind::Wiggle, 5, 0.8f},
                                nullptr,
                                {{0.5, "CallFunction3", "work_2_tap", {}}}});
    work_anim.transitions.push_back({"", "tap", "tap", "", true});
  }

  const eng::Prefab* keep(Builder b) {
    templates.push_back(std::move(b.prefab()));
    return &templates.back();
  }

  // `count` car templates tagged for a lane pair, named "<tag>_<i>".
  std::vector<const eng::Prefab*> cars(const std::string& tag, int count) {
    std::vector<const eng::Prefab*> out;
    for (int i = 0; i < count; ++i) {
      Builder b(tag + "_" + std::to_string(i));
      b.tag(tag).sprite().tap("car_tap", "onClickAct", 2).behaviour("car_tap", {{"heart_get", V{heart_get}}});
      out.push_back(keep(std::move(b)));
    }
    return out;
  }

  // `count` emergency vehicles "kinkyu_<i>": the tap on the vehicle, the lights on a child.
  std::vector<const eng::Prefab*> kinkyu_vehicles(int count) {
    std::vector<const eng::Prefab*> out;
    for (int i = 0; i < count; ++i) {
      Builder b("kinkyu_" + std::to_string(i));
      b.tag("kinkyu")
          .tap("kinkyu_tap", "onClickAct", 2)
          .behaviour("kinkyu_tap", {{"heart_get", V{heart_get}}});
      b.node("body");
      b.position({0, 0.2f, 0}).sprite();
      b.node("lights");
      b.position({0, 0.2f, 0}).sprite().animator(&lights_anim);
      out.push_back(keep(std::move(b)));
    }
    return out;
  }

  // `count` work vehicles "work_<i>": plain ones hop or dash (work_tap on the vehicle); working machines
  // (work_2_tap) work with the body their animation moves.
  std::vector<const eng::Prefab*> work_vehicles(int count, bool working) {
    std::vector<const eng::Prefab*> out;
    for (int i = 0; i < count; ++i) {
      Builder b("work_" + std::to_string(i));
      b.tag("work");
      if (!working) b.tap("work_tap", "onClickAct", 2).behaviour("work_tap", {{"heart_get", V{heart_get}}});
      b.node("body");
      b.position({0, 0.3f, 0}).sprite();
      if (working)
        b.animator(&work_anim)
            .tap("work_2_tap", "onClickAct", 2)
            .behaviour("work_2_tap", {{"heart_get", V{heart_get}}});
      out.push_back(keep(std::move(b)));
    }
    return out;
  }

  // `count` rear-train templates named "<prefix><i>".
  std::vector<const eng::Prefab*> rear_trains(const std::string& prefix, int count) {
    std::vector<const eng::Prefab*> out;
    for (int i = 0; i < count; ++i) {
      Builder b(prefix + std::to_string(i));
      b.tag("densha_1")
          .sprite()
          .tap("densha_tap", "onClickAct", 2)
          .behaviour("densha_tap", {{"heart_get", V{heart_get}}});
      out.push_back(keep(std::move(b)));
    }
    return out;
  }

  // The lane controllers to add, by class name, with their car lists; the first at this x. The emergency
  // and work lanes get `count` vehicles (0: the number their data must hold).
  struct Lane {
    std::string cls;
    float x = 0;
    int count = 0;
  };

  // Builds and loads the scene; the first frame has not run yet.
  void build(const std::vector<Lane>& lanes = {}, bool with_rear_train = false, float rear_train_x = 10) {
    Builder scene("_ScriptFolder");
    scene.audio().behaviour("Audio_Controller").behaviour("LocalizationController");
    const eng::ClassInfo* board = eng::Registry::instance().find("Audio_Controller");
    for (const auto& f : board->fields) {
      clips.push_back({f.name, f.name + ".wav", 0.5, nullptr});
      scene.prefab().nodes[0].behaviours[0].values.push_back({&f, V{&clips.back()}});
    }
    scene.node("BgController", -1);
    scene.behaviour("GameControllerScript");
    scene.node("heart_controller", -1);
    scene.behaviour("heart_controller_Script");
    for (const Lane& lane : lanes) {
      if (lane.cls == "kinkyu_Script") {
        scene.node("KinkyuObject", -1);
        scene.position({lane.x, 0, 0})
            .behaviour(lane.cls, {{"car", V{kinkyu_vehicles(lane.count ? lane.count : 10)}}});
        continue;
      }
      if (lane.cls == "work_Script") {
        scene.node("WorkObject", -1);
        scene.position({lane.x, 0, 0})
            .behaviour(lane.cls, {{"car", V{work_vehicles(lane.count ? lane.count : 28, false)}}});
        continue;
      }
      const char* tag = lane.cls == "Car_Script" ? "car_0" : lane.cls == "Car_Script1" ? "car_1" : "car_2";
      scene.node(lane.cls + "Object", -1);
      scene.position({lane.x, 0, 0}).behaviour(lane.cls, {{"car", V{cars(tag, 60)}}});
    }
    if (with_rear_train) {
      scene.node("UshiroDensha", -1);
      scene.position({rear_train_x, 0, 0})
          .behaviour("Ushiro_Densha_Script",
                     {{"zairaisen", V{rear_trains("z", 83)}}, {"shinkansen", V{rear_trains("s", 38)}}});
    }
    scene_prefab = std::move(scene.prefab());
    world.instantiate_scene(scene_prefab);
    ride = find_ride_controller(world);
    ledger = find_heart_ledger(world);
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(ledger, nullptr);
    ride->SetMascon_mode(1);  // no automatic ramp: the tests set the speed
  }

  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& p : world.played_sounds()) out.push_back(p.clip);
    return out;
  }

  // Live heart effects.
  std::vector<eng::Object*> hearts() const {
    std::vector<eng::Object*> out;
    for (eng::Object* o : world.objects())
      if (o->live() && o->name() == "heart_get") out.push_back(o);
    return out;
  }

  eng::World world;
  eng::ScriptedSystem system;
  eng::AnimController heart_anim;
  eng::AnimController lights_anim;
  eng::AnimController work_anim;
  std::deque<eng::Prefab> templates;  // stable addresses
  std::deque<eng::AudioClip> clips;
  const eng::Prefab* heart_get = nullptr;
  eng::Prefab scene_prefab;
  GameControllerScript* ride = nullptr;
  heart_controller_Script* ledger = nullptr;
};

// Which of its lane's templates a vehicle was made from: the number its name ends with ("kinkyu_3" -> 3).
inline int template_index(const eng::Object& v) {
  return std::stoi(v.name().substr(v.name().rfind('_') + 1));
}

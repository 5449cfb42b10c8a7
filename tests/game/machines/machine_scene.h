#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/machines/machine_group.h"
#include "tests/game/traffic/road_scene.h"

// The road scene with what the machine group meets: templates of machine groups at resting scale (their
// children scaled up to match), big machines, passing cars and vehicle buttons, and a clock in seconds.
class MachineScene : public RoadScene {
 public:
  static constexpr float kUp = 1 / 0.01562f;

  explicit MachineScene(eng::WorldConfig config = {}) : RoadScene(config), frame_time(config.frame_time) {}

  // Builds the scene and runs its first frame (the board and the ledger start).
  void start() {
    build();
    world.step();
  }

  void seconds(double s) { world.run_frames(static_cast<int>(std::lround(s / frame_time))); }

  // A set of working vehicles at these offsets (world units at resting scale) from the group.
  const eng::Prefab* vehicle_group(const std::string& id, const std::vector<eng::Vec3>& offsets) {
    Builder b(id);
    b.tag(kMachineGroupTag).scale(kRestingScale);
    for (size_t i = 0; i < offsets.size(); ++i) {
      b.node("vehicle_" + std::to_string(i), 0);
      b.position(offsets[i] * kUp)
          .scale({kUp, kUp, 1})
          .sprite()
          .tap("hataraku_tap", "onClickAct", 2)
          .behaviour("hataraku_tap", {{"heart_get", V{heart_get}}});
    }
    return keep(std::move(b));
  }

  // A template tagged for the machine group with one behaviour on its root.
  const eng::Prefab* group_with(const std::string& id, const std::string& cls,
                                std::initializer_list<std::pair<const char*, eng::FieldValue>> fields = {}) {
    Builder b(id);
    b.tag(kMachineGroupTag).scale(kRestingScale).audio().animator(&work_anim).behaviour(cls, fields);
    return keep(std::move(b));
  }

  const eng::Prefab* tagged(const std::string& id, const std::string& tag, const std::string& cls,
                            std::initializer_list<std::pair<const char*, eng::FieldValue>> fields = {}) {
    Builder b(id);
    b.tag(tag).sprite().audio().behaviour(cls, fields);
    return keep(std::move(b));
  }

  // A started object of a template, at a world position.
  eng::Object& make(const eng::Prefab& p, eng::Vec3 at = {}) {
    eng::Object& o = world.instantiate(p, at);
    world.step();
    return o;
  }

  const eng::AudioClip* clip(const std::string& name) {
    clips.push_back({name, name + ".wav", 0.5, nullptr});
    return &clips.back();
  }

  // How many times a clip was played.
  long heard(const std::string& clip) const {
    const auto all = sounds();
    return std::count(all.begin(), all.end(), clip);
  }

  std::vector<eng::Object*> live_named(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (eng::Object* o : world.objects())
      if (o->live() && o->name() == name) out.push_back(o);
    return out;
  }

  double frame_time;
  eng::AnimController work_anim = [] {
    eng::AnimController a;
    a.name = "work";
    a.states.push_back({"idle", 1.0, true, "", {}, nullptr, {}});
    a.states.push_back({"work", 2.7, false, "idle", {}, nullptr, {}});
    a.transitions.push_back({"", "work", "tap_jukys", "", true});
    return a;
  }();
};

// The machine scene with what the vehicle buttons make and swap: the resting machine group (placed by each
// fixture), the four big machines, ten racing cars and a trailer; buttons carry the idle animator `flags`.
struct ButtonScene {
  void add_button_templates() {
    resting = scene.vehicle_group("jyukys", {{0, -4, 0}});
    for (const char* cls : {"bigbull_tap", "bigcrane_tap", "bigdump_tap", "bigshovel_tap"})
      big.push_back(scene.group_with(
          cls, cls,
          {{"se", MachineScene::V{scene.clip("work")}}, {"se2", MachineScene::V{scene.clip("go")}}}));
    for (int i = 0; i < 10; ++i)
      cars.push_back(scene.tagged("f1_" + std::to_string(i), "F1", "speciale_F1_tap"));
    trailers.push_back(scene.tagged("trailer_0", "trailer", "trailer_tap"));
  }

  eng::Object* group() { return find_machine_group(scene.world); }

  // Declared before the scene, so that it outlives the buttons' animators.
  eng::AnimController flags = [] {
    eng::AnimController a;
    a.name = "flags";
    a.states.push_back({"idle", 1.0, true, "", {}, nullptr, {}});
    return a;
  }();
  MachineScene scene;
  const eng::Prefab* resting = nullptr;
  std::vector<const eng::Prefab*> big, cars, trailers;
};

inline bool near(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-3f) {
  return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "tests/game/traffic/road_scene.h"

// The road's small ride scene (sound board, ride controller in lever mode, heart ledger) with the surprise
// items' templates: three acorns (optionally drifting), the UFO with its burst, and a 2.8-wide jet.
class ItemsScene {
 public:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;

  explicit ItemsScene(uint64_t seed = 1) : road(eng::WorldConfig{1.0 / 60.0, seed}) {
    road.build();
    road.world.step();  // the ledger and the board start (the ledger's first start gives its hearts)
    jet_image.name = "items/jet";
    jet_image.width = 2.8f;
    jet_image.height = 1.1f;
  }

  std::vector<const eng::Prefab*> acorns(bool drifting = false) {
    std::vector<const eng::Prefab*> out;
    for (int i = 0; i < 3; ++i) {
      Builder b("acorn_" + std::to_string(i));
      b.tag("donguri")
          .sprite()
          .tap("donguri_tap", "onClickAct")
          .behaviour("donguri_tap", {{"heart_get", V{road.heart_get}}});
      if (drifting) b.behaviour("itemscript");
      out.push_back(road.keep(std::move(b)));
    }
    return out;
  }

  const eng::Prefab* ufo() {
    Builder burst("ufo_bakuha");
    burst.sprite().behaviour("ScaleAndFadeScript");
    const eng::Prefab* bakuha = road.keep(std::move(burst));
    Builder b("ufo");
    b.tag("ufo")
        .sprite()
        .tap("ufo_tap", "onClickAct", 2)
        .behaviour("ufo_tap", {{"UFO_bakuha", V{bakuha}}, {"heart_get", V{road.heart_get}}});
    return road.keep(std::move(b));
  }

  const eng::Prefab* jet() {
    Builder b("jet");
    b.sprite().behaviour("jet_fly_Script");
    b.prefab().nodes[0].sprite->image = &jet_image;
    return road.keep(std::move(b));
  }

  // A scene object carrying one behaviour, at a position; started by the next frame.
  eng::Object& spawner(const std::string& name, const std::string& cls, eng::Vec3 at,
                       std::initializer_list<std::pair<const char*, V>> fields) {
    Builder b(name);
    b.position(at).behaviour(cls, fields);
    return road.world.instantiate(*road.keep(std::move(b)), at);
  }

  std::vector<eng::Object*> live(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (eng::Object* o : road.world.objects())
      if (o->live() && o->name() == name) out.push_back(o);
    return out;
  }
  std::vector<eng::Object*> tagged(const std::string& tag) const {
    std::vector<eng::Object*> out;
    for (eng::Object* o : road.world.objects())
      if (o->live() && o->tag() == tag) out.push_back(o);
    return out;
  }
  int count(const std::string& clip) const {
    int n = 0;
    for (const auto& s : road.sounds()) n += s == clip;
    return n;
  }

  void seconds(double s) { road.world.run_frames(static_cast<int>(std::lround(s * 60))); }

  RoadScene road;
  eng::Image jet_image;
};

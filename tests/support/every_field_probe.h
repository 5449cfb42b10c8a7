#pragma once

// Header-only, so that the content fuzzer (which links no test library) shares it with the tests.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {
class Object;
class TextLabel;
struct AudioClip;
struct Image;
struct Prefab;
}  // namespace eng

namespace test {

// A field of every type the registry knows: a probe behaviour derives from it, so that reading scene data
// reads a value of each type.
struct EveryFieldProbe : eng::Behaviour {
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string caption;
  const eng::Prefab* car = nullptr;
  std::vector<const eng::Prefab*> trains;
  eng::Object* panel = nullptr;
  std::vector<eng::Object*> others;
  const eng::AudioClip* horn = nullptr;
  std::vector<const eng::AudioClip*> sounds;
  const eng::Image* picture = nullptr;
  std::vector<const eng::Image*> pictures;
  eng::TextLabel* label = nullptr;
};

// Registers the probe's fields under their member names; the probe adds its methods and checks after.
template <class Probe>
eng::ClassBuilder<Probe>& every_field(eng::ClassBuilder<Probe>& c) {
  return c.field("count", &EveryFieldProbe::count)
      .field("speed", &EveryFieldProbe::speed)
      .field("flag", &EveryFieldProbe::flag)
      .field("caption", &EveryFieldProbe::caption)
      .field("car", &EveryFieldProbe::car)
      .field("trains", &EveryFieldProbe::trains)
      .field("panel", &EveryFieldProbe::panel)
      .field("others", &EveryFieldProbe::others)
      .field("horn", &EveryFieldProbe::horn)
      .field("sounds", &EveryFieldProbe::sounds)
      .field("picture", &EveryFieldProbe::picture)
      .field("pictures", &EveryFieldProbe::pictures)
      .field("label", &EveryFieldProbe::label);
}

}  // namespace test

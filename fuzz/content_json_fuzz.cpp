// The content JSON reader: one input is read as a templates file, a controllers file, a scene and game.json
// at once (unknown keys are problems, not stops), then the scene is built and played for two frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "tests/support/every_field_probe.h"

namespace {

// A behaviour with a field of every type the registry knows, so that field values are read too.
struct FuzzProbe : test::EveryFieldProbe {
  void onClickAct(int) {}
  void Poke() {}
};
REGISTER_BEHAVIOUR(FuzzProbe) {
  test::every_field(c)
      .method("onClickAct", &FuzzProbe::onClickAct)
      .method("Poke", &FuzzProbe::Poke)
      .require_min_size("trains", 2)
      .require_tag("trains", "densha_0")
      .require_object("panel");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::Content content;
  content.add_clip("horn", 1.5);
  content.add_image("cars/red", 2, 1);
  content.load_game_from_string(text, "game.json");
  content.load_controllers_from_string(text, "anim/fuzz.json");
  content.load_templates_from_string(text, "templates/fuzz.json");
  content.load_scene_from_string(text, "scenes/Fuzz.json");
  for (const eng::Problem& p : content.problems()) (void)p.text();

  eng::World world;
  content.attach(world);
  const std::vector<std::string> scenes = content.scene_names();
  if (!scenes.empty()) {
    world.load_scene(scenes.front());
    world.run_frames(2);
  }
  return 0;
}

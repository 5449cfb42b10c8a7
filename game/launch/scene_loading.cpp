#include "game/launch/scene_loading.h"

eng::Routine load_scene_routine(eng::Behaviour& self, std::string scene_name, eng::Object* load_panel,
                                std::shared_ptr<eng::SceneLoad>& async) {
  eng::World& world = self.world();
  async = world.load_scene_async(scene_name);
  if (load_panel) load_panel->set_shown(true);
  world.destroy(&self.object());
  // Checked once per frame; the routine ends with its object, the load does not.
  while (!async->isDone) co_await eng::next_frame();
}

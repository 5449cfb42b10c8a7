#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

// The loading routine shared by the launch flow's buttons and controllers: start loading the scene in the
// background, show the loading panel, and remove the caller's own object; the load goes on without it
// and the new scene replaces the current one when it is done.
eng::Routine load_scene_routine(eng::Behaviour& self, std::string scene_name, eng::Object* load_panel,
                                std::shared_ptr<eng::SceneLoad>& async);

// The panel is found with find_load_panel() of game/common/partners.h.

#pragma once

#include <ostream>

namespace eng {
class World;
class PreferenceStore;
class SaveStore;
}  // namespace eng

namespace app {

// The scene and the stores as JSON, for checking a headless run:
//   {"frame": N, "scene": "MainScene",
//    "objects": [{"name", "tag", "shown", "position", "scale", "rotation_z", "behaviours", "text"}, ...],
//    "stores": {"preference": {...}, "save": {...}}}
// Objects come in creation order with their world placement (position, lossy scale, rotation about z); "tag"
// is
// "" when untagged and "text" null without a label. Numbers have four decimals, so a dump is stable byte for
// byte.
void write_state(std::ostream& out, const eng::World& world, const eng::PreferenceStore* preferences,
                 const eng::SaveStore* saves);

}  // namespace app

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
//    "objects": [{"name", "path", "tag", "shown", "position", "scale", "rotation_z", "behaviours", "text",
//                 "image", "alpha", "flip_x"[, "anim": {"state", "flags": {NAME: bool}}]}, ...],
//    "stores": {"preference": {...}, "save": {...}}}
// Objects come in creation order with their world placement (position, lossy scale, rotation about z).
// "path" is the names from the root joined by "/"; "tag" is "" when untagged; "text" is null without a label.
// "image" is the sprite's image name (null without a sprite or image), "alpha" the sprite's (else the
// label's, else null), "flip_x" the sprite's (null without one). "anim", only on objects with an animator,
// holds the playing state (null without a controller) and every flag by name. Numbers have four decimals, so
// a dump is stable byte for byte.
void write_state(std::ostream& out, const eng::World& world, const eng::PreferenceStore* preferences,
                 const eng::SaveStore* saves);

}  // namespace app

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace eng {

struct AnimController;

// A stored sprite, label or audio source is the component's own data: each property is declared once, in the
// component, and instantiation copies it whole.
using SpriteSpec = Sprite;
using TextSpec = TextLabel;
struct AudioSpec : AudioSettings {
  bool play_on_awake = false;
};

struct TapSpec {
  float width = 1;
  float height = 1;
  Vec3 offset;
  // The handler: a method of a behaviour on the node `target` (-1: this node).
  NodeRef target;
  std::string class_name;
  std::string method;
  FieldValue argument;
};

struct BehaviourSpec {
  const ClassInfo* cls = nullptr;
  bool enabled = true;
  std::vector<std::pair<const FieldInfo*, FieldValue>> values;
};

struct NodeSpec {
  std::string name;
  std::string tag;
  int parent = -1;  // index of the parent node; parents come before their children
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
  bool shown = true;
  bool canvas = false;     // a UI canvas: drawn above the world, tapped first
  bool on_top = false;     // a root on the cover layer (Object::on_top)
  bool fill_view = false;  // stretched with the screen beyond the reference view (Object::fills_view)
  Vec3 anchor;             // the screen point the position is measured from (Object::anchor)
  std::optional<SpriteSpec> sprite;
  std::optional<TextSpec> text;
  std::optional<AudioSpec> audio;
  const AnimController* animator = nullptr;
  std::optional<TapSpec> tap;
  std::vector<BehaviourSpec> behaviours;
};

// A stored object tree: a template (one root, node 0) or a scene (any number of roots).
struct Prefab {
  std::string id;
  std::string file;
  std::vector<NodeSpec> nodes;
};

}  // namespace eng

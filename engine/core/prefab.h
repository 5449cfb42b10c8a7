#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/media/color.h"
#include "engine/media/text_label.h"

namespace eng {

struct AnimController;
struct AudioClip;
struct Image;

struct SpriteSpec {
  const Image* image = nullptr;
  Color color;
  bool flip_x = false;
  bool flip_y = false;
  int order = 0;
};

struct TextSpec {
  std::string text;
  bool rich = false;
  float size = 0.5f;
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAlign align = TextAlign::Center;
  float box_width = 0, box_height = 0;
};

struct AudioSpec {
  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;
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

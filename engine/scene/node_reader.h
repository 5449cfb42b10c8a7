#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prefab.h"
#include "engine/scene/problem.h"

namespace eng {

class Content;

// Builds a Prefab's nodes from their JSON: placement, components, behaviours with their field values (set
// through the registry's field list) and tap bindings. Every problem is reported and skipped; whatever is
// well formed still loads. Templates, clips, images and controllers are looked up in the content, so every
// file must have been read (ids known) before the first document is built.
class NodeReader {
 public:
  NodeReader(const Content& content, std::string file, std::vector<Problem>& problems);

  // A template: one root node. A root that cannot be read still gives one empty node, so that instantiating
  // the template is always safe.
  void read_template(const nlohmann::json& root, Prefab& prefab);
  // A scene: an array of root nodes.
  void read_scene(const nlohmann::json& roots, Prefab& prefab);

 private:
  struct Item {
    const nlohmann::json* json;
    std::vector<int> children;
  };
  struct TextRef {
    int node;
    std::string field;
    int target;
  };

  void collect(const nlohmann::json& j, int parent, int depth);
  void read_body(int node);
  void read_anchor(int node, const nlohmann::json& j, Vec3& out);
  // A sprite, text, audio or tap object, through its table of keys (node_reader.cpp).
  template <class Component, class Keys>
  void read_component(int node, const std::string& name, const nlohmann::json& j, const Keys& keys,
                      std::optional<Component>& out);
  void read_tap(int node, const nlohmann::json& j);
  void read_behaviours(int node, const nlohmann::json& j);
  bool field_value(const FieldInfo& field, const nlohmann::json& v, int node, const std::string& label,
                   FieldValue& out);
  void bind_taps();
  void check_text_refs();

  int resolve_path(const std::string& path) const;
  bool node_ref(const nlohmann::json& v, int node, const std::string& label, NodeRef& out);
  void problem(int node, std::string field, std::string message);

  const Content& content_;
  std::string file_;
  std::vector<Problem>& problems_;
  Prefab* prefab_ = nullptr;
  bool template_ = false;
  std::vector<Item> items_;
  std::vector<int> roots_;
  std::vector<std::string> labels_;
  std::vector<const nlohmann::json*> taps_;  // per node: its "tap" JSON, bound once every node is read
  std::vector<TextRef> text_refs_;
};

// How problems name node `index`: its path of names, with the template id standing for a template's root.
std::string node_label(const Prefab& prefab, size_t index, bool is_template);

// A JSON number as a float, held inside the float range (a cast of a larger value would be undefined).
float json_float(const nlohmann::json& v);
double json_float_range(const nlohmann::json& v);

// "a string", "an array", ... for messages about a value of the wrong kind.
std::string json_kind(const nlohmann::json& v);

}  // namespace eng

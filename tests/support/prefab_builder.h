#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/registry.h"

namespace testing_support {

// Builds small templates and scenes in code for behaviour tests.
//   PrefabBuilder p("car"); p.tag("car_0").behaviour("car_tap", {{"heart_get", &heart}}).tap("car_tap",
//   "onClickAct");
class PrefabBuilder {
 public:
  explicit PrefabBuilder(std::string root_name, std::string id = "");

  // Adds a node under `parent` (-1: a new root) and makes it current; returns its index.
  int node(std::string name, int parent = 0);
  PrefabBuilder& at(int node_index);

  PrefabBuilder& tag(std::string tag);
  PrefabBuilder& position(eng::Vec3 p);
  PrefabBuilder& scale(eng::Vec3 s);
  PrefabBuilder& shown(bool shown);
  PrefabBuilder& canvas();
  PrefabBuilder& text(std::string text = "");
  PrefabBuilder& audio();
  PrefabBuilder& sprite();
  PrefabBuilder& animator(const eng::AnimController* controller);
  PrefabBuilder& tap(std::string class_name, std::string method, float size = 1);
  PrefabBuilder& behaviour(const std::string& class_name,
                           std::initializer_list<std::pair<const char*, eng::FieldValue>> fields = {});

  eng::Prefab& prefab() { return prefab_; }
  operator const eng::Prefab&() const { return prefab_; }

 private:
  eng::NodeSpec& current() { return prefab_.nodes[static_cast<size_t>(current_)]; }
  eng::Prefab prefab_;
  int current_ = 0;
};

}  // namespace testing_support

/*
 * Fills in a prefab's node list step by step for tests. One node is current, and each setter
 * writes to it and returns the builder so that calls chain. The constructor makes the root at
 * index 0 current, node() moves on to the node it adds, and at() goes back to an earlier one.
 */
#include "tests/support/prefab_builder.h"

#include <gtest/gtest.h>

namespace testing_support {

PrefabBuilder::PrefabBuilder(std::string root_name, std::string id) {
  // The id falls back to the root's name, so it has to be taken before root_name is moved from
  // below.
  prefab_.id = id.empty() ? root_name : std::move(id);
  eng::NodeSpec root;
  root.name = std::move(root_name);
  prefab_.nodes.push_back(std::move(root));
}

int PrefabBuilder::node(std::string name, int parent) {
  eng::NodeSpec n;
  n.name = std::move(name);
  n.parent = parent;
  prefab_.nodes.push_back(std::move(n));
  // The current node is kept as an index, not a pointer, because push_back may move the whole
  // list.
  current_ = static_cast<int>(prefab_.nodes.size()) - 1;
  return current_;
}

PrefabBuilder& PrefabBuilder::at(int node_index) {
  // The index is not checked; pass 0 for the root or a value that node() returned.
  current_ = node_index;
  return *this;
}

PrefabBuilder& PrefabBuilder::tag(std::string tag) {
  current().tag = std::move(tag);
  return *this;
}
PrefabBuilder& PrefabBuilder::position(eng::Vec3 p) {
  current().position = p;
  return *this;
}
PrefabBuilder& PrefabBuilder::scale(eng::Vec3 s) {
  current().scale = s;
  return *this;
}
PrefabBuilder& PrefabBuilder::shown(bool shown) {
  current().shown = shown;
  return *this;
}
PrefabBuilder& PrefabBuilder::canvas() {
  current().canvas = true;
  return *this;
}
PrefabBuilder& PrefabBuilder::text(std::string text) {
  current().text = eng::TextSpec{};
  current().text->text = std::move(text);
  current().text->rich = true;
  return *this;
}
PrefabBuilder& PrefabBuilder::audio() {
  current().audio = eng::AudioSpec{};
  return *this;
}
PrefabBuilder& PrefabBuilder::sprite() {
  current().sprite = eng::SpriteSpec{};
  return *this;
}
PrefabBuilder& PrefabBuilder::animator(const eng::AnimController* controller) {
  current().animator = controller;
  return *this;
}
PrefabBuilder& PrefabBuilder::tap(std::string class_name, std::string method, float size) {
  eng::TapSpec t;
  t.width = t.height = size;
  t.class_name = std::move(class_name);
  t.method = std::move(method);
  current().tap = std::move(t);
  return *this;
}

PrefabBuilder& PrefabBuilder::behaviour(
    const std::string& class_name, std::initializer_list<std::pair<const char*, eng::FieldValue>> fields) {
  const eng::ClassInfo* cls = eng::Registry::instance().find(class_name);
  // EXPECT records the failure but carries on, so cls may still be null below; the field lookup
  // guards against that, and each field given then reports a failure too.
  EXPECT_NE(cls, nullptr) << "no behaviour class " << class_name;
  eng::BehaviourSpec b;
  b.cls = cls;
  for (const auto& [name, value] : fields) {
    const eng::FieldInfo* f = cls ? cls->field(name) : nullptr;
    EXPECT_NE(f, nullptr) << class_name << " has no field " << name;
    b.values.emplace_back(f, value);
  }
  current().behaviours.push_back(std::move(b));
  return *this;
}

}  // namespace testing_support

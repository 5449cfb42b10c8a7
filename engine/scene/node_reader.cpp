/*
 * Turns the JSON of one template or one scene into the flat node list of a Prefab, and records
 * what is wrong in a problem list while carrying on with the rest. The work runs in passes over
 * the same nodes: collect lays out records and labels, read_body fills each record from its JSON,
 * then bind_taps and check_text_refs settle what depends on other nodes. The passes share items_,
 * labels_ and taps_, which run parallel to prefab.nodes, so one index names the same node in all
 * four. References between nodes resolve to such indices, which is why the whole tree must be laid
 * out before a body is read.
 */
#include "engine/scene/node_reader.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "engine/core/registry.h"
#include "engine/scene/content.h"
#include "engine/scene/expansion.h"
#include "engine/scene/variants.h"

namespace eng {

using nlohmann::json;

namespace {

// Bounds the recursion in collect. The root is at depth 0 and a node at depth 64 is still kept, so
// a tree may be 65 levels tall; only a "children" key on that last level is refused.
constexpr int kMaxDepth = 64;
// A pattern makes one template id per index; ids are short names, and a long pattern times a large count
// would only fill memory with problems about ids that cannot exist (kMaxPatternLength, expansion.h).
constexpr size_t kMaxIdLength = kMaxPatternLength;

// The article that goes before a field type's name in field_value's message about a wrong value
// type.
const char* article(FieldType type) {
  switch (type) {
    case FieldType::Int:
    case FieldType::Object:
    case FieldType::ObjectList:
      return "an ";
    default:
      return "a ";
  }
}

}  // namespace

// Clamps to the float range while staying a double: 1e300 becomes FLT_MAX, about 3.4e38.
// Converting a double beyond that range to float is undefined behaviour in C++, so values headed
// for a float pass through here first. The value must already be known to be a number.
double json_float_range(const json& v) {
  return std::clamp(v.get<double>(), -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
}

// The clamp has to come before the cast, not after it.
float json_float(const json& v) {
  return static_cast<float>(json_float_range(v));
}

// The words that follow "found" in problem messages. Whole and real numbers are told apart because
// the parser keeps 2.0 as a real number, so an integer key given 2.0 reads "expected an integer,
// found a real number".
std::string json_kind(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_float:
      return "a real number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    default:
      return "an unknown value";
  }
}

// Climbs from the node to its root through the parent indices, then joins the names from the root
// down. In a template the root's own name gives way to the template's id: a node "Knob" under the
// root of template "door" is "door/Knob". An index outside the list gives an empty string.
std::string node_label(const Prefab& prefab, size_t index, bool is_template) {
  std::vector<const NodeSpec*> chain;
  for (int at = static_cast<int>(index); at >= 0 && static_cast<size_t>(at) < prefab.nodes.size();
       at = prefab.nodes[static_cast<size_t>(at)].parent) {
    chain.push_back(&prefab.nodes[static_cast<size_t>(at)]);
    // A parent at or after its child could send the climb round in a circle, so it ends there with
    // the part gathered so far.
    if (prefab.nodes[static_cast<size_t>(at)].parent >= at) break;  // parents come first; guards a bad index
  }
  std::string out;
  for (size_t i = chain.size(); i-- > 0;) {
    if (!out.empty()) out += '/';
    // The chain was filled from the leaf up, so its last element is the root.
    out += is_template && i == chain.size() - 1 ? prefab.id : chain[i]->name;
  }
  return out;
}

// Content and the problem list are held by the reader while it works; problems are appended, so a
// caller may gather those of several files in one list.
NodeReader::NodeReader(const Content& content, std::string file, std::vector<Problem>& problems)
    : content_(content), file_(std::move(file)), problems_(problems) {}

// Files a problem under the node's label. With node -1, or before the node has a label, it falls
// back to the template's id, or to an empty object name for a scene. prefab_ must be set before
// the first call in a template.
void NodeReader::problem(int node, std::string field, std::string message) {
  std::string object = node >= 0 && static_cast<size_t>(node) < labels_.size()
                           ? labels_[static_cast<size_t>(node)]
                           : (template_ ? prefab_->id : "");
  problems_.push_back({file_, std::move(object), std::move(field), std::move(message)});
}

// The order of the passes matters: references may point forward, so every node exists before a
// body is read, and taps look at behaviours that may sit on a later node. Only prefab.nodes is
// cleared here, so the indices of items_, labels_, taps_ and roots_ match it only when the reader
// starts out empty.
void NodeReader::read_template(const json& root, Prefab& prefab) {
  prefab_ = &prefab;
  template_ = true;
  prefab.nodes.clear();
  collect(root, -1, 0);
  // The list is empty only when the root was not an object, which collect has reported. One bare
  // node named after the id stands in, so a template has at least one node.
  if (prefab.nodes.empty()) {
    NodeSpec empty;
    empty.name = prefab.id;
    prefab.nodes.push_back(std::move(empty));
    // This entry has no JSON behind it, and read_body would dereference the null pointer, hence
    // the return before the passes below.
    items_.push_back({nullptr, {}});
    labels_.push_back(prefab.id);
    taps_.push_back(nullptr);
    return;
  }
  for (size_t i = 0; i < prefab.nodes.size(); ++i) read_body(static_cast<int>(i));
  bind_taps();
  check_text_refs();
}

// Same passes as for a template, but with any number of roots. An empty array gives a scene
// without nodes and no problem.
void NodeReader::read_scene(const json& roots, Prefab& prefab) {
  prefab_ = &prefab;
  template_ = false;
  prefab.nodes.clear();
  if (!roots.is_array()) {
    problem(-1, "objects", "expected an array of nodes, found " + json_kind(roots));
    return;
  }
  // An entry that is not an object is reported and skipped; its siblings are still collected.
  for (const json& r : roots) collect(r, -1, 0);
  for (size_t i = 0; i < prefab.nodes.size(); ++i) read_body(static_cast<int>(i));
  bind_taps();
  check_text_refs();
}

// Creates the node records depth first, so that parents come before their children and every node has its
// label before any of them is read.
void NodeReader::collect(const json& j, int parent, int depth) {
  const std::string parent_label = parent >= 0 ? labels_[static_cast<size_t>(parent)] : "";
  if (!j.is_object()) {
    problems_.push_back({file_, parent_label.empty() ? (template_ ? prefab_->id : "") : parent_label,
                         parent >= 0 ? "children" : "", "expected a node object, found " + json_kind(j)});
    return;
  }
  NodeSpec made;
  made.parent = parent;
  bool named = false;
  if (auto it = j.find("name"); it != j.end() && it->is_string()) {
    made.name = it->get<std::string>();
    named = true;
  }
  // The index is the node's place in the list once it is pushed. A root with children A and B,
  // where A has a child C, is laid out as root 0, A 1, C 2, B 3.
  const int index = static_cast<int>(prefab_->nodes.size());
  std::string label;
  // A template's root is labelled with the id whatever its name is. Its name is still what
  // resolve_path compares, so a reference to "Knob" below a root named "Body" is written
  // "Body/Knob" even though problems call that node "door/Knob" in template "door".
  if (template_ && parent < 0)
    label = prefab_->id;
  else
    label = (parent_label.empty() ? "" : parent_label + "/") + (named ? made.name : "?");
  prefab_->nodes.push_back(std::move(made));
  // Keeps a pointer into the caller's JSON, not a copy, so the tree must stay alive and unchanged
  // until the last pass is done. The child indices are filled in as the children are collected.
  items_.push_back({&j, {}});
  labels_.push_back(std::move(label));
  taps_.push_back(nullptr);
  if (parent >= 0)
    items_[static_cast<size_t>(parent)].children.push_back(index);
  else
    roots_.push_back(index);
  // Reported only after the pushes, since problem looks the label up by index. A node without a
  // usable name is kept, shown as "?" in labels, so that its other keys and its children are still
  // checked.
  if (!named) {
    auto it = j.find("name");
    problem(index, "name",
            it == j.end() ? "a node needs a name" : "expected a string, found " + json_kind(*it));
  }

  auto children = j.find("children");
  if (children == j.end()) return;
  if (!children->is_array()) {
    problem(index, "children", "expected an array of nodes, found " + json_kind(*children));
    return;
  }
  // The node itself stays and its other keys are read; only what lies below it is dropped. Without
  // this limit a deeply nested document could exhaust the call stack.
  if (depth >= kMaxDepth) {
    problem(index, "children", "nodes nested more than " + std::to_string(kMaxDepth) + " deep");
    return;
  }
  for (const json& c : *children) collect(c, index, depth + 1);
}

// Follows a path of names from the roots, not from the node that holds the reference. For
// "Body/Knob" it finds "Body" among roots_, then "Knob" among that node's children. Returns -1 as
// soon as a part has no match; needs collect to have finished.
int NodeReader::resolve_path(const std::string& path) const {
  const std::vector<int>* level = &roots_;
  int found = -1;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = -1;
    // Siblings may share a name; the first one in document order wins.
    for (int i : *level)
      if (prefab_->nodes[static_cast<size_t>(i)].name == part) {
        found = i;
        break;
      }
    // No slash after this part means it was the last one, so the match is the answer.
    if (found < 0 || slash == std::string::npos) return found;
    level = &items_[static_cast<size_t>(found)].children;
    start = slash + 1;
  }
}

// Reads a reference written as {"ref": "path"}. A JSON null is valid and gives an empty reference,
// while false means a problem was reported and out was left alone.
bool NodeReader::node_ref(const json& v, int node, const std::string& label, NodeRef& out) {
  if (v.is_null()) {
    out = NodeRef{};
    return true;
  }
  auto ref = v.is_object() ? v.find("ref") : v.end();
  // The size check turns away objects with further keys, so a misspelt or extra key beside "ref"
  // is reported instead of being ignored.
  if (!v.is_object() || ref == v.end() || !ref->is_string() || v.size() != 1) {
    problem(node, label,
            "expected {\"ref\": \"path/of/names\"}, found " + (v.is_object() ? v.dump() : json_kind(v)));
    return false;
  }
  const std::string path = ref->get<std::string>();
  const int target = resolve_path(path);
  if (target < 0) {
    problem(node, label, "no node at \"" + path + "\" in this " + (template_ ? "template" : "scene"));
    return false;
  }
  out = NodeRef{target};
  return true;
}

namespace {

// Typed readers for component and placement keys; each reports a value of the wrong kind.
struct Values {
  // Takes a key and a message. The creator of Values supplies the node and any prefix, which lets
  // the same readers serve both placement keys such as "position" and component keys such as
  // "text.size".
  std::function<void(std::string, std::string)> problem;

  bool number(const json& v, const std::string& key, float& out) {
    if (!v.is_number()) return wrong(key, "a number", v);
    out = json_float(v);
    return true;
  }
  bool integer(const json& v, const std::string& key, int& out) {
    if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
      return wrong(key, "an integer", v);
    out = v.get<int>();
    return true;
  }
  bool boolean(const json& v, const std::string& key, bool& out) {
    if (!v.is_boolean()) return wrong(key, "true or false", v);
    out = v.get<bool>();
    return true;
  }
  bool text(const json& v, const std::string& key, std::string& out) {
    if (!v.is_string()) return wrong(key, "a string", v);
    out = v.get<std::string>();
    return true;
  }
  // [x, y] or [x, y, z]; a missing z keeps the given default.
  bool vec(const json& v, const std::string& key, Vec3& out, size_t min_size = 2) {
    // The count and every element are checked before the first assignment, so a bad array such as
    // [1, "a"] leaves out as it was and not half written.
    if (!v.is_array() || v.size() < min_size || v.size() > 3)
      return wrong(key, "an array of 2 or 3 numbers", v);
    for (const json& e : v)
      if (!e.is_number()) return wrong(key, "an array of 2 or 3 numbers", v);
    out.x = json_float(v[0]);
    out.y = json_float(v[1]);
    if (v.size() == 3) out.z = json_float(v[2]);
    return true;
  }
  bool color(const json& v, const std::string& key, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return wrong(key, "[r, g, b] or [r, g, b, a]", v);
    for (const json& e : v)
      if (!e.is_number()) return wrong(key, "[r, g, b] or [r, g, b, a]", v);
    // A colour of three numbers is opaque: alpha becomes 1.
    out =
        Color{json_float(v[0]), json_float(v[1]), json_float(v[2]), v.size() == 4 ? json_float(v[3]) : 1.0f};
    return true;
  }
  // The reader for the kind of `out`, for properties read as they are written.
  bool read(const json& v, const std::string& key, float& out) { return number(v, key, out); }
  bool read(const json& v, const std::string& key, int& out) { return integer(v, key, out); }
  bool read(const json& v, const std::string& key, bool& out) { return boolean(v, key, out); }
  bool read(const json& v, const std::string& key, std::string& out) { return text(v, key, out); }
  bool read(const json& v, const std::string& key, Color& out) { return color(v, key, out); }
  bool read(const json& v, const std::string& key, Vec3& out) { return vec(v, key, out); }
  // Always returns false, so a reader can report and fail in one statement.
  bool wrong(const std::string& key, const std::string& expected, const json& found) {
    problem(key, "expected " + expected + ", found " + json_kind(found));
    return false;
  }
};

// One key of a component's object, while it is read: the value, the component being filled in, and the
// content that names are looked up in. Problems are reported at "component.key".
template <class Component>
struct ComponentKey {
  // These are references to read_component's locals and arguments, valid only during the call that
  // reads the key.
  const json& value;
  const std::string& key;
  Values& values;
  Component& out;
  const Content& content;

  void problem(std::string message) { values.problem(key, std::move(message)); }
};

// A component's keys: each reads its value into the component. A property added to a component is read by
// adding its entry here.
template <class Component>
struct KeyReader {
  const char* key;
  // A plain function pointer, so the lambdas in the tables must capture nothing; what they need
  // comes in through ComponentKey.
  void (*read)(ComponentKey<Component>&);
};

// A property read as it is written: a number, whole number, true or false, string, colour or vector.
template <auto member, class Component>
void as_written(ComponentKey<Component>& k) {
  // The type of the member picks the overload of Values::read, so a property of a type without
  // such a reader does not compile.
  k.values.read(k.value, k.key, k.out.*member);
}

const KeyReader<SpriteSpec> kSpriteKeys[] = {
    {"image",
     [](ComponentKey<SpriteSpec>& k) {
       std::string name;
       if (!k.values.text(k.value, k.key, name)) return;
       // An unknown name leaves the image null, and the sprite itself is still kept.
       k.out.image = k.content.image(name);
       if (!k.out.image) k.problem("no image named \"" + name + "\"");
     }},
    {"color", as_written<&SpriteSpec::color>},
    {"flip_x", as_written<&SpriteSpec::flip_x>},
    {"flip_y", as_written<&SpriteSpec::flip_y>},
    {"order", as_written<&SpriteSpec::order>},
};

const KeyReader<TextSpec> kTextKeys[] = {
    {"text", as_written<&TextSpec::text>},
    {"rich", as_written<&TextSpec::rich>},
    {"size", as_written<&TextSpec::size>},
    {"color", as_written<&TextSpec::color>},
    {"box",
     [](ComponentKey<TextSpec>& k) {
       // Read into a local first, so a refused box leaves the component's width and height
       // untouched. A height of 0 is accepted but a width of 0 is not: [3, 0] passes and [0, 3] is
       // reported. A third number is accepted and dropped.
       Vec3 box;
       if (!k.values.vec(k.value, k.key, box)) return;
       if (box.x <= 0 || box.y < 0) {
         k.problem("expected a width above 0 and a height of 0 or more");
         return;
       }
       k.out.box_width = box.x;
       k.out.box_height = box.y;
     }},
    {"align",
     [](ComponentKey<TextSpec>& k) {
       static const std::pair<const char*, TextAlign> kAligns[] = {
           {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
       std::string align;
       if (!k.values.text(k.value, k.key, align)) return;
       for (const auto& [name, value] : kAligns)
         if (align == name) {
           k.out.align = value;
           return;
         }
       k.problem("expected \"left\", \"center\" or \"right\", found \"" + align + "\"");
     }},
};

const KeyReader<AudioSpec> kAudioKeys[] = {
    {"clip",
     [](ComponentKey<AudioSpec>& k) {
       std::string name;
       if (!k.values.text(k.value, k.key, name)) return;
       k.out.clip = k.content.clip(name);
       if (!k.out.clip) k.problem("no clip named \"" + name + "\"");
     }},
    {"volume", as_written<&AudioSpec::volume>},
    {"loop", as_written<&AudioSpec::loop>},
    {"play_on_awake", as_written<&AudioSpec::play_on_awake>},
};

// The binding's keys, read by bind_taps once every node and its behaviours are.
void bound_later(ComponentKey<TapSpec>&) {}

const KeyReader<TapSpec> kTapKeys[] = {
    {"size",
     [](ComponentKey<TapSpec>& k) {
       Vec3 size{k.out.width, k.out.height, 0};
       if (!k.values.vec(k.value, k.key, size)) return;
       // vec also accepts three numbers, so the exact count is checked here before anything is
       // stored.
       if (k.value.size() != 2) {
         k.problem("expected [width, height]");
         return;
       }
       k.out.width = size.x;
       k.out.height = size.y;
     }},
    {"offset", as_written<&TapSpec::offset>},
    {"target", bound_later},
    {"class", bound_later},
    {"method", bound_later},
    {"arg", bound_later},
};

}  // namespace

// A component's object, read key by key through its table; the component is kept even when some keys were
// wrong, with those left as they were.
template <class Component, class Keys>
void NodeReader::read_component(int node, const std::string& name, const json& j, const Keys& keys,
                                std::optional<Component>& out) {
  // On this path the optional stays empty, unlike the case of an object with bad keys, which still
  // yields a component. read_tap relies on that difference.
  if (!j.is_object()) {
    problem(node, name, "expected an object, found " + json_kind(j));
    return;
  }
  Component c;
  // Prefixes the component's name, so a bad "size" in a "text" object is reported at "text.size".
  Values values{[this, node, &name](std::string key, std::string message) {
    problem(node, name + "." + key, message);
  }};
  for (const auto& [key, v] : j.items()) {
    const KeyReader<Component>* reader = nullptr;
    for (const KeyReader<Component>& entry : keys)
      if (key == entry.key) reader = &entry;
    if (!reader) {
      problem(node, name + "." + key, "unknown key");
      continue;
    }
    ComponentKey<Component> at{v, key, values, c, content_};
    reader->read(at);
  }
  out = std::move(c);
}

// Fills one record from its JSON. The reference to the record stays valid because the node list no
// longer grows once collect is done. A bad key is reported and the loop goes on, so one mistake
// does not hide the next.
void NodeReader::read_body(int node) {
  const json& j = *items_[static_cast<size_t>(node)].json;
  NodeSpec& n = prefab_->nodes[static_cast<size_t>(node)];
  Values values{[this, node](std::string key, std::string message) { problem(node, key, message); }};
  for (const auto& [key, v] : j.items()) {
    if (key == "name" || key == "children") continue;  // read by collect
    if (key == "tag") {
      values.text(v, key, n.tag);
    } else if (key == "position") {
      values.vec(v, key, n.position);
    } else if (key == "rotation") {
      values.vec(v, key, n.rotation);
    } else if (key == "scale") {
      values.vec(v, key, n.scale);
    } else if (key == "shown") {
      values.boolean(v, key, n.shown);
    } else if (key == "canvas") {
      values.boolean(v, key, n.canvas);
    } else if (key == "anchor") {
      read_anchor(node, v, n.anchor);
    } else if (key == "on_top") {
      values.boolean(v, key, n.on_top);
    } else if (key == "fill_view") {
      values.boolean(v, key, n.fill_view);
    } else if (key == "sprite") {
      read_component(node, key, v, kSpriteKeys, n.sprite);
    } else if (key == "text") {
      read_component(node, key, v, kTextKeys, n.text);
    } else if (key == "audio") {
      read_component(node, key, v, kAudioKeys, n.audio);
    } else if (key == "animator") {
      std::string name;
      // A value of the wrong kind is already reported by text, so the lookup is skipped; otherwise
      // a second problem would complain about an empty name.
      if (!values.text(v, key, name)) continue;
      n.animator = content_.controller(name);
      if (!n.animator) problem(node, key, "no animation controller named \"" + name + "\"");
    } else if (key == "tap") {
      read_tap(node, v);
    } else if (key == "behaviours") {
      read_behaviours(node, v);
    } else {
      problem(node, key, "unknown key");
    }
  }
}

void NodeReader::read_anchor(int node, const json& j, Vec3& out) {
  // x runs from -1 at the left to 1 at the right, y from -1 at the bottom to 1 at the top, and 0
  // is the middle: "top_left" is {-1, 1, 0}.
  static const std::pair<const char*, Vec3> kAnchors[] = {
      {"centre", {0, 0, 0}},    {"left", {-1, 0, 0}},         {"right", {1, 0, 0}},
      {"top", {0, 1, 0}},       {"bottom", {0, -1, 0}},       {"top_left", {-1, 1, 0}},
      {"top_right", {1, 1, 0}}, {"bottom_left", {-1, -1, 0}}, {"bottom_right", {1, -1, 0}},
  };
  if (j.is_string())
    for (const auto& [name, anchor] : kAnchors)
      if (j.get<std::string>() == name) {
        out = anchor;
        return;
      }
  problem(node, "anchor",
          "expected one of centre, left, right, top, bottom, top_left, top_right, bottom_left, bottom_right, "
          "found " +
              (j.is_string() ? "\"" + j.get<std::string>() + "\"" : json_kind(j)));
}

void NodeReader::read_tap(int node, const json& j) {
  read_component(node, "tap", j, kTapKeys, prefab_->nodes[static_cast<size_t>(node)].tap);
  // Remembers the object for bind_taps. It is set under the same condition that makes
  // read_component store a TapSpec, so a non-null entry here means the node's tap holds a value,
  // which bind_taps dereferences without asking.
  if (j.is_object()) taps_[static_cast<size_t>(node)] = &j;
}

// Reads each entry on its own: one that is not an object, or has no known class, is reported and
// left out while the others still load. The order of the array is kept, which matters to
// bind_taps, since it takes the first match.
void NodeReader::read_behaviours(int node, const json& j) {
  if (!j.is_array()) {
    problem(node, "behaviours", "expected an array, found " + json_kind(j));
    return;
  }
  NodeSpec& n = prefab_->nodes[static_cast<size_t>(node)];
  for (size_t bi = 0; bi < j.size(); ++bi) {
    const json& b = j[bi];
    // Names the entry by position until its class is known; after that, problems use the class
    // name, as in "Door.enabled".
    const std::string where = "behaviours[" + std::to_string(bi) + "]";
    if (!b.is_object()) {
      problem(node, where, "expected an object, found " + json_kind(b));
      continue;
    }
    auto cls_it = b.find("class");
    if (cls_it == b.end() || !cls_it->is_string()) {
      problem(
          node, where + ".class",
          cls_it == b.end() ? "a behaviour needs a class" : "expected a string, found " + json_kind(*cls_it));
      continue;
    }
    const std::string class_name = cls_it->get<std::string>();
    BehaviourSpec behaviour;
    behaviour.cls = Registry::instance().find(class_name);
    if (!behaviour.cls) {
      // The node still loads, without this behaviour.
      problem(node, class_name, "unknown class \"" + class_name + "\"");
      continue;
    }
    for (const auto& [key, v] : b.items()) {
      if (key == "class") continue;
      if (key == "enabled") {
        if (v.is_boolean())
          behaviour.enabled = v.get<bool>();
        else
          problem(node, class_name + ".enabled", "expected true or false, found " + json_kind(v));
      } else if (key == "fields") {
        if (!v.is_object()) {
          problem(node, class_name + ".fields", "expected an object, found " + json_kind(v));
          continue;
        }
        for (const auto& [field_name, value] : v.items()) {
          const std::string label = class_name + "." + field_name;
          const FieldInfo* field = behaviour.cls->field(field_name);
          if (!field) {
            problem(node, label, "unknown field: " + class_name + " has no field \"" + field_name + "\"");
            continue;
          }
          FieldValue fv;
          // Only values that were read successfully join the list, so a field with a bad value
          // looks the same as one that was not written.
          if (field_value(*field, value, node, label, fv))
            behaviour.values.emplace_back(field, std::move(fv));
        }
      } else {
        problem(node, class_name + "." + key, "unknown key");
      }
    }
    n.behaviours.push_back(std::move(behaviour));
  }
}

// Converts one JSON value to the type its field declares. Returns false after reporting when there
// is nothing to store; a list with some unknown names still returns true with the names that were
// found.
bool NodeReader::field_value(const FieldInfo& field, const json& v, int node, const std::string& label,
                             FieldValue& out) {
  auto wrong = [&] {
    problem(node, label,
            std::string("wrong value type: expected ") + article(field.type) + field_type_name(field.type) +
                ", found " + json_kind(v));
    return false;
  };
  // Named things (templates, clips, images) by name, or an array of names; unknown names are left out.
  auto names = [&](auto lookup, const char* what, auto& list) {
    if (!v.is_array()) return wrong();
    for (const json& e : v) {
      // One element of the wrong kind rejects the whole list, while an unknown name below costs
      // only its own entry.
      if (!e.is_string()) return wrong();
      const std::string name = e.get<std::string>();
      if (auto* found = lookup(name))
        list.push_back(found);
      else
        problem(node, label, std::string("no ") + what + " named \"" + name + "\"");
    }
    return true;
  };
  // The null argument is typed, so that an explicit JSON null is stored as a null pointer of the
  // field's own kind. An unknown name, unlike null, stores nothing.
  auto one = [&](auto lookup, const char* what, auto* null) -> bool {
    if (v.is_null()) {
      out = null;
      return true;
    }
    if (!v.is_string()) return wrong();
    const std::string name = v.get<std::string>();
    auto* found = lookup(name);
    if (!found) {
      problem(node, label, std::string("no ") + what + " named \"" + name + "\"");
      return false;
    }
    out = found;
    return true;
  };
  auto templates = [this](const std::string& id) { return content_.template_by_id(id); };
  auto clips = [this](const std::string& name) { return content_.clip(name); };
  auto images = [this](const std::string& name) { return content_.image(name); };

  switch (field.type) {
    case FieldType::Int:
      if (!v.is_number_integer()) return wrong();
      // Unsigned values are compared as unsigned because a huge one turns negative as a long long:
      // 18446744073709551615 would read as -1 and pass for an int.
      if (v.is_number_unsigned() ? v.get<unsigned long long>() > INT_MAX
                                 : v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX) {
        problem(node, label, "value " + v.dump() + " is out of the int range");
        return false;
      }
      out = v.get<long long>();
      return true;
    case FieldType::Float:
      if (!v.is_number()) return wrong();
      out = json_float_range(v);
      return true;
    case FieldType::Bool:
      if (!v.is_boolean()) return wrong();
      out = v.get<bool>();
      return true;
    case FieldType::Text:
      if (!v.is_string()) return wrong();
      out = v.get<std::string>();
      return true;
    case FieldType::Template:
      return one(templates, "template", static_cast<const Prefab*>(nullptr));
    case FieldType::TemplateList: {
      std::vector<const Prefab*> list;
      // A template list is either an array of names or an object with a pattern and a count, which
      // stands for one name per index.
      if (v.is_object()) {
        auto pattern = v.find("pattern");
        auto count = v.find("count");
        if (pattern == v.end() || !pattern->is_string() || count == v.end() || !count->is_number_integer() ||
            v.size() != 2) {
          problem(node, label, "expected {\"pattern\": \"name_{i02}\", \"count\": N}, found " + v.dump());
          return false;
        }
        const long long n = count->get<long long>();
        // expansion_bytes counts no entries for a pattern refused here or by the length check
        // below, so the limits on both sides must stay the same. At the limits, 10000 entries of
        // 384 + 2 * 256 = 896 bytes come to about 9 MB, before node paths are added.
        if (n < 0 || n > kMaxPatternCount) {
          problem(node, label, "count must be 0 to " + std::to_string(kMaxPatternCount));
          return false;
        }
        if (pattern->get_ref<const std::string&>().size() > kMaxIdLength) {
          problem(node, label, "a pattern longer than " + std::to_string(kMaxIdLength) + " characters");
          return false;
        }
        // Indices start at 0, so a count of 3 asks for 0, 1 and 2, and a count of 0 gives an empty
        // list. A missing template is reported and skipped, so later ones move up in the list.
        for (int i = 0; i < static_cast<int>(n); ++i) {
          const std::string id = substitute_index(pattern->get<std::string>(), i);
          if (const Prefab* p = content_.template_by_id(id))
            list.push_back(p);
          else
            problem(node, label, "no template named \"" + id + "\"");
        }
      } else if (!names(templates, "template", list)) {
        return false;
      }
      out = std::move(list);
      return true;
    }
    case FieldType::Object:
    case FieldType::TextLabel: {
      NodeRef ref;
      if (!node_ref(v, node, label, ref)) return false;
      // Whether the target has a text cannot be told yet, as its body may come later in the list.
      // The reference is noted for check_text_refs; empty references need no check.
      if (field.type == FieldType::TextLabel && ref.node >= 0) text_refs_.push_back({node, label, ref.node});
      out = ref;
      return true;
    }
    case FieldType::ObjectList: {
      if (!v.is_array()) return wrong();
      std::vector<NodeRef> list;
      for (const json& e : v) {
        NodeRef ref;
        // A null element counts as a valid empty reference and keeps its place; a bad one is
        // reported and left out, which shortens the list.
        if (node_ref(e, node, label, ref)) list.push_back(ref);
      }
      out = std::move(list);
      return true;
    }
    case FieldType::Clip:
      return one(clips, "clip", static_cast<const AudioClip*>(nullptr));
    case FieldType::ClipList: {
      std::vector<const AudioClip*> list;
      if (!names(clips, "clip", list)) return false;
      out = std::move(list);
      return true;
    }
    case FieldType::Sprite:
      return one(images, "image", static_cast<const Image*>(nullptr));
    case FieldType::SpriteList: {
      std::vector<const Image*> list;
      if (!names(images, "image", list)) return false;
      out = std::move(list);
      return true;
    }
  }
  // Reached only for a field type that the switch does not handle.
  return wrong();
}

// Runs after every body has been read, when a missing text is final. It only reports; the
// reference already stored in the behaviour stays.
void NodeReader::check_text_refs() {
  for (const TextRef& r : text_refs_)
    if (!prefab_->nodes[static_cast<size_t>(r.target)].text)
      problem(r.node, r.field, "\"" + labels_[static_cast<size_t>(r.target)] + "\" has no text label");
}

namespace {

// Checks a tap's "arg" against what the method takes and converts it. arg is null when the key is
// absent, which differs from a JSON null: even "arg": null is refused by a method without an
// argument.
bool method_argument(const MethodInfo& m, const json* arg, FieldValue& out, std::string& error) {
  auto need = [&](const char* what) {
    error = "method " + m.name + " takes " + what + (arg ? ", found " + json_kind(*arg) : " (\"arg\")");
    return false;
  };
  switch (m.arg) {
    case ArgType::None:
      if (arg) {
        error = "method " + m.name + " takes no argument";
        return false;
      }
      return true;
    case ArgType::Int:
      if (!arg || !arg->is_number_integer() || arg->get<long long>() < INT_MIN ||
          arg->get<long long>() > INT_MAX)
        return need("an int argument");
      out = arg->get<long long>();
      return true;
    case ArgType::Float:
      if (!arg || !arg->is_number()) return need("a float argument");
      // Whole numbers are accepted as well, and the value is clamped as for a float field.
      out = json_float_range(*arg);
      return true;
    case ArgType::Bool:
      if (!arg || !arg->is_boolean()) return need("a bool argument");
      out = arg->get<bool>();
      return true;
    case ArgType::Text:
      if (!arg || !arg->is_string()) return need("a text argument");
      out = arg->get<std::string>();
      return true;
  }
  return false;
}

}  // namespace

// Connects each tap to a method of a behaviour on its own node or on a target node. It needs the
// behaviours of all nodes, so it follows the last read_body. A tap that fails a check is reported
// and skipped, and the rest go on.
void NodeReader::bind_taps() {
  for (size_t i = 0; i < taps_.size(); ++i) {
    if (!taps_[i]) continue;
    const int node = static_cast<int>(i);
    const json& j = *taps_[i];
    TapSpec& tap = *prefab_->nodes[i].tap;
    auto get = [&](const char* key) -> const json* {
      auto it = j.find(key);
      return it == j.end() ? nullptr : &*it;
    };
    const json* method = get("method");
    const json* cls = get("class");
    const json* target = get("target");
    const json* arg = get("arg");
    // A tap with only a size or an offset is valid and stays unbound; the other binding keys mean
    // nothing without a method.
    if (!method) {
      if (cls || target || arg)
        problem(node, "tap.method", "a tap with a target, class or argument needs a method");
      continue;
    }
    if (!method->is_string()) {
      problem(node, "tap.method", "expected a string, found " + json_kind(*method));
      continue;
    }
    if (cls && !cls->is_string()) {
      problem(node, "tap.class", "expected a string, found " + json_kind(*cls));
      continue;
    }
    // Without "target" the tap looks for its method on its own node.
    int target_node = node;
    if (target) {
      if (!target->is_string()) {
        problem(node, "tap.target", "expected a path of node names, found " + json_kind(*target));
        continue;
      }
      target_node = resolve_path(target->get<std::string>());
      if (target_node < 0) {
        problem(node, "tap.target",
                "no node at \"" + target->get<std::string>() + "\" in this " +
                    (template_ ? "template" : "scene"));
        continue;
      }
      tap.target = NodeRef{target_node};
    }
    const std::string method_name = method->get<std::string>();
    const std::string& target_label = labels_[static_cast<size_t>(target_node)];
    const ClassInfo* bound = nullptr;
    for (const BehaviourSpec& b : prefab_->nodes[static_cast<size_t>(target_node)].behaviours) {
      // With a class given, the first behaviour of that class is taken, whether or not it has the
      // method. Without one, the first behaviour that has the method wins: if Door and Lamp both
      // have "toggle" and Door is listed first, Door gets it.
      if (cls ? b.cls->name == cls->get<std::string>() : b.cls->method(method_name) != nullptr) {
        bound = b.cls;
        break;
      }
    }
    if (!bound) {
      if (cls)
        problem(node, "tap.class",
                "\"" + target_label + "\" has no behaviour " + cls->get<std::string>() +
                    (Registry::instance().find(cls->get<std::string>()) ? "" : " (unknown class)"));
      else
        problem(node, "tap.method",
                "unknown method: no behaviour on \"" + target_label + "\" has a method " + method_name);
      continue;
    }
    const MethodInfo* m = bound->method(method_name);
    // Can only happen when a class was named, since the search without one already requires the
    // method.
    if (!m) {
      problem(node, "tap.method", "unknown method: " + bound->name + " has no method " + method_name);
      continue;
    }
    FieldValue argument;
    std::string error;
    if (!method_argument(*m, arg, argument, error)) {
      problem(node, "tap.arg", error);
      continue;
    }
    // Class, method and argument are written together, after the last check, so a tap never
    // carries a method whose argument was refused.
    tap.class_name = bound->name;
    tap.method = method_name;
    tap.argument = std::move(argument);
  }
}

}  // namespace eng

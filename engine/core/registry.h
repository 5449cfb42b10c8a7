#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/weak_ref.h"

namespace eng {

class Behaviour;
class Object;
class TextLabel;
struct Prefab;
struct NodeSpec;
struct AudioClip;
struct Image;

// A reference from scene data to another object of the same document (scene file or template).
struct NodeRef {
  int node = -1;
  bool operator==(const NodeRef&) const = default;
};

enum class FieldType {
  Int,
  Float,
  Bool,
  Text,
  Template,
  TemplateList,
  Object,
  ObjectList,
  Clip,
  ClipList,
  Sprite,
  SpriteList,
  TextLabel
};
const char* field_type_name(FieldType type);

// A field value as scene data gives it. Object references are NodeRefs until instantiation resolves them.
using FieldValue = std::variant<std::monostate, long long, double, bool, std::string, const Prefab*,
                                std::vector<const Prefab*>, NodeRef, std::vector<NodeRef>, const AudioClip*,
                                std::vector<const AudioClip*>, const Image*, std::vector<const Image*>>;

// Maps NodeRefs to the objects an instantiation created.
class ObjectResolver {
 public:
  virtual ~ObjectResolver() = default;
  virtual Object* resolve(NodeRef ref) const = 0;
};

struct FieldInfo {
  std::string name;
  FieldType type;
  // Stores a value of the field's type (the loader has checked the type) into the behaviour.
  std::function<void(Behaviour&, const FieldValue&, const ObjectResolver&)> assign;
};

enum class ArgType { None, Int, Float, Bool, Text };

struct MethodInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(Behaviour&, const FieldValue&)> call;
};

// What a class needs its scene data to hold. The code does not guard against short data; the content check
// reports every behaviour instance whose field values fall short, with file, object and field.
struct Requirement {
  enum class Kind {
    MinSize,  // a list field holds at least `count` entries
    Tag,      // every template of a template (or template list) field has a root tagged `tag`
    Set,      // a single-valued reference field is set; a list field is not empty
    Class,    // every template of a template (or template list) field has a root carrying `tag` as a class
    Node,     // `check` passes on the node that carries the class (its placement, say)
    Link      // a text field, when set, holds an https link or a store application's link
  };
  Kind kind;
  std::string field;
  size_t count = 0;
  std::string tag;
  // Of a Node requirement: the problem with the node, or an empty text when it is fine.
  std::function<std::string(const NodeSpec&)> check;
};

// A named scene object a class works with, found by a lookup at run time: "heart_controller", or a path
// "Canvas/LoadPanel" (the first name is looked up in the scene, the rest are children below it). The content
// check reports every scene that holds the class (in its objects or in templates its fields reach) but lacks
// the partner, or whose partner lacks the partner's class.
struct PartnerRequirement {
  std::string path;
  std::string class_name;               // by name; empty with `type`, or for any object
  std::optional<std::type_index> type;  // by C++ type, named by the registry when the check runs
};

// A partner as code names it, for both the declaration and the lookup: the object's path and the behaviour
// class it carries (Object: any object will do).
//   inline constexpr eng::Partner<heart_controller_Script> kHeartLedger{"heart_controller"};
template <class T>
struct Partner {
  const char* path;
};

class ClassInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Behaviour>()> factory;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<Requirement> requirements;
  std::vector<PartnerRequirement> partners;
  // Its template fields are created only in answer to a tap (a star that swaps itself for another), so a
  // cycle through them grows no faster than a child taps: the content check lets such cycles be.
  bool creates_templates_on_tap_only = false;

  const FieldInfo* field(std::string_view field_name) const;
  const MethodInfo* method(std::string_view method_name) const;
  std::unique_ptr<Behaviour> create() const;
};

namespace detail {
template <class V>
struct is_weak_behaviour : std::false_type {};
template <class U>
struct is_weak_behaviour<WeakBehaviour<U>> : std::true_type {};

// The field type a member of type V declares.
template <class V>
constexpr FieldType field_type_of() {
  if constexpr (std::is_same_v<V, int>)
    return FieldType::Int;
  else if constexpr (std::is_same_v<V, float>)
    return FieldType::Float;
  else if constexpr (std::is_same_v<V, bool>)
    return FieldType::Bool;
  else if constexpr (std::is_same_v<V, std::string>)
    return FieldType::Text;
  else if constexpr (std::is_same_v<V, const Prefab*>)
    return FieldType::Template;
  else if constexpr (std::is_same_v<V, std::vector<const Prefab*>>)
    return FieldType::TemplateList;
  else if constexpr (std::is_same_v<V, Object*> || std::is_same_v<V, WeakRef> || is_weak_behaviour<V>::value)
    return FieldType::Object;
  else if constexpr (std::is_same_v<V, std::vector<Object*>> || std::is_same_v<V, std::vector<WeakRef>>)
    return FieldType::ObjectList;
  else if constexpr (std::is_same_v<V, const AudioClip*>)
    return FieldType::Clip;
  else if constexpr (std::is_same_v<V, std::vector<const AudioClip*>>)
    return FieldType::ClipList;
  else if constexpr (std::is_same_v<V, const Image*>)
    return FieldType::Sprite;
  else if constexpr (std::is_same_v<V, std::vector<const Image*>>)
    return FieldType::SpriteList;
  else {
    static_assert(std::is_same_v<V, TextLabel*>, "not a field type the scene data can set");
    return FieldType::TextLabel;
  }
}

void assign_value(int& out, const FieldValue& v, const ObjectResolver&);
void assign_value(float& out, const FieldValue& v, const ObjectResolver&);
void assign_value(bool& out, const FieldValue& v, const ObjectResolver&);
void assign_value(std::string& out, const FieldValue& v, const ObjectResolver&);
void assign_value(const Prefab*& out, const FieldValue& v, const ObjectResolver&);
void assign_value(std::vector<const Prefab*>& out, const FieldValue& v, const ObjectResolver&);
void assign_value(Object*& out, const FieldValue& v, const ObjectResolver&);
void assign_value(std::vector<Object*>& out, const FieldValue& v, const ObjectResolver&);
void assign_value(WeakRef& out, const FieldValue& v, const ObjectResolver&);
void assign_value(std::vector<WeakRef>& out, const FieldValue& v, const ObjectResolver&);
template <class U>
void assign_value(WeakBehaviour<U>& out, const FieldValue& v, const ObjectResolver& r) {
  if (auto* n = std::get_if<NodeRef>(&v)) out = r.resolve(*n);
}
void assign_value(const AudioClip*& out, const FieldValue& v, const ObjectResolver&);
void assign_value(std::vector<const AudioClip*>& out, const FieldValue& v, const ObjectResolver&);
void assign_value(const Image*& out, const FieldValue& v, const ObjectResolver&);
void assign_value(std::vector<const Image*>& out, const FieldValue& v, const ObjectResolver&);
void assign_value(TextLabel*& out, const FieldValue& v, const ObjectResolver&);

// A method argument as scene data or a by-name call gives it. A call without an argument (a delayed
// call, a call by name) passes the type's zero value.
template <class A>
constexpr ArgType arg_type_of() {
  if constexpr (std::is_same_v<A, int>)
    return ArgType::Int;
  else if constexpr (std::is_same_v<A, float>)
    return ArgType::Float;
  else if constexpr (std::is_same_v<A, bool>)
    return ArgType::Bool;
  else {
    static_assert(std::is_same_v<A, std::string>, "not an argument type the scene data can give");
    return ArgType::Text;
  }
}

template <class A>
A argument(const FieldValue& v) {
  if constexpr (std::is_same_v<A, int>) {
    auto* p = std::get_if<long long>(&v);
    return p ? static_cast<int>(*p) : 0;
  } else if constexpr (std::is_same_v<A, float>) {
    auto* p = std::get_if<double>(&v);
    return p ? static_cast<float>(*p) : 0.0f;
  } else if constexpr (std::is_same_v<A, bool>) {
    auto* p = std::get_if<bool>(&v);
    return p && *p;
  } else {
    auto* p = std::get_if<std::string>(&v);
    return p ? *p : std::string();
  }
}
}  // namespace detail

// Declares the editor fields and callable methods of one behaviour class.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // A member of T, or of a base class of T (so a shared base's fields register without casts).
  template <class V, class C>
  requires std::is_base_of_v<C, T> ClassBuilder& field(std::string name, V C::*member) {
    info_.fields.push_back({std::move(name), detail::field_type_of<V>(),
                            [member](Behaviour& b, const FieldValue& v, const ObjectResolver& r) {
                              detail::assign_value(static_cast<T&>(b).*member, v, r);
                            }});
    return *this;
  }

  // A method of T, or of a base class of T: c.method("GetValue", &CarLaneController::GetValue).
  template <class C>
  requires std::is_base_of_v<C, T> ClassBuilder& method(std::string name, void (C::*fn)()) {
    info_.methods.push_back({std::move(name), ArgType::None,
                             [fn](Behaviour& b, const FieldValue&) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  requires std::is_base_of_v<C, T> ClassBuilder& method(std::string name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back(
        {std::move(name), detail::arg_type_of<Arg>(),
         [fn](Behaviour& b, const FieldValue& v) { (static_cast<T&>(b).*fn)(detail::argument<Arg>(v)); }});
    return *this;
  }

  // Data requirements, checked when content loads:
  //   c.require_min_size("zairaisen", 83).require_tag("zairaisen", "densha_0").require_object("canvas");
  //   c.require_class("jet", "jet_fly_Script");
  ClassBuilder& require_min_size(std::string field_name, size_t count) {
    info_.requirements.push_back({Requirement::Kind::MinSize, std::move(field_name), count, {}, {}});
    return *this;
  }
  ClassBuilder& require_tag(std::string field_name, std::string tag) {
    info_.requirements.push_back({Requirement::Kind::Tag, std::move(field_name), 0, std::move(tag), {}});
    return *this;
  }
  ClassBuilder& require_object(std::string field_name) {
    info_.requirements.push_back({Requirement::Kind::Set, std::move(field_name), 0, {}, {}});
    return *this;
  }
  // A check of the carrying node itself, reported under `what`:
  //   c.require_node("position", [](const NodeSpec& n) { return n.position.y <= -1 ? "" : "too high"; });
  ClassBuilder& require_node(std::string what, std::function<std::string(const NodeSpec&)> check) {
    info_.requirements.push_back({Requirement::Kind::Node, std::move(what), 0, {}, std::move(check)});
    return *this;
  }
  // Every template the field names carries a behaviour class on its root: .require_class("jet", "jet_fly").
  ClassBuilder& require_class(std::string field_name, std::string class_name) {
    info_.requirements.push_back(
        {Requirement::Kind::Class, std::move(field_name), 0, std::move(class_name), {}});
    return *this;
  }
  ClassBuilder& require_link(std::string field_name) {
    info_.requirements.push_back({Requirement::Kind::Link, std::move(field_name), 0, {}, {}});
    return *this;
  }

  // Partners, checked for every scene that holds the class:
  //   c.partner(kHeartLedger)   c.partner<heart_controller_Script>("heart_controller")
  //   c.require_partner("heart_controller", "heart_controller_Script")   c.partner<Object>("Canvas")
  template <class P>
  ClassBuilder& partner(std::string path) {
    PartnerRequirement p{std::move(path), {}, std::nullopt};
    if constexpr (!std::is_same_v<P, Object>) p.type = std::type_index(typeid(P));
    info_.partners.push_back(std::move(p));
    return *this;
  }
  template <class P>
  ClassBuilder& partner(const Partner<P>& p) {
    return partner<P>(p.path);
  }
  ClassBuilder& require_partner(std::string path, std::string class_name = {}) {
    info_.partners.push_back({std::move(path), std::move(class_name), std::nullopt});
    return *this;
  }
  // The class creates its template fields' templates only when tapped (see ClassInfo).
  ClassBuilder& creates_templates_on_tap_only() {
    info_.creates_templates_on_tap_only = true;
    return *this;
  }

 private:
  ClassInfo& info_;
};

// Every behaviour class, by name and by C++ type.
class Registry {
 public:
  static Registry& instance();

  template <class T>
  bool define(const std::string& name, void (*describe)(ClassBuilder<T>&)) {
    ClassInfo& info = add(name, typeid(T), [] { return std::unique_ptr<Behaviour>(new T()); });
    ClassBuilder<T> builder(info);
    describe(builder);
    return true;
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  // The class a partner must carry; null for any object (or a class nobody registered).
  const ClassInfo* partner_class(const PartnerRequirement& partner) const;
  std::vector<const ClassInfo*> all() const;

 private:
  ClassInfo& add(const std::string& name, std::type_index type,
                 std::function<std::unique_ptr<Behaviour>()> factory);

  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> by_name_;
  std::unordered_map<std::type_index, ClassInfo*> by_type_;
};

}  // namespace eng

// Registers a behaviour class with its fields and methods:
//   REGISTER_BEHAVIOUR(car_tap) { c.field("heart_get", &car_tap::heart_get).method("onClickAct",
//   &car_tap::onClickAct); }
#define REGISTER_BEHAVIOUR(Type)                                         \
  static void describe_##Type(::eng::ClassBuilder<Type>& c);             \
  [[maybe_unused]] static const bool registered_##Type =                 \
      ::eng::Registry::instance().define<Type>(#Type, &describe_##Type); \
  static void describe_##Type([[maybe_unused]] ::eng::ClassBuilder<Type>& c)

/*
 * Holds the table of behaviour classes that turns names and values from scene data into live
 * objects. A class is entered once with its factory, and its description then fills in fields and
 * methods. Later, a lookup by name or C++ type yields the ClassInfo, which creates the behaviour,
 * and each field's assign function ends in one of the assign_value overloads here. Those overloads
 * change the member only when the value holds a kind they accept.
 */
#include "engine/core/registry.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/media/text_label.h"

namespace eng {

const char* field_type_name(FieldType type) {
  switch (type) {
    case FieldType::Int:
      return "int";
    case FieldType::Float:
      return "float";
    case FieldType::Bool:
      return "bool";
    case FieldType::Text:
      return "text";
    case FieldType::Template:
      return "template";
    case FieldType::TemplateList:
      return "template list";
    case FieldType::Object:
      return "object";
    case FieldType::ObjectList:
      return "object list";
    case FieldType::Clip:
      return "clip";
    case FieldType::ClipList:
      return "clip list";
    case FieldType::Sprite:
      return "sprite";
    case FieldType::SpriteList:
      return "sprite list";
    case FieldType::TextLabel:
      return "text label";
  }
  // Reached only by a value outside the enumerators, as from a bad cast.
  return "?";
}

// Searches in declaration order, so the first of two equal names wins. The pointer leads into the
// vector and is good only until fields changes.
const FieldInfo* ClassInfo::field(std::string_view field_name) const {
  for (const auto& f : fields)
    if (f.name == field_name) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view method_name) const {
  for (const auto& m : methods)
    if (m.name == method_name) return &m;
  return nullptr;
}

std::unique_ptr<Behaviour> ClassInfo::create() const {
  auto b = factory();
  // Stamped here rather than in the constructor, so a behaviour made without create() does not get
  // its class record from this path.
  b->class_info_ = this;
  return b;
}

Registry& Registry::instance() {
  // Built on first use, so the static registrations in other source files can run in any order
  // before main.
  static Registry registry;
  return registry;
}

ClassInfo& Registry::add(const std::string& name, std::type_index type,
                         std::function<std::unique_ptr<Behaviour>()> factory) {
  auto& slot = by_name_[name];
  // Defining a name again reuses its record, so ClassInfo pointers already handed out stay valid.
  if (!slot) slot = std::make_unique<ClassInfo>();
  slot->name = name;
  slot->factory = std::move(factory);
  // Emptied because the description that follows appends; otherwise a second definition would list
  // everything twice.
  slot->fields.clear();
  slot->methods.clear();
  slot->requirements.clear();
  slot->partners.clear();
  // This map only borrows the record; by_name_ owns it.
  by_type_[type] = slot.get();
  return *slot;
}

const ClassInfo* Registry::find(std::string_view name) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::partner_class(const PartnerRequirement& partner) const {
  // The C++ type takes precedence over the name when both are given.
  if (partner.type) return find(*partner.type);
  return partner.class_name.empty() ? nullptr : find(partner.class_name);
}

// The order is alphabetical by class name, not the order of registration, because by_name_ is a
// sorted map.
std::vector<const ClassInfo*> Registry::all() const {
  std::vector<const ClassInfo*> out;
  for (auto& [_, info] : by_name_) out.push_back(info.get());
  return out;
}

namespace detail {

namespace {
template <class T>
const T* get_if(const FieldValue& v) {
  // Gives null when the variant holds another kind, which is how each overload below leaves its
  // member at the default the class gave it.
  return std::get_if<T>(&v);
}
}  // namespace

void assign_value(int& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* i = get_if<long long>(v)) out = static_cast<int>(*i);
}
// Accepts whole numbers too, so a scene value of 2 reaches a float member as 2.0. The int overload
// has no such leniency: 2.0 leaves an int unchanged.
void assign_value(float& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* d = get_if<double>(v))
    out = static_cast<float>(*d);
  else if (auto* i = get_if<long long>(v))
    out = static_cast<float>(*i);
}
void assign_value(bool& out, const FieldValue& v, const ObjectResolver&) {
  // Numbers do not count as truth values; a 1 leaves the member as it was.
  if (auto* b = get_if<bool>(v)) out = *b;
}
void assign_value(std::string& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* s = get_if<std::string>(v)) out = *s;
}
void assign_value(const Prefab*& out, const FieldValue& v, const ObjectResolver&) {
  // Copies the pointer only, so the prefab must outlive the behaviour that uses it.
  if (auto* p = get_if<const Prefab*>(v)) out = *p;
}
void assign_value(std::vector<const Prefab*>& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* p = get_if<std::vector<const Prefab*>>(v)) out = *p;
}
void assign_value(Object*& out, const FieldValue& v, const ObjectResolver& r) {
  if (auto* n = get_if<NodeRef>(v)) out = r.resolve(*n);
}
void assign_value(std::vector<Object*>& out, const FieldValue& v, const ObjectResolver& r) {
  if (auto* list = get_if<std::vector<NodeRef>>(v)) {
    // Replaces the defaults instead of adding to them. Each reference yields one entry in the same
    // order, null included, so three references give three entries and indexes still match the
    // scene data.
    out.clear();
    for (auto n : *list) out.push_back(r.resolve(n));
  }
}
void assign_value(WeakRef& out, const FieldValue& v, const ObjectResolver& r) {
  if (auto* n = get_if<NodeRef>(v)) out = r.resolve(*n);
}
void assign_value(std::vector<WeakRef>& out, const FieldValue& v, const ObjectResolver& r) {
  if (auto* list = get_if<std::vector<NodeRef>>(v)) {
    out.clear();
    // Builds each weak reference from the resolved pointer, again one per entry.
    for (auto n : *list) out.emplace_back(r.resolve(n));
  }
}
void assign_value(const AudioClip*& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* c = get_if<const AudioClip*>(v)) out = *c;
}
void assign_value(std::vector<const AudioClip*>& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* c = get_if<std::vector<const AudioClip*>>(v)) out = *c;
}
void assign_value(const Image*& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* i = get_if<const Image*>(v)) out = *i;
}
void assign_value(std::vector<const Image*>& out, const FieldValue& v, const ObjectResolver&) {
  if (auto* i = get_if<std::vector<const Image*>>(v)) out = *i;
}
// Scene data names the object, not the label, so this takes one step further to its text
// component. The member becomes null when the reference resolves to nothing or the object has no
// label at that moment; a label added later is not picked up.
void assign_value(TextLabel*& out, const FieldValue& v, const ObjectResolver& r) {
  if (auto* n = get_if<NodeRef>(v)) {
    Object* o = r.resolve(*n);
    out = o ? o->text() : nullptr;
  }
}

}  // namespace detail
}  // namespace eng

/*
 * Walks built prefabs and turns each broken expectation into an entry made through problem(),
 * leaving the prefabs themselves unchanged. The animation and requirement checks take one prefab
 * at a time, and is_template matters to them only for how node_label names the object; the partner
 * check takes a scene and follows its fields into templates. They read resolved pointers (classes,
 * animators, templates and the root nodes of those templates), so they must run after every
 * document in the batch is built. A behaviour whose class pointer is null is skipped throughout,
 * and no check depends on another's result.
 */
#include "engine/scene/content.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/registry.h"
#include "engine/scene/node_reader.h"
#include "engine/scene/settings.h"

// What the built documents must hold for their behaviours to work: the animation events' methods, the
// requirements each class declares on its fields, and the partners a scene's classes look up.

namespace eng {

namespace {

// The behaviour method an animation event names, on one class or (without a class) on any.
const MethodInfo* event_method(const ClassInfo& cls, const AnimEvent& e) {
  // A class named by the event must match exactly, so another class with a method of the same name
  // is passed over.
  if (!e.class_name.empty() && cls.name != e.class_name) return nullptr;
  return cls.method(e.method);
}

// Whether an event's argument suits the method (a float method takes a whole number too).
bool event_argument_fits(const MethodInfo& m, const FieldValue& arg) {
  // The match is by the kind of value held, with whole number to float as the one widening: 2
  // suits a Float method, but 2.0 does not suit an Int one. An event without an argument holds
  // monostate and suits only a method that takes none.
  switch (m.arg) {
    case ArgType::None:
      return std::holds_alternative<std::monostate>(arg);
    case ArgType::Int:
      return std::holds_alternative<long long>(arg);
    case ArgType::Float:
      return std::holds_alternative<double>(arg) || std::holds_alternative<long long>(arg);
    case ArgType::Bool:
      return std::holds_alternative<bool>(arg);
    case ArgType::Text:
      return std::holds_alternative<std::string>(arg);
  }
  return false;
}

}  // namespace

void Content::check_anim_events(const Prefab& prefab, bool is_template) {
  for (size_t ni = 0; ni < prefab.nodes.size(); ++ni) {
    const NodeSpec& node = prefab.nodes[ni];
    // Events are looked up on the node that carries the animator, not on its parent or children.
    if (!node.animator) continue;
    for (const AnimState& state : node.animator->states)
      for (const AnimEvent& e : state.events) {
        // The first behaviour that has the method decides. Its argument type is the one compared
        // below, even if a later behaviour on the node has a method of the same name. A failed
        // lookup puts null back in m, so after the loop null means that none matched.
        const MethodInfo* m = nullptr;
        for (const BehaviourSpec& b : node.behaviours)
          if (b.cls && (m = event_method(*b.cls, e))) break;
        const std::string where = "animator " + node.animator->name + " state \"" + state.name + "\"";
        if (!m)
          problem(prefab.file, node_label(prefab, ni, is_template), "animator",
                  where + " calls " + e.method + " but no behaviour" +
                      (e.class_name.empty() ? std::string() : " " + e.class_name) + " here has that method");
        else if (!event_argument_fits(*m, e.argument))
          problem(prefab.file, node_label(prefab, ni, is_template), "animator",
                  where + ": method " + e.method + " takes " +
                      (m->arg == ArgType::None ? "no argument"
                                               : std::string("an ") + "argument of another kind"));
      }
  }
}

// --- Behaviour requirements ---

namespace {

// The number of entries of a list value; -1 when the value is not a list.
long long list_size(const FieldValue& v) {
  // Text also has size(), so it is excluded by type; otherwise a string would be counted as a list
  // of its characters. The lambda states its return type because every alternative given to visit
  // must return the same one.
  return std::visit(
      [](const auto& x) -> long long {
        using T = std::decay_t<decltype(x)>;
        if constexpr (requires { x.size(); } && !std::is_same_v<T, std::string>)
          return static_cast<long long>(x.size());
        else
          return -1;
      },
      v);
}

// Lists come first: an empty one is unset, one with entries is set whatever those entries are.
// Pointers must be non-null and a node reference must have an index of 0 or more. Other values
// count as set once present, so a number 0 or a false passes.
bool is_set(const FieldValue& v) {
  if (const long long n = list_size(v); n >= 0) return n > 0;
  if (auto* p = std::get_if<const Prefab*>(&v)) return *p != nullptr;
  if (auto* r = std::get_if<NodeRef>(&v)) return r->node >= 0;
  if (auto* c = std::get_if<const AudioClip*>(&v)) return *c != nullptr;
  if (auto* i = std::get_if<const Image*>(&v)) return *i != nullptr;
  return !std::holds_alternative<std::monostate>(v);
}

// The templates a template or template-list value names.
std::vector<const Prefab*> templates_of(const FieldValue& v) {
  // Entries are passed on as they are, nulls included, so callers test each pointer before using
  // it.
  if (auto* one = std::get_if<const Prefab*>(&v)) return {*one};
  if (auto* many = std::get_if<std::vector<const Prefab*>>(&v)) return *many;
  return {};
}

}  // namespace

void Content::check_requirements(const Prefab& prefab, bool is_template) {
  for (size_t ni = 0; ni < prefab.nodes.size(); ++ni) {
    for (const BehaviourSpec& b : prefab.nodes[ni].behaviours) {
      if (!b.cls) continue;
      for (const Requirement& r : b.cls->requirements) {
        const std::string label = b.cls->name + "." + r.field;
        auto report = [&](const std::string& message) {
          problem(prefab.file, node_label(prefab, ni, is_template), label, message);
        };
        // This kind judges the whole node through its own function, so it is settled before the
        // field lookup, which could report a missing field for it. An empty message from the
        // function means the node passes.
        if (r.kind == Requirement::Kind::Node) {
          if (r.check)
            if (const std::string message = r.check(prefab.nodes[ni]); !message.empty()) report(message);
          continue;
        }
        const FieldInfo* field = b.cls->field(r.field);
        if (!field) {
          report("the class requires a field it does not have");
          continue;
        }
        const FieldValue* value = nullptr;
        // The scan has no break, so if a field is listed twice the last value is the one checked.
        for (const auto& [f, v] : b.values)
          if (f == field) value = &v;
        // A field the document leaves out is still checked, as a default value, so that Set and
        // MinSize can report it.
        const FieldValue unset;
        const FieldValue& v = value ? *value : unset;
        switch (r.kind) {
          case Requirement::Kind::MinSize: {
            // A non-list gives -1, raised to 0 here so the message reads sensibly: with a count of
            // 2 and no value it says "needs at least 2 entries, has 0".
            const long long n = std::max(list_size(v), 0LL);
            if (n < static_cast<long long>(r.count))
              report("needs at least " + std::to_string(r.count) + " entries, has " + std::to_string(n));
            break;
          }
          // Null templates and ones without nodes are passed over, so this kind alone does not
          // force the field to be filled; Set or MinSize does that. Only the root node's tag
          // counts.
          case Requirement::Kind::Tag: {
            for (const Prefab* t : templates_of(v))
              if (t && !t->nodes.empty() && t->nodes.front().tag != r.tag)
                report("template \"" + t->id + "\" must carry the tag \"" + r.tag + "\" on its root" +
                       (t->nodes.front().tag.empty() ? "" : " (it has \"" + t->nodes.front().tag + "\")"));
            break;
          }
          case Requirement::Kind::Set:
            if (!is_set(v)) report("must be set");
            break;
          // For this kind r.tag holds a class name, compared with the exact name of each behaviour
          // on the template's root.
          case Requirement::Kind::Class:
            for (const Prefab* t : templates_of(v)) {
              if (!t || t->nodes.empty()) continue;
              bool carries = false;
              for (const BehaviourSpec& tb : t->nodes.front().behaviours)
                carries = carries || (tb.cls && tb.cls->name == r.tag);
              if (!carries) report("template \"" + t->id + "\" must carry " + r.tag + " on its root");
            }
            break;
          case Requirement::Kind::Link:
            // An empty link passes here. The whole link is judged, while the message shows at most
            // 80 characters and "...".
            if (auto* link = std::get_if<std::string>(&v); link && !link->empty()) {
              // A long link is named by its start only.
              const std::string shown = link->size() > 80 ? link->substr(0, 80) + "..." : *link;
              if (const std::string why = outbound_link_problem(*link); !why.empty())
                report("\"" + shown + "\" is " + why);
            }
            break;
          // Already handled by the early continue above.
          case Requirement::Kind::Node:
            break;
        }
      }
    }
  }
}

// --- Partners ---

namespace {

// The first node (in creation order) a run-time lookup of `path` would find in a scene document: the first
// shown node named by the path's first name, then children by name below it (found also when hidden).
// Sets `hidden_only` when the first name exists but only hidden.
int find_path(const Prefab& scene, const std::string& path, bool& hidden_only) {
  hidden_only = false;
  // Without a slash this is npos, so the whole path is the first name and the loop over children
  // never runs.
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  // A node is shown only if it and every ancestor are; the walk ends at a root, whose parent is
  // negative.
  auto shown = [&](int at) {
    for (; at >= 0; at = scene.nodes[static_cast<size_t>(at)].parent)
      if (!scene.nodes[static_cast<size_t>(at)].shown) return false;
    return true;
  };
  int at = -1;
  for (size_t i = 0; i < scene.nodes.size() && at < 0; ++i) {
    if (scene.nodes[i].name != first) continue;
    if (shown(static_cast<int>(i)))
      at = static_cast<int>(i);
    else
      hidden_only = true;
  }
  if (at < 0) return -1;
  // A hidden namesake may have come before the shown match, so the flag is cleared; a failure
  // further down the path is then reported as a missing object.
  hidden_only = false;
  // For "Hud/Bar/Fill", from is 3 and next is 7, giving "Bar"; then from is 7 and next is npos,
  // giving "Fill" and ending the loop. The first match is final at each level: if it lacks the
  // next name the result is -1, with no return to try a namesake.
  for (size_t from = slash; from != std::string::npos && at >= 0;) {
    const size_t next = path.find('/', from + 1);
    const std::string name =
        path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
    int child = -1;
    // Starting after the parent relies on nodes being stored with parents before their children.
    for (size_t i = static_cast<size_t>(at) + 1; i < scene.nodes.size() && child < 0; ++i)
      if (scene.nodes[i].parent == at && scene.nodes[i].name == name) child = static_cast<int>(i);
    at = child;
    from = next;
  }
  return at;
}

}  // namespace

void Content::check_partners(const Prefab& scene) {
  // Every document the scene can create: its own, and the templates its behaviours' fields name,
  // transitively.
  std::vector<const Prefab*> reach{&scene};
  // The list grows while it is walked, hence the index: push_back may move its storage and would
  // invalidate iterators. Adding a template only when it is absent also ends the walk when
  // templates name each other or themselves.
  for (size_t di = 0; di < reach.size(); ++di)
    for (const NodeSpec& n : reach[di]->nodes)
      for (const BehaviourSpec& b : n.behaviours)
        for (const auto& [field, v] : b.values) {
          std::vector<const Prefab*> named;
          if (auto* one = std::get_if<const Prefab*>(&v)) named.push_back(*one);
          if (auto* many = std::get_if<std::vector<const Prefab*>>(&v)) named = *many;
          for (const Prefab* t : named)
            if (t && std::find(reach.begin(), reach.end(), t) == reach.end()) reach.push_back(t);
        }

  // Each class once, with the first place it was found.
  std::vector<std::pair<const ClassInfo*, std::string>> classes;
  // The scene is first in reach, so a class used both there and in a template is reported at its
  // scene object.
  for (const Prefab* d : reach)
    for (size_t ni = 0; ni < d->nodes.size(); ++ni)
      for (const BehaviourSpec& b : d->nodes[ni].behaviours) {
        if (!b.cls || b.cls->partners.empty()) continue;
        if (std::any_of(classes.begin(), classes.end(), [&](const auto& c) { return c.first == b.cls; }))
          continue;
        classes.emplace_back(b.cls, d == &scene ? "object \"" + node_label(*d, ni, false) + "\""
                                                : "template \"" + d->id + "\"");
      }

  for (const auto& entry : classes) {
    // Named, not a structured binding: the compiler of the browser build cannot capture those in a lambda.
    const ClassInfo* cls = entry.first;
    const std::string& where = entry.second;
    for (const PartnerRequirement& p : cls->partners) {
      const ClassInfo* partner_cls = Registry::instance().partner_class(p);
      auto report = [&](const std::string& message) {
        problem(scene.file, p.path, cls->name + ".partner", message);
      };
      // A requirement with neither type nor class name may go on without a partner class, and then
      // the object only has to exist.
      const bool typed = p.type || !p.class_name.empty();
      if (typed && !partner_cls) {
        report("the partner's class " +
               (p.class_name.empty() ? std::string("(given by type)") : "\"" + p.class_name + "\"") +
               " is not registered");
        continue;
      }
      const std::string needs = cls->name + " (" + where + ") looks it up" +
                                (partner_cls ? " for its " + partner_cls->name : std::string());
      bool hidden_only = false;
      // The lookup searches the scene's own nodes only, even when the class needing the partner
      // sits in a template.
      const int at = find_path(scene, p.path, hidden_only);
      if (at < 0) {
        report(std::string(hidden_only ? "the object is hidden, so the lookup misses it"
                                       : "no such object in the scene") +
               "; " + needs);
        continue;
      }
      // Classes are compared by pointer, so a behaviour of a different class does not satisfy the
      // requirement, whatever its relation to the partner class.
      const auto& behaviours = scene.nodes[static_cast<size_t>(at)].behaviours;
      if (partner_cls && std::none_of(behaviours.begin(), behaviours.end(),
                                      [&](const BehaviourSpec& b) { return b.cls == partner_cls; }))
        report("the object has no " + partner_cls->name + "; " + needs);
    }
  }
}

}  // namespace eng

/*
 * Writes the dump by hand in one pass over the world and then the two stores, reading them without
 * changing anything. The helpers return text fragments; those for looks and animation begin with a
 * comma, so they must follow another member of the same object. Each list carries its own
 * separator, which starts without a comma and gains one after the first entry, so no trailing
 * comma can appear.
 */
#include "app/state_dump.h"

#include <map>
#include <string>

#include "app/json_text.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"

namespace app {

namespace {

std::string number(float value) {
  return json_number(static_cast<double>(value));
}

std::string vec(const eng::Vec3& v) {
  return "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]";
}

// What the object shows: its sprite's image, the alpha of its sprite (or else its label), the sprite's flip.
std::string looks(const eng::Object& o) {
  // A sprite without an image still gives its alpha and flip; just the image is null. The label's
  // alpha counts only when there is no sprite at all.
  const eng::Sprite* sprite = o.sprite();
  std::string out = ", \"image\": ";
  out += sprite && sprite->image ? json_string(sprite->image->name) : "null";
  out += ", \"alpha\": ";
  if (sprite)
    out += number(sprite->alpha());
  else
    out += o.text() ? number(o.text()->color.a) : "null";
  out += ", \"flip_x\": ";
  out += sprite ? (sprite->flip_x ? "true" : "false") : "null";
  return out;
}

// The animator's playing state and its flags: every flag its transitions test and every flag set, by name.
std::string anim(const eng::Animator& animator) {
  // The map merges flags tested by several transitions and sorts them by name, so their order in
  // the dump doesn't depend on the controller's.
  std::map<std::string, bool> flags;
  if (const eng::AnimController* controller = animator.controller())
    for (const eng::AnimTransition& t : controller->transitions)
      if (!t.flag.empty()) flags[t.flag] = animator.GetBool(t.flag);
  // Adds flags that were set but that no transition tests; a name already present keeps one entry.
  for (const auto& [flag, value] : animator.flags()) flags[flag] = value;
  const std::string& state = animator.state_name();
  std::string out =
      ", \"anim\": {\"state\": " + (state.empty() ? "null" : json_string(state)) + ", \"flags\": {";
  const char* sep = "";
  for (const auto& [flag, value] : flags) {
    out += sep + json_string(flag) + ": " + (value ? "true" : "false");
    sep = ", ";
  }
  // The first brace closes the flags, the second the animation.
  return out + "}}";
}

}  // namespace

void write_state(std::ostream& out, const eng::World& world, const eng::PreferenceStore* preferences,
                 const eng::SaveStore* saves) {
  out << "{\n  \"frame\": " << world.frame() << ",\n  \"scene\": " << json_string(world.scene_name())
      << ",\n  \"objects\": [";
  const char* separator = "\n";
  for (const eng::Object* o : world.objects()) {
    out << separator << "    {\"name\": " << json_string(o->name())
        << ", \"path\": " << json_string(o->path()) << ", \"tag\": " << json_string(o->tag())
        << ", \"shown\": " << (o->shown() ? "true" : "false") << ", \"position\": " << vec(o->position())
        << ", \"scale\": " << vec(o->lossy_scale()) << ", \"rotation_z\": " << number(o->world_rotation_z())
        << ", \"behaviours\": [";
    for (size_t i = 0; i < o->behaviours().size(); ++i)
      out << (i ? ", " : "") << json_string(o->behaviours()[i]->class_name());
    out << "], \"text\": " << (o->text() ? json_string(o->text()->text) : "null") << looks(*o);
    if (o->animator()) out << anim(*o->animator());
    out << "}";
    separator = ",\n";
  }
  // With no objects the bracket closes at once, giving [] on one line; otherwise it goes on a line
  // of its own.
  out << (world.objects().empty() ? "],\n" : "\n  ],\n");

  out << "  \"stores\": {\n    \"preference\": {";
  // A null store is written as an empty object, just like a store without entries.
  if (preferences) {
    const char* sep = "";
    for (const auto& [key, value] : preferences->entries()) {
      out << sep << json_string(key) << ": ";
      // A value is an int or else a string: std::get throws on anything else, so a further type
      // needs its own branch here.
      if (auto* i = std::get_if<int>(&value))
        out << *i;
      else
        out << json_string(std::get<std::string>(value));
      sep = ", ";
    }
  }
  out << "},\n    \"save\": {";
  if (saves) {
    const char* sep = "";
    for (const auto& [key, value] : saves->entries()) {
      out << sep << json_string(key) << ": ";
      // Dates come last, as quoted ISO text; int and bool stay bare, so 1 and true remain distinct
      // in the dump.
      if (auto* i = std::get_if<int>(&value))
        out << *i;
      else if (auto* b = std::get_if<bool>(&value))
        out << (*b ? "true" : "false");
      else
        out << json_string(eng::to_iso(std::get<eng::Date>(value)));
      sep = ", ";
    }
  }
  out << "}\n  }\n}\n";
}

}  // namespace app

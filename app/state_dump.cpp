#include "app/state_dump.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"

namespace app {

namespace {

std::string json_string(const std::string& text) {
  // Bad UTF-8 in a label must not stop the dump.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string number(float value) {
  if (!std::isfinite(value)) return "null";
  if (std::fabs(value) < 0.00005f) return "0.0000";  // no "-0.0000"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(value));
  return buf;
}

std::string vec(const eng::Vec3& v) {
  return "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]";
}

}  // namespace

void write_state(std::ostream& out, const eng::World& world, const eng::PreferenceStore* preferences,
                 const eng::SaveStore* saves) {
  out << "{\n  \"frame\": " << world.frame() << ",\n  \"scene\": " << json_string(world.scene_name())
      << ",\n  \"objects\": [";
  const char* separator = "\n";
  for (const eng::Object* o : world.objects()) {
    out << separator << "    {\"name\": " << json_string(o->name()) << ", \"tag\": " << json_string(o->tag())
        << ", \"shown\": " << (o->shown() ? "true" : "false") << ", \"position\": " << vec(o->position())
        << ", \"scale\": " << vec(o->lossy_scale()) << ", \"rotation_z\": " << number(o->world_rotation_z())
        << ", \"behaviours\": [";
    for (size_t i = 0; i < o->behaviours().size(); ++i)
      out << (i ? ", " : "") << json_string(o->behaviours()[i]->class_name());
    out << "], \"text\": " << (o->text() ? json_string(o->text()->text) : "null") << "}";
    separator = ",\n";
  }
  out << (world.objects().empty() ? "],\n" : "\n  ],\n");

  out << "  \"stores\": {\n    \"preference\": {";
  if (preferences) {
    const char* sep = "";
    for (const auto& [key, value] : preferences->entries()) {
      out << sep << json_string(key) << ": ";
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

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/prefab.h"
#include "engine/media/audio.h"
#include "engine/media/image.h"
#include "engine/scene/problem.h"
#include "engine/scene/settings.h"

namespace eng {

class World;

// The game's data: scenes, templates, animation controllers, sound clips and images, read from a content
// folder (the layout is in content/README.md). Loading never stops at a problem: each one is collected with
// its file, object and field, and whatever is well formed still loads.
//
// Files are read in two passes: the first learns every template id, scene and controller name, the second
// builds them, so a reference may point into a file read later. The load_*_from_string entry points read one
// document and then build everything read so far (tests build small fixtures with them; add clips and images
// first).
class Content {
 public:
  Content();
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  // Reads a whole content folder. False when the folder itself cannot be read (also a problem).
  bool load(const std::filesystem::path& folder);

  void load_game_from_string(std::string_view json, const std::string& file = "game.json");
  void load_scene_from_string(std::string_view json, const std::string& file);
  void load_templates_from_string(std::string_view json, const std::string& file);
  void load_controllers_from_string(std::string_view json, const std::string& file);
  void load_settings_from_string(std::string_view json, const std::string& file = "settings.json");
  // Clips and images without files behind them, for fixtures.
  AudioClip& add_clip(const std::string& name, double length);
  Image& add_image(const std::string& name, float width, float height);

  const std::vector<Problem>& problems() const { return problems_; }
  bool ok() const { return problems_.empty(); }

  const Prefab* template_by_id(std::string_view id) const;
  const Prefab* scene(std::string_view name) const;
  const AudioClip* clip(std::string_view name) const;
  const Image* image(std::string_view name) const;
  const AnimController* controller(std::string_view name) const;
  // settings.json: links, ad unit ids and the ad switches (empty without the file).
  const Settings& settings() const { return settings_; }
  // game.json's first scene; without one, the first scene read.
  std::string first_scene() const;
  // Scene names in the order their files were read.
  std::vector<std::string> scene_names() const;

  size_t template_count() const { return templates_.size(); }
  size_t clip_count() const { return clips_.size(); }
  size_t image_count() const { return images_.size(); }
  size_t controller_count() const { return controllers_.size(); }
  // For backends, which decode each clip and image once and keep their handle in it.
  std::vector<AudioClip*> clips();
  std::vector<Image*> images();
  const std::filesystem::path& folder() const { return folder_; }

  // Lets world.load_scene and load_scene_async find scenes by name, and the behaviours read the settings. The
  // content must outlive the world's use.
  void attach(World& world) const;

 private:
  struct Pending;
  template <class T>
  using ByName = std::map<std::string, std::unique_ptr<T>, std::less<>>;

  void read_sounds(const std::filesystem::path& folder);
  void read_art(const std::filesystem::path& folder);
  void read_game(std::string_view json, const std::string& file);
  void read_scene(std::string_view json, const std::string& file);
  void read_templates(std::string_view json, const std::string& file);
  void read_controllers(std::string_view json, const std::string& file);
  // Second pass: builds every document read since the last call, then checks what the behaviours require
  // (the checks below, in content_checks.cpp).
  void build();
  void check_requirements(const Prefab& prefab, bool is_template);
  // Reports each partner (see PartnerRequirement) that a class the scene can hold looks up and the scene
  // lacks.
  void check_partners(const Prefab& scene);
  // Every animation event of an animated object reaches a method of one of its behaviours.
  void check_anim_events(const Prefab& prefab, bool is_template);
  void problem(std::string file, std::string object, std::string field, std::string message);

  std::filesystem::path folder_;
  ByName<Prefab> templates_;
  ByName<Prefab> scenes_;
  std::vector<const Prefab*> scene_order_;
  ByName<AudioClip> clips_;
  ByName<Image> images_;
  ByName<AnimController> controllers_;
  std::map<std::string, std::string, std::less<>> defined_in_;  // "kind:name" -> file, for duplicate reports
  std::string first_scene_;
  std::string game_file_;
  std::unique_ptr<Pending> pending_;
  Settings settings_;
  std::vector<Problem> problems_;
  size_t expansion_used_ = 0;  // what the templates and scenes read so far expand to (expansion.h)
};

}  // namespace eng

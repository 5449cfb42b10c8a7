#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/world_system.h"
#include "engine/input/input.h"
#include "engine/media/audio.h"

namespace eng {

struct Prefab;
struct AnimEvent;
class SystemInfo;
class PreferenceStore;
class SaveStore;
class AdsService;
class ConsentService;
struct Settings;
class EventTrace;

// The platform services the behaviours reach through the world. Owned by the app (or a test).
struct Services {
  SystemInfo* system = nullptr;
  PreferenceStore* preferences = nullptr;
  SaveStore* saves = nullptr;
  AdsService* ads = nullptr;
  ConsentService* consent = nullptr;
  AudioOut* audio = nullptr;
  const Settings* settings = nullptr;  // the content's settings file
  // Sounds and scene loads are reported here, and the ads and consent services report theirs (null: off).
  EventTrace* trace = nullptr;
};

// A background scene load. Done on a later frame, when the new scene has replaced the old one.
struct SceneLoad {
  std::string scene;
  bool isDone = false;
  bool failed = false;
};

// Hashes every form of a text alike, so that a lookup by a literal or a view builds no string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct WorldConfig {
  double frame_time = 1.0 / 60.0;
  uint64_t seed = 1;
};

// The scene: its objects, the frame loop, lookups, timed calls and the services.
class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Log& log() { return log_; }
  Random& random() { return random_; }
  const Clock& clock() const { return clock_; }
  double time() const { return clock_.time(); }
  float delta_time() const { return clock_.delta_time(); }
  uint64_t frame() const { return clock_.frame(); }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Services& services() { return services_; }
  Scheduler& scheduler() { return scheduler_; }

  // --- Objects ---
  Object& create_object(std::string name, Object* parent = nullptr);
  // A template's instance with its root at a world position (and rotation), at the scene root.
  Object& instantiate(const Prefab& prefab, const Vec3& position, const Vec3& rotation = {});
  // A template's instance under a parent: keep_template_local keeps the template's own local placement
  // (UI); otherwise it keeps the world placement the template gives. Under a parent nested kMaxObjectDepth
  // deep (a template that creates itself under itself, frame after frame) the instance is removed at once,
  // before any of its behaviours runs, and the first such instance logs one error line.
  static constexpr int kMaxObjectDepth = 128;
  Object& instantiate_under(const Prefab& prefab, Object* parent, bool keep_template_local = true);
  // Every root of a scene document; references between them resolve.
  std::vector<Object*> instantiate_scene(const Prefab& scene);

  // Marks an object and its children for removal at the end of the frame (or after delay seconds).
  void destroy(Object* object, double delay = 0);

  // Lookups: the earliest-created live, shown object. Indexed: no scan of the scene.
  Object* find(std::string_view name) const;
  Object* find_with_tag(std::string_view tag) const;
  std::vector<Object*> find_all_with_tag(std::string_view tag) const;
  // The earliest-created live, shown object carrying a behaviour class.
  Behaviour* find_behaviour(const std::string& class_name) const;
  // The object behind an id while it is live; null once it is marked or gone.
  Object* get(ObjectId id) const;
  // Objects in creation order (live or marked this frame).
  const std::vector<Object*>& objects() const { return objects_; }
  size_t object_count() const { return objects_.size(); }
  // How many input steps have begun (the frames' tap dispatches).
  uint64_t input_steps() const { return input_steps_; }

  // --- Frames ---
  // Runs one frame: start, input (taps), per-frame calls, timed calls, tweens, animation (and the methods
  // its events call), removal, scene change. Starts come first so that a tap never reaches an object whose
  // start has not run; a tap on an object made earlier in the same frame starts that object's behaviours
  // before its handler runs. A frame's taps reach only what was on screen when they began: nothing that an
  // earlier tap of the same frame made or showed (a second finger cannot answer a popup the first one opened
  // before anyone saw it).
  void step();
  void run_frames(int frames);

  // --- Input ---
  // A tap on the topmost tap target under a pixel (UI first, then the nearest), as the pointer gives it.
  // Queued for the input step of the next frame.
  void queue_tap_at_pixel(float px, float py);
  void queue_tap(Object& object);
  // Immediate dispatch (used by the input step); returns the object whose handler ran. A tap target without a
  // handler catches the tap and nothing runs (null). Within the input step, objects that came on screen
  // during it are passed over (as if not there).
  Object* tap_at_pixel(float px, float py);
  bool tap(Object& object);
  // True when a shown tap target on the cover layer (Object::on_top) lies under the pixel: what reads the
  // pointer itself (the lever) leaves such a touch alone, as the taps do.
  bool covered_at_pixel(float px, float py) const;

  // --- Scenes ---
  using SceneSource = std::function<const Prefab*(const std::string&)>;
  void set_scene_source(SceneSource source) { scene_source_ = std::move(source); }
  // Starts a background load; the scene replaces the current one at the end of a later frame.
  std::shared_ptr<SceneLoad> load_scene_async(const std::string& scene_name);
  // Replaces the scene now (start-up, tests). False when the source has no such scene.
  bool load_scene(const std::string& scene_name);
  const std::string& scene_name() const { return scene_name_; }
  // Removes every object, routine, call and tween, without waiting for the end of the frame.
  void clear_scene();

  // --- Audio ---
  int play_sound(const AudioClip& clip, float volume, bool loop, Object* source);
  void stop_sound(int voice);
  void set_record_sounds(bool on) { record_sounds_ = on; }
  const std::vector<PlayedSound>& played_sounds() const { return played_; }
  void clear_played_sounds() { played_.clear(); }

  // --- System events ---
  void broadcast_focus(bool focused);

  // --- Facilities advanced every frame (tweens, animation) ---
  template <class T>
  T& system() {
    auto it = systems_by_type_.find(typeid(T));
    if (it != systems_by_type_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    add_system(typeid(T), std::move(owned));
    return ref;
  }

 private:
  friend class Object;
  friend class Behaviour;
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 0;
  };
  class Instantiation;
  // Objects by name or tag, each list in creation order.
  using ObjectIndex = std::unordered_map<std::string, std::vector<Object*>, TextHash, std::equal_to<>>;

  Object& new_object(std::string name, Object* parent);
  void index_add(ObjectIndex& index, const std::string& key, Object* o);
  void index_remove(ObjectIndex& index, std::string_view key, Object* o);
  Object* first_in(const ObjectIndex& index, std::string_view key) const;
  void register_behaviour(Behaviour& b);
  void activate(Behaviour& b);
  void deactivate(Behaviour& b);
  void mark(Object& o);
  void remove_marked();
  void remove_now(std::vector<Object*>& leaving);
  void add_system(std::type_index type, std::unique_ptr<WorldSystem> system);
  void dispatch_queued_taps();
  void run_starts();
  void start_now(Object& object);
  void run_updates();
  void step_animators(float dt);
  void call_anim_event(Object& o, const AnimEvent& e);
  void finish_scene_load();

  Log log_;
  Random random_;
  Clock clock_;
  Input input_;
  Services services_;
  Scheduler scheduler_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_slots_;
  uint64_t next_order_ = 0;
  std::vector<Object*> objects_;           // creation order
  std::vector<Behaviour*> behaviours_;     // creation order
  std::vector<Behaviour*> pending_start_;  // creation order
  std::vector<Object*> marked_;
  ObjectIndex by_name_;
  ObjectIndex by_tag_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systems_by_type_;
  std::vector<WorldSystem*> systems_running_;

  std::vector<std::pair<float, float>> queued_pixel_taps_;
  std::vector<ObjectId> queued_object_taps_;
  // Objects that came on screen while the current input step runs (stamped with its number) are out of its
  // reach.
  uint64_t input_steps_ = 0;
  bool in_input_step_ = false;

  SceneSource scene_source_;
  std::string scene_name_;
  std::shared_ptr<SceneLoad> pending_load_;
  uint64_t pending_load_frame_ = 0;

  int activation_hold_ = 0;         // while above 0, new behaviours wait for their instantiation to finish
  bool too_deep_reported_ = false;  // the one error line about instances nested past the bound
  bool record_sounds_ = false;
  std::vector<PlayedSound> played_;
  std::unordered_set<const AnimEvent*> reported_anim_events_;  // unknown methods, logged once each
  int next_voice_ = 0;
};

}  // namespace eng

/*
 * Runs a scene: creates objects from templates, steps them frame by frame, routes taps and removes
 * what was destroyed. Objects sit in reusable slots whose generation makes old ids read as null,
 * while creation-ordered lists and the name and tag indexes refer to them by raw pointer.
 * Destruction has two phases: marking hides an object from lookups at once, and its memory goes
 * when the marked list is emptied, so pointers held within a step survive callbacks that call
 * destroy. Callbacks may also add objects and behaviours, hence the loops by index, the copied
 * lists and the repeated checks of live_ after a call.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event_trace.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/input/tap_target.h"
#include "engine/media/audio.h"
#include "engine/media/draw_order.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace eng {

// scheduler_ takes a reference to clock_, so clock_ must stay declared before it in the class.
World::World(WorldConfig config)
    : random_(config.seed), clock_(config.frame_time), scheduler_(*this, clock_) {}

World::~World() {
  // Timed calls and systems are emptied first, while the objects they may refer to still exist.
  scheduler_.clear();
  for (auto& s : systems_) s->clear();
  // Objects go without further calls: the world itself is ending.
  for (auto& slot : slots_) slot.object.reset();
}

// --- Objects ---

Object& World::new_object(std::string name, Object* parent) {
  // The slot freed last is reused first. Its generation went up at removal: after the object with
  // id {5, 0} goes, the next one there gets {5, 1}, and a holder of {5, 0} reads null.
  uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken after emplace_back, which may move the slots. The objects themselves stay put, since
  // each slot owns its object through a pointer.
  Slot& slot = slots_[index];
  slot.object.reset(new Object(*this, ObjectId{index, slot.generation}, next_order_++, std::move(name)));
  Object* o = slot.object.get();
  // An object made while input step 7 runs is stamped 7 and is out of reach of that step's taps.
  // One made after the step is also stamped 7, but the next dispatch counts to 8 before it taps,
  // so it can be hit.
  o->on_screen_since_ = input_steps_;
  objects_.push_back(o);
  index_add(by_name_, o->name_, o);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  return *o;
}

Object& World::create_object(std::string name, Object* parent) {
  return new_object(std::move(name), parent);
}

void World::index_add(ObjectIndex& index, const std::string& key, Object* o) {
  auto& list = index[key];
  // Kept in creation order; new objects come last, so this is an append except after a rename.
  auto at = std::upper_bound(list.begin(), list.end(), o, [](const Object* a, const Object* b) {
    // With orders 3 and 9 in the list, an object of order 5 renamed to this key goes between them,
    // so that first_in still meets the earliest-created object first.
    return a->creation_order() < b->creation_order();
  });
  list.insert(at, o);
}

void World::index_remove(ObjectIndex& index, std::string_view key, Object* o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  std::erase(it->second, o);
  // Dropping the emptied list keeps names that are no longer used from piling up in the index.
  if (it->second.empty()) index.erase(it);
}

Object* World::first_in(const ObjectIndex& index, std::string_view key) const {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  for (Object* o : it->second)
    if (o->live_ && o->shown()) return o;
  return nullptr;
}

Object* World::find(std::string_view name) const {
  return first_in(by_name_, name);
}
Object* World::find_with_tag(std::string_view tag) const {
  return first_in(by_tag_, tag);
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return out;
  for (Object* o : it->second)
    if (o->live_ && o->shown()) out.push_back(o);
  return out;
}

// Unlike the name and tag lookups this walks the scene's objects until one matches, so its cost
// grows with the scene.
Behaviour* World::find_behaviour(const std::string& class_name) const {
  for (Object* o : objects_)
    if (o->live_ && o->shown())
      if (Behaviour* b = o->behaviour(class_name)) return b;
  return nullptr;
}

Object* World::get(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // The generation tells the object the id was made for from a later one in the same slot; a
  // marked object reads as null although its memory is still there.
  if (slot.generation != id.generation || !slot.object || !slot.object->live_) return nullptr;
  return slot.object.get();
}

// --- Behaviours ---

void World::register_behaviour(Behaviour& b) {
  // typeid gives the concrete class because b is fully constructed by now; inside a base
  // constructor it would name the base.
  if (!b.class_info_) b.class_info_ = Registry::instance().find(typeid(b));
  b.created_frame_ = clock_.frame();
  behaviours_.push_back(&b);
  pending_start_.push_back(&b);
  // During an instantiation the hold is above 0 and Awake waits, so that it finds the template's
  // fields assigned and its references resolved.
  if (activation_hold_ == 0 && b.object_->shown()) activate(b);
}

void World::activate(Behaviour& b) {
  if (!b.object_->live_ || !b.object_->shown()) return;
  if (!b.awoken_) {
    // Set before the call, so that a nested activate during Awake cannot run Awake twice.
    b.awoken_ = true;
    b.Awake();
    // Awake may have destroyed or hidden its own object, in which case OnEnable must not follow.
    if (!b.object_->live_ || !b.object_->shown()) return;
  }
  // active_state_ pairs the calls: OnEnable runs when it turns true and OnDisable when it turns
  // false, so repeated calls here change nothing.
  if (b.enabled_ && !b.active_state_) {
    b.active_state_ = true;
    b.OnEnable();
  }
}

void World::deactivate(Behaviour& b) {
  if (!b.active_state_) return;
  b.active_state_ = false;
  b.OnDisable();
}

// --- Instantiation ---

class World::Instantiation final : public ObjectResolver {
 public:
  Instantiation(World& world, const Prefab& prefab) : world_(world), prefab_(prefab) {
    // A count rather than a flag, so that instantiations can overlap; each one must lower it
    // exactly once.
    ++world_.activation_hold_;
  }
  ~Instantiation() override { finish(); }

  Object* resolve(NodeRef ref) const override {
    // made_ grows as nodes are built, so a reference to a node not yet made reads as null. That is
    // why build assigns fields in a second pass.
    if (ref.node < 0 || static_cast<size_t>(ref.node) >= made_.size()) return nullptr;
    return made_[static_cast<size_t>(ref.node)];
  }

  // Creates the objects and their components; roots go under root_parent (or the scene root).
  void build(Object* root_parent) {
    made_.reserve(prefab_.nodes.size());
    for (const NodeSpec& n : prefab_.nodes) {
      // Parents must come before their children in the node list: a node with parent 1 reads
      // made_[1], which has to be filled already.
      Object* parent = n.parent >= 0 ? made_[static_cast<size_t>(n.parent)] : root_parent;
      Object& o = world_.new_object(n.name, parent);
      made_.push_back(&o);
      if (!n.tag.empty()) o.set_tag(n.tag);
      o.local_position_ = n.position;
      o.local_rotation_ = n.rotation;
      o.local_scale_ = n.scale;
      o.shown_ = n.shown;
      o.canvas_ = n.canvas;
      o.anchor_ = n.anchor;
      o.on_top_ = n.on_top;
      o.fills_view_ = n.fill_view;
      if (n.sprite) o.add_sprite() = *n.sprite;
      if (n.text) o.add_text() = *n.text;
      // The source's voice and object stay its own.
      if (n.audio) static_cast<AudioSettings&>(o.add_audio()) = *n.audio;
      if (n.animator) o.add_animator().set_controller(n.animator);
      if (n.tap) {
        TapTarget& t = o.add_tap_target();
        t.width = n.tap->width;
        t.height = n.tap->height;
        t.offset = n.tap->offset;
      }
      for (const BehaviourSpec& bs : n.behaviours) {
        // A behaviour without a known class is left out, and the second pass must skip the same
        // ones.
        if (!bs.cls) continue;
        Behaviour& b = o.add_behaviour(bs.cls->create());
        b.enabled_ = bs.enabled;
      }
    }
    // Fields and tap bindings, once every object of the document exists.
    for (size_t i = 0; i < prefab_.nodes.size(); ++i) {
      const NodeSpec& n = prefab_.nodes[i];
      Object* o = made_[i];
      // Counts created behaviours, not specs: with specs A, one without a class, and C, the object
      // holds A at 0 and C at 1, so C's values go to index 1.
      size_t bi = 0;
      for (const BehaviourSpec& bs : n.behaviours) {
        if (!bs.cls) continue;
        Behaviour& b = *o->behaviours_[bi++];
        for (const auto& [field, value] : bs.values)
          if (field) field->assign(b, value, *this);
      }
      if (n.tap && !n.tap->method.empty()) {
        // A negative target node means the handler is on the tapped object itself.
        Object* target = n.tap->target.node < 0 ? o : resolve(n.tap->target);
        Behaviour* b = target ? target->behaviour(n.tap->class_name) : nullptr;
        const MethodInfo* m = b && b->class_info_ ? b->class_info_->method(n.tap->method) : nullptr;
        // When the behaviour or method is not found the target stays unbound, and still catches
        // taps.
        if (m) o->tap_->bind(*b, *m, n.tap->argument);
      }
    }
  }

  const std::vector<Object*>& made() const { return made_; }

  // Creation calls, in node order, for what is shown; then sounds that play when their object appears.
  void finish() {
    // Called by the instantiate functions and again by the destructor; the second call must not
    // lower the hold or play sounds again.
    if (finished_) return;
    finished_ = true;
    // Lowered before the Awake calls, so that behaviours an Awake adds, or templates it
    // instantiates, are activated in the usual way.
    --world_.activation_hold_;
    for (Object* o : made_) {
      if (!o->live_) continue;
      // The size is read each round because Awake may add behaviours to this object; activate
      // passes over those already active.
      for (size_t i = 0; i < o->behaviours_.size(); ++i)
        if (o->shown()) world_.activate(*o->behaviours_[i]);
    }
    // A separate pass after the activations, so an object that an Awake destroyed or hid makes no
    // sound.
    for (size_t i = 0; i < made_.size(); ++i) {
      const auto& audio = prefab_.nodes[i].audio;
      if (audio && audio->play_on_awake && made_[i]->live_ && made_[i]->shown()) made_[i]->audio()->play();
    }
  }

 private:
  World& world_;
  // Kept by reference and read again in finish, so the template must outlive the instantiation,
  // Awake calls included.
  const Prefab& prefab_;
  std::vector<Object*> made_;
  bool finished_ = false;
};

// The template needs at least one node, since the first one is taken as the root. If an Awake
// destroys the root, the returned object is already marked and goes at the next removal.
Object& World::instantiate(const Prefab& prefab, const Vec3& position, const Vec3& rotation) {
  Instantiation inst(*this, prefab);
  inst.build(nullptr);
  Object& root = *inst.made().front();
  // Placed between build and finish, so that Awake sees the final position.
  root.local_position_ = position;
  root.local_rotation_ = rotation;
  inst.finish();
  return root;
}

Object& World::instantiate_under(const Prefab& prefab, Object* parent, bool keep_template_local) {
  int depth = 0;
  // Counts the parent and its ancestors: no parent gives 0, a parent at the scene root gives 1,
  // and a parent with 127 or more ancestors reaches 128 and is refused.
  for (const Object* at = parent; at && depth < kMaxObjectDepth; at = at->parent()) ++depth;
  Instantiation inst(*this, prefab);
  if (depth >= kMaxObjectDepth) {
    // Far deeper than any real content nests: made, so that the caller gets an object, but removed unstarted.
    inst.build(parent);
    Object& root = *inst.made().front();
    if (!too_deep_reported_) {
      too_deep_reported_ = true;
      log_.error("template \"" + prefab.id + "\" not created under " + parent->path() + ": objects nested " +
                 std::to_string(kMaxObjectDepth) + " deep (a template that creates itself?)");
    }
    // Marked before inst goes out of scope: its destructor still calls finish, which lowers the
    // hold and passes over the marked objects, so no Awake runs. Behaviours that never awoke get
    // no OnDestroy either.
    mark(root);
    return root;
  }
  if (keep_template_local) {
    inst.build(parent);
  } else {
    // Built at the scene root first, where local and world placement are the same, then moved
    // under the parent.
    inst.build(nullptr);
    inst.made().front()->set_parent(parent, true);
  }
  Object& root = *inst.made().front();
  inst.finish();
  return root;
}

std::vector<Object*> World::instantiate_scene(const Prefab& scene) {
  Instantiation inst(*this, scene);
  inst.build(nullptr);
  std::vector<Object*> roots;
  for (size_t i = 0; i < scene.nodes.size(); ++i)
    if (scene.nodes[i].parent < 0) roots.push_back(inst.made()[i]);
  inst.finish();
  return roots;
}

// --- Destruction ---

void World::mark(Object& o) {
  // Stops at an object already marked, so that none enters marked_ twice and is freed twice.
  if (!o.live_) return;
  o.live_ = false;
  marked_.push_back(&o);
  for (Object* c : o.children_) mark(*c);
}

void World::destroy(Object* object, double delay) {
  if (!object || !object->live_) return;
  if (delay > 0) {
    // The id is handed over instead of the pointer, as the object may be gone before the delay
    // ends.
    scheduler_.destroy_later(object->id_, delay);
    return;
  }
  mark(*object);
}

void World::remove_marked() {
  // OnDisable and OnDestroy may mark more objects. The swap leaves marked_ empty to collect them,
  // and the loop goes round until no more are added.
  while (!marked_.empty()) {
    std::vector<Object*> leaving;
    leaving.swap(marked_);
    remove_now(leaving);
  }
}

void World::remove_now(std::vector<Object*>& leaving) {
  // Last calls first, while every leaving object still exists (they may mark more objects).
  for (Object* o : leaving) o->leaving_ = true;
  for (Object* o : leaving)
    for (size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour& b = *o->behaviours_[i];
      // OnDisable comes before OnDestroy, and a behaviour that was not active gets no OnDisable.
      deactivate(b);
      if (b.awoken_) b.OnDestroy();
    }
  for (Object* o : leaving) {
    // A parent that leaves too needs no update of its child list.
    if (o->parent_ && !o->parent_->leaving_) std::erase(o->parent_->children_, o);
    index_remove(by_name_, o->name_, o);
    if (!o->tag_.empty()) index_remove(by_tag_, o->tag_, o);
  }
  // The lists are purged before any object is freed, because this test reads leaving_ through the
  // pointers they hold.
  auto gone_behaviour = [](Behaviour* b) { return b->object_->leaving_; };
  std::erase_if(behaviours_, gone_behaviour);
  std::erase_if(pending_start_, gone_behaviour);
  std::erase_if(objects_, [](Object* o) { return o->leaving_; });
  for (Object* o : leaving) {
    Slot& slot = slots_[o->id_.index];
    // Raised before the slot can be handed out again, which turns ids of the old object stale.
    ++slot.generation;
    free_slots_.push_back(o->id_.index);
    slot.object.reset();
  }
}

void World::clear_scene() {
  // Marking the roots is enough, since mark goes down to the children.
  for (Object* o : objects_)
    if (!o->parent_) mark(*o);
  remove_marked();
  // Cleared after the removal, so that calls scheduled by the last OnDestroy calls are dropped as
  // well.
  scheduler_.clear();
  for (auto& s : systems_) s->clear();
  queued_object_taps_.clear();
  queued_pixel_taps_.clear();
}

// --- Frames ---

void World::add_system(std::type_index type, std::unique_ptr<WorldSystem> system) {
  systems_by_type_[type] = system.get();
  // Systems run by ascending stage, and among equals in the order they were added: a new one of
  // stage 2 joins stages 1, 2, 3 after the existing 2.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system,
                             [](const auto& a, const auto& b) { return a->stage() < b->stage(); });
  systems_.insert(at, std::move(system));
}

void World::step() {
  // Advanced first, so that behaviours made during the previous frame now count as older and may
  // start.
  clock_.advance();
  run_starts();
  dispatch_queued_taps();
  run_updates();
  scheduler_.run_due();
  // A system may be added while the systems advance (a callback's first use of a service): it joins next
  // frame.
  systems_running_.clear();
  for (auto& s : systems_) systems_running_.push_back(s.get());
  for (WorldSystem* s : systems_running_) s->advance(clock_.delta_time());
  step_animators(clock_.delta_time());
  // Removal waits until the callbacks of the frame are done, as the loops above hold raw pointers.
  remove_marked();
  // Last, because a scene change frees the current objects at once.
  finish_scene_load();
}

void World::run_frames(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

void World::run_starts() {
  const uint64_t frame = clock_.frame();
  // Start may create behaviours (they wait for the next frame) and destroy objects.
  std::vector<Behaviour*> due;
  due.swap(pending_start_);
  std::vector<Behaviour*> waiting;
  for (size_t i = 0; i < due.size(); ++i) {
    Behaviour* b = due[i];
    // start_now leaves behaviours it started in pending_start_; they drop out here.
    if (b->object_->leaving_ || b->started_) continue;
    // A behaviour made in frame 10 starts in frame 11 at the earliest. An inactive one stays in
    // the list from frame to frame until it becomes active.
    if (b->created_frame_ >= frame || !b->active()) {
      waiting.push_back(b);
      continue;
    }
    b->started_ = true;
    b->Start();
  }
  // Behaviours registered during the starts were appended to pending_start_; keep creation order.
  waiting.insert(waiting.end(), pending_start_.begin(), pending_start_.end());
  pending_start_.swap(waiting);
}

void World::start_now(Object& object) {
  // By index: a start may add behaviours to its own object (they wait for the next frame).
  for (size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    // created_frame_ is not looked at, so a tap can start an object made earlier in the same
    // frame.
    if (b.started_ || !b.active() || object.leaving_) continue;
    b.started_ = true;
    b.Start();
  }
}

void World::run_updates() {
  // Fixed beforehand, so behaviours added by an Update are not visited this frame; access is by
  // index because adding may move the vector's storage.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && b->active()) b->Update();
  }
}

void World::step_animators(float dt) {
  // By index: an event's method may create objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    Object* o = objects_[i];
    if (!o->animator_ || !o->live_ || !o->shown()) continue;
    o->animator_->step(dt);
    // A list of its own, so that a method which changes the animator's state cannot disturb the
    // loop.
    const std::vector<const AnimEvent*> fired = o->animator_->fired();
    for (const AnimEvent* e : fired) {
      // An event's method may destroy the object, and its remaining events are then dropped.
      if (!o->live_) break;
      call_anim_event(*o, *e);
    }
  }
}

void World::call_anim_event(Object& o, const AnimEvent& e) {
  // The first behaviour with the method (of the named class, when there is one), as tap bindings find it.
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour& b = *o.behaviours_[i];
    if (!b.class_info_ || (!e.class_name.empty() && b.class_info_->name != e.class_name)) continue;
    const MethodInfo* m = b.class_info_->method(e.method);
    if (!m) continue;
    FieldValue argument = e.argument;
    // An event written with the whole number 3 reaches a method that takes a float as 3.0.
    if (auto* whole = std::get_if<long long>(&argument); whole && m->arg == ArgType::Float)
      argument = static_cast<double>(*whole);
    m->call(b, argument);
    return;
  }
  // The content check catches this for the shipped scenes; say it once for what it cannot see.
  if (!reported_anim_events_.insert(&e).second) return;
  const AnimController* c = o.animator_->controller();
  log_.error("animation event of \"" + (c ? c->name : std::string()) + "\" state \"" +
             o.animator_->state_name() + "\": no behaviour" +
             (e.class_name.empty() ? std::string() : " " + e.class_name) + " on \"" + o.name_ +
             "\" has a method " + e.method);
}

// --- Input ---

void World::queue_tap_at_pixel(float px, float py) {
  queued_pixel_taps_.emplace_back(px, py);
}
void World::queue_tap(Object& object) {
  // Kept as an id, so an object gone before the next input step is skipped there.
  queued_object_taps_.push_back(object.id_);
}

void World::dispatch_queued_taps() {
  // Taken out before any handler runs, so taps queued by a handler wait for the next frame. The
  // explicit clears are needed because a moved-from vector has no guaranteed content.
  auto pixels = std::move(queued_pixel_taps_);
  auto objects = std::move(queued_object_taps_);
  queued_pixel_taps_.clear();
  queued_object_taps_.clear();
  // Every tap of this frame touched the screen as it was drawn, before the first of them ran.
  ++input_steps_;
  in_input_step_ = true;
  for (auto id : objects)
    if (Object* o = get(id)) tap(*o);
  for (auto [x, y] : pixels) tap_at_pixel(x, y);
  // Every finger that went down is a tap of its own, in the order they touched.
  const std::vector<Pointer> pointers = input_.pointers();  // a copy: a handler may write input
  for (const Pointer& p : pointers)
    if (p.pressed) tap_at_pixel(p.x, p.y);
  in_input_step_ = false;
}

bool World::tap(Object& object) {
  if (!object.live_ || !object.shown() || !object.tap_ || !object.tap_->enabled) return false;
  if (in_input_step_ && object.on_screen_since_ == input_steps_) return false;
  // The handler may rely on what the start steps set up, on this object and on the one it calls.
  start_now(object);
  if (Object* called = get(object.tap_->bound_object()); called && called != &object) start_now(*called);
  // A Start may have destroyed the object, so it is checked again before the handler runs.
  if (!object.live_ || !object.tap_) return false;
  return object.tap_->fire(*this);
}

Object* World::tap_at_pixel(float px, float py) {
  const Vec3 point = input_.screen_to_world(px, py);
  // What is drawn last is on top: the UI canvas over the world, and within each the draw order decides.
  Object* best_ui = nullptr;
  Object* best_world = nullptr;
  DrawKey best_key;
  // The search ends before the handler is called, so a handler may create objects without
  // disturbing this loop.
  for (Object* o : objects_) {
    // A target without a handler still catches the tap: a popup's backing keeps taps off what lies beneath.
    if (!o->tap_ || !o->tap_->enabled || !o->live_ || !o->shown()) continue;
    if (in_input_step_ && o->on_screen_since_ == input_steps_) continue;  // not on the screen it touched
    if (!o->tap_->contains(*o, point)) continue;
    if (o->under_canvas()) {
      if (!best_ui || drawn_before_in_hierarchy(*best_ui, *o)) best_ui = o;
    } else {
      const DrawKey key = draw_key(*o);
      // best_key is read only once best_world is set, so its initial value does not matter.
      if (!best_world || drawn_before(best_key, key)) {
        best_world = o;
        best_key = key;
      }
    }
  }
  Object* hit = best_ui ? best_ui : best_world;
  // When the topmost target runs nothing, the tap ends here and the next one below is not tried.
  if (hit && tap(*hit)) return hit;
  return nullptr;
}

bool World::covered_at_pixel(float px, float py) const {
  const Vec3 point = input_.screen_to_world(px, py);
  for (const Object* o : objects_) {
    if (!o->tap_ || !o->tap_->enabled || !o->live_ || !o->shown()) continue;
    const Object* root = o;
    while (root->parent_) root = root->parent_;
    // The cover layer is set on the root, so the whole tree below it counts, but only targets that
    // are under a canvas.
    if (root->on_top_ && o->under_canvas() && o->tap_->contains(*o, point)) return true;
  }
  return false;
}

// --- Scenes ---

std::shared_ptr<SceneLoad> World::load_scene_async(const std::string& scene_name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene = scene_name;
  // One load waits at a time: a later request replaces it, and the isDone of the earlier handle
  // stays false.
  pending_load_ = load;
  pending_load_frame_ = clock_.frame();
  return load;
}

bool World::load_scene(const std::string& scene_name) {
  const Prefab* scene = scene_source_ ? scene_source_(scene_name) : nullptr;
  // Checked before anything is cleared, so an unknown name leaves the current scene running.
  if (!scene) {
    log_.error("scene not found: " + scene_name);
    return false;
  }
  clear_scene();
  // Set before the objects are made, so that their Awake calls read the new name.
  scene_name_ = scene_name;
  if (services_.trace) services_.trace->record("scene", scene_name);
  instantiate_scene(*scene);
  return true;
}

void World::finish_scene_load() {
  // A load requested during frame 10 is held back at the end of that frame and runs at the end of
  // frame 11.
  if (!pending_load_ || pending_load_frame_ >= clock_.frame()) return;
  // Taken out first, so that an Awake in the new scene can request another load without it being
  // lost here.
  auto load = std::move(pending_load_);
  pending_load_.reset();
  load->failed = !load_scene(load->scene);
  // Set on failure too, after failed, so a waiter looks at isDone first and then at failed.
  load->isDone = true;
}

// --- Audio ---

int World::play_sound(const AudioClip& clip, float volume, bool loop, Object* source) {
  if (record_sounds_) played_.push_back({clock_.frame(), clip.name, source ? source->name() : std::string()});
  if (services_.trace)
    services_.trace->record("sound", clip.name,
                            {{"object", source ? source->path() : std::string()},
                             {"volume", static_cast<double>(volume)},
                             {"loop", loop}});
  if (services_.audio) return services_.audio->play(clip, volume, loop);
  // Without an audio output each sound still gets a number of its own, counted from 0.
  return next_voice_++;
}

void World::stop_sound(int voice) {
  if (services_.audio) services_.audio->stop(voice);
}

// --- System events ---

void World::broadcast_focus(bool focused) {
  // Behaviours that a handler adds are not told of this change.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i)
    if (behaviours_[i]->active()) behaviours_[i]->OnApplicationFocus(focused);
}

}  // namespace eng

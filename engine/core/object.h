#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace eng {

class Behaviour;
class World;
class Sprite;
class TextLabel;
class AudioSource;
class Animator;
class TapTarget;

// A node of the scene graph. Created and owned by the World; never constructed directly.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  // Increases with every object created: the order of per-frame calls and lookups.
  uint64_t creation_order() const { return order_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);

  // Hierarchy.
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // Attach under a parent (null: the scene root). keep_world_position keeps where the object stands in the
  // world; otherwise its local placement is kept and its world placement follows the new parent.
  void set_parent(Object* parent, bool keep_world_position);
  // Moves this object just before a sibling in their parent's children, so that under a canvas it is drawn
  // (and tapped) beneath it. Nothing when the two do not share a parent.
  void move_before(Object& sibling);
  // A direct child by name, or a path "a/b" of names; found also when hidden.
  Object* find_child(const std::string& path) const;
  // The names from the root down to this object, joined by "/": "Canvas/menu/close".
  std::string path() const;
  // True when this object is `other` or one of its descendants.
  bool is_under(const Object* other) const;

  // Local placement, relative to the parent.
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p) { local_position_ = p; }
  // Euler angles in degrees (applied z, then x, then y).
  const Vec3& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Vec3& e) { local_rotation_ = e; }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s) { local_scale_ = s; }

  // Screen anchor: the point of the screen the local position is measured from, as a share of the half
  // screen beyond the reference view (x: -1 left edge, 1 right edge; y: -1 bottom, 1 top; 0, 0 the centre,
  // the default). On the reference 16:9 screen it changes nothing; on a wider or taller one the object keeps
  // its distance from that edge or corner. Tweens of the local position move it relative to the anchored
  // point.
  const Vec3& anchor() const { return anchor_; }
  void set_anchor(const Vec3& anchor) { anchor_ = anchor; }
  // How far the anchor moves the object on the current screen, in the parent's units.
  Vec3 anchor_shift() const;

  // World placement.
  Affine local_matrix() const;
  Affine world_matrix() const;
  Affine parent_world_matrix() const;
  Vec3 position() const;
  void set_position(const Vec3& world_position);
  // Move along the object's own axes (rotated and scaled by the parent), like a translate in self space.
  void translate_local(const Vec3& delta);
  // Sum of the z rotations up the chain: the on-screen rotation for a flat scene.
  float world_rotation_z() const;
  Vec3 lossy_scale() const;

  // Shown / hidden. A hidden object (or one under a hidden parent) gets no calls and is skipped by lookups.
  bool shown_self() const { return shown_; }
  bool shown() const;  // shown, and every parent too
  void set_shown(bool shown);

  // A UI canvas: it and everything under it is drawn above the world and tapped first.
  bool is_canvas() const { return canvas_; }
  void set_canvas(bool canvas) { canvas_ = canvas; }
  bool under_canvas() const;

  // Live until destroy marks it.
  bool live() const { return live_; }

  // Components (at most one of each kind).
  Sprite* sprite() const { return sprite_.get(); }
  TextLabel* text() const { return text_.get(); }
  AudioSource* audio() const { return audio_.get(); }
  Animator* animator() const { return animator_.get(); }
  TapTarget* tap_target() const { return tap_.get(); }
  Sprite& add_sprite();
  TextLabel& add_text();
  AudioSource& add_audio();
  Animator& add_animator();
  TapTarget& add_tap_target();

  // Behaviours.
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  Behaviour* behaviour(const std::string& class_name) const;
  // Adds a behaviour; its creation call runs at once when the object is shown.
  Behaviour& add_behaviour(std::unique_ptr<Behaviour> behaviour);
  template <class T>
  T& add() {
    return static_cast<T&>(add_behaviour(std::make_unique<T>()));
  }

 private:
  friend class World;
  Object(World& world, ObjectId id, uint64_t order, std::string name);
  void collect_subtree(std::vector<Object*>& out);

  World* world_;
  ObjectId id_;
  uint64_t order_;
  std::string name_;
  std::string tag_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec3 local_position_;
  Vec3 local_rotation_;
  Vec3 local_scale_{1, 1, 1};
  Vec3 anchor_;
  bool shown_ = true;
  bool canvas_ = false;
  bool live_ = true;
  bool leaving_ = false;  // queued for removal at the end of the frame
  std::unique_ptr<Sprite> sprite_;
  std::unique_ptr<TextLabel> text_;
  std::unique_ptr<AudioSource> audio_;
  std::unique_ptr<Animator> animator_;
  std::unique_ptr<TapTarget> tap_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace eng

/*
 * Implements the scene-graph node: its place in the tree, its placement, its visibility, and the
 * components and behaviours it carries. World placement is computed on demand by walking up the
 * parent chain, so moving a parent leaves nothing to refresh below it. The screen-anchor shift is
 * added whenever a matrix or position is read and subtracted whenever a world position is stored.
 * Changes to name, tag, visibility or behaviours are passed on to the owning world, which keeps
 * the lookup indexes and activates or deactivates behaviours.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace eng {

Object::Object(World& world, ObjectId id, uint64_t order, std::string name)
    : world_(&world), id_(id), order_(order), name_(std::move(name)) {}

// Defined here because the unique_ptr members need the complete component types, which the header
// only forward-declares.
Object::~Object() {
  if (audio_) audio_->stop();
}

void Object::set_name(std::string name) {
  if (name == name_) return;
  // The index entry is filed under the old name, so it must be removed before the name changes.
  world_->index_remove(world_->by_name_, name_, this);
  name_ = std::move(name);
  world_->index_add(world_->by_name_, name_, this);
}

void Object::set_tag(std::string tag) {
  if (tag == tag_) return;
  // An empty tag is never indexed, so both the removal and the addition skip it.
  if (!tag_.empty()) world_->index_remove(world_->by_tag_, tag_, this);
  tag_ = std::move(tag);
  if (!tag_.empty()) world_->index_add(world_->by_tag_, tag_, this);
}

void Object::move_before(Object& sibling) {
  if (&sibling == this || !parent_ || sibling.parent_ != parent_) return;
  std::vector<Object*>& siblings = parent_->children_;
  // Erase first, then search: erasing shifts the later siblings, so a position found earlier could
  // be stale.
  std::erase(siblings, this);
  siblings.insert(std::find(siblings.begin(), siblings.end(), &sibling), this);
}

void Object::set_parent(Object* parent, bool keep_world_position) {
  // Refusing the object itself or one of its descendants keeps the tree free of cycles, which
  // would make every walk up the parents endless.
  if (parent == parent_ || parent == this || (parent && parent->is_under(this))) return;
  // World placement and visibility must be read before the relink, since they all depend on the
  // old parent chain.
  const Affine world = world_matrix();
  const Vec3 world_rotation{local_rotation_.x, local_rotation_.y, world_rotation_z()};
  const Vec3 scale = lossy_scale();
  const bool was_shown = shown();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world_position) {
    const Affine parent_world = parent_world_matrix();
    // parent_ is already the new parent here, so the anchor shift comes out in the new parent's
    // units.
    local_position_ = parent_world.inverse().apply(world.t) - anchor_shift();
    float parent_z = parent_ ? parent_->world_rotation_z() : 0;
    local_rotation_ = {world_rotation.x, world_rotation.y, world_rotation.z - parent_z};
    // Under a parent scaled 2, a world scale of 3 becomes a local 1.5. An axis the parent flattens
    // to 0 keeps the world value, avoiding a division by zero.
    const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    local_scale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                    ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  if (was_shown != shown()) {
    std::vector<Object*> subtree;
    collect_subtree(subtree);
    for (Object* o : subtree)
      for (auto& b : o->behaviours_) {
        if (shown())
          world_->activate(*b);
        else
          world_->deactivate(*b);
      }
  }
}

Object* Object::find_child(const std::string& path) const {
  const Object* at = this;
  size_t start = 0;
  // For "a/b" the first pass takes "a" and moves to that child, the second takes "b" below it. A
  // missing part sets at to null and ends the walk.
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    for (Object* c : at->children_)
      if (c->live_ && c->name_ == part) {
        next = c;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::path() const {
  std::string out = name_;
  for (const Object* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

bool Object::is_under(const Object* other) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

bool Object::under_canvas() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->canvas_) return true;
  return false;
}

// With a view 4 units wider than the reference, anchor x 1 shifts by 2. Under a parent scaled 2
// that becomes 1, because the parent's matrix multiplies it back.
Vec3 Object::anchor_shift() const {
  if (anchor_.x == 0 && anchor_.y == 0) return {};
  const Input& input = world_->input();
  Vec3 shift{anchor_.x * (input.view_width() - Input::kViewWidth) * 0.5f,
             anchor_.y * (input.view_height() - Input::kViewHeight) * 0.5f, 0};
  if (parent_) {
    const Vec3 s = parent_->lossy_scale();
    if (s.x != 0) shift.x /= s.x;
    if (s.y != 0) shift.y /= s.y;
  }
  return shift;
}

Affine Object::local_matrix() const {
  return Affine::trs(local_position_ + anchor_shift(), local_rotation_, local_scale_);
}

Affine Object::parent_world_matrix() const {
  return parent_ ? parent_->world_matrix() : Affine{};
}

Affine Object::world_matrix() const {
  const Affine local = local_matrix();
  return parent_ ? parent_->world_matrix() * local : local;
}

// Equals the translation of world_matrix(), without building this object's own rotation and scale.
Vec3 Object::position() const {
  const Vec3 local = local_position_ + anchor_shift();
  return parent_ ? parent_->world_matrix().apply(local) : local;
}

void Object::set_position(const Vec3& world_position) {
  local_position_ =
      (parent_ ? parent_->world_matrix().inverse().apply(world_position) : world_position) - anchor_shift();
}

void Object::translate_local(const Vec3& delta) {
  // Along the object's own axes: rotated by every rotation up the chain, not scaled.
  Affine rotation = Affine::trs({}, local_rotation_, {1, 1, 1});
  // Each parent's rotation multiplies from the left, so the root's is applied last.
  for (const Object* o = parent_; o; o = o->parent_)
    rotation = Affine::trs({}, o->local_rotation_, {1, 1, 1}) * rotation;
  set_position(position() + rotation.apply_linear(delta));
}

float Object::world_rotation_z() const {
  float z = 0;
  for (const Object* o = this; o; o = o->parent_) z += o->local_rotation_.z;
  return z;
}

Vec3 Object::lossy_scale() const {
  Vec3 s{1, 1, 1};
  for (const Object* o = this; o; o = o->parent_)
    s = {s.x * o->local_scale_.x, s.y * o->local_scale_.y, s.z * o->local_scale_.z};
  return s;
}

bool Object::shown() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->shown_) return false;
  return true;
}

// Breadth-first: the vector being filled is also the queue, indexed because push_back may
// reallocate it. Parents come before their children.
void Object::collect_subtree(std::vector<Object*>& out) {
  out.push_back(this);
  for (size_t i = out.size() - 1; i < out.size(); ++i)
    for (Object* c : out[i]->children_) out.push_back(c);
}

void Object::set_shown(bool shown) {
  if (shown == shown_) return;
  const bool was = this->shown();
  shown_ = shown;
  // Under a hidden parent only the flag changes; behaviours hear of it once the whole chain is
  // shown.
  if (was == this->shown()) return;
  std::vector<Object*> subtree;
  collect_subtree(subtree);
  const bool now = this->shown();
  for (Object* o : subtree) {
    if (now && !o->shown()) continue;  // stays hidden by a flag of its own
    // Indexed rather than iterated, so a behaviour added to this object during a call cannot
    // invalidate the loop.
    for (size_t i = 0; i < o->behaviours_.size(); ++i) {
      if (now)
        world_->activate(*o->behaviours_[i]);
      else
        world_->deactivate(*o->behaviours_[i]);
    }
  }
}

Sprite& Object::add_sprite() {
  if (!sprite_) sprite_ = std::make_unique<Sprite>();
  return *sprite_;
}
TextLabel& Object::add_text() {
  if (!text_) text_ = std::make_unique<TextLabel>();
  return *text_;
}
AudioSource& Object::add_audio() {
  if (!audio_) {
    audio_ = std::make_unique<AudioSource>();
    // The source needs the way back to its object; the other components are created without one.
    audio_->object_ = this;
  }
  return *audio_;
}
Animator& Object::add_animator() {
  if (!animator_) animator_ = std::make_unique<Animator>();
  return *animator_;
}
TapTarget& Object::add_tap_target() {
  if (!tap_) tap_ = std::make_unique<TapTarget>();
  return *tap_;
}

Behaviour* Object::behaviour(const std::string& class_name) const {
  for (auto& b : behaviours_)
    if (b->class_name() == class_name) return b.get();
  return nullptr;
}

// The behaviour must not be null. Its owner and list entry are set before registering, because the
// creation call may run at once and use them.
Behaviour& Object::add_behaviour(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& b = *behaviour;
  b.object_ = this;
  behaviours_.push_back(std::move(behaviour));
  world_->register_behaviour(b);
  return b;
}

}  // namespace eng

/*
 * Keeps tweens and sequences in a pool of records and plays them by the frame time until they end.
 * Making one takes a slot and queues its index; advance() steps the queue, render() turns elapsed
 * time into a value and put() writes it to the object; end() runs the callbacks, and compact()
 * later hands the slot back. Until then an ended record stays Dead in its list, so a callback may
 * end or make tweens during a walk. Loops that go on after a callback compare clears_ with a saved
 * count, because a callback can also call clear().
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/sprite.h"

namespace eng {

namespace {

// Frame times add up with rounding: a point of a timeline this close to a boundary counts as reached.
constexpr double kTimelineEpsilon = 1e-6;

float& axis_of(Vec3& v, uint8_t axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float axis_of(const Vec3& v, uint8_t axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// An angle difference folded into (-180, 180]: the shortest way round.
float shortest(float degrees) {
  // fmod keeps the sign, so both sides need folding: 270 gives -90, -270 gives 90, and both 540
  // and -180 give 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The rotation in the world, for a flat scene as reparenting keeps it: x and y as set, z summed up the chain.
Vec3 world_euler(const Object& o) {
  const Vec3& local = o.local_rotation();
  return {local.x, local.y, o.world_rotation_z()};
}

void set_world_euler(Object& o, const Vec3& euler) {
  // World z is a sum up the chain, so the parent's share comes off: for 90 in the world under a
  // parent at 30, the local z is 60.
  const float parent_z = o.parent() ? o.parent()->world_rotation_z() : 0;
  o.set_local_rotation({euler.x, euler.y, euler.z - parent_z});
}

// The height, as a fraction of the jump power, at progress t of n hops: each rises with out-quad and falls
// back the same way, so it is 0 at the start and end of every hop.
float hop(float t, int n) {
  const float u = t * static_cast<float>(n);
  // The cap keeps t = 1 inside the last hop. With n = 2, t = 0.25 gives u = 0.5, k = 0, f = 0.5,
  // the top of the first hop.
  const float k = std::min(std::floor(u), static_cast<float>(n - 1));
  const float f = u - k;
  return ease(Ease::OutQuad, f < 0.5f ? 2 * f : 2 * (1 - f));
}

}  // namespace

Tweens::Tweens(World& world) : world_(world) {}

Tweens::~Tweens() = default;

// --- Making tweens ---

uint32_t Tweens::make(Kind kind, const Object* target, float duration) {
  if (free_.empty()) {
    // Growing the outer vectors moves pointers to chunks, not the records, so a Record& or Extra&
    // held across a callback stays valid when that callback makes tweens.
    records_.push_back(std::make_unique<Record[]>(kChunkSize));
    extras_.push_back(std::make_unique<Extra[]>(kChunkSize));
    // Pushed from high to low, so the lowest new index is on top and is taken first.
    for (uint32_t i = capacity_ + kChunkSize; i-- > capacity_;) free_.push_back(i);
    capacity_ += kChunkSize;
  }
  const uint32_t i = free_.back();
  free_.pop_back();
  Record& r = record(i);
  // The generation outlives the reset; starting again from 0 could let an old handle match the
  // slot's new tween.
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.state = State::Alive;
  r.kind = kind;
  r.curve = default_ease_;
  r.duration = std::max(0.0f, duration);
  if (target) r.target = target->id();
  (advancing_ ? joining_ : active_).push_back(i);
  ++running_;
  return i;
}

Tween Tweens::make_tween(Kind kind, Object& target, const Vec3& to, float duration) {
  const uint32_t i = make(kind, &target, duration);
  record(i).to = to;
  return Tween(this, i, record(i).generation);
}

Tween Tweens::move(Object& target, const Vec3& position, float duration) {
  return make_tween(Kind::Move, target, position, duration);
}

Tween Tweens::move_x(Object& target, float x, float duration) {
  // A one-axis move keeps its number in x whichever axis it drives; axis says where it is read and
  // written.
  Tween t = make_tween(Kind::MoveAxis, target, {x, 0, 0}, duration);
  record(t.index_).axis = 0;
  return t;
}

Tween Tweens::move_y(Object& target, float y, float duration) {
  Tween t = make_tween(Kind::MoveAxis, target, {y, 0, 0}, duration);
  record(t.index_).axis = 1;
  return t;
}

Tween Tweens::local_move(Object& target, const Vec3& position, float duration) {
  return make_tween(Kind::LocalMove, target, position, duration);
}

Tween Tweens::local_move_x(Object& target, float x, float duration) {
  Tween t = make_tween(Kind::LocalMoveAxis, target, {x, 0, 0}, duration);
  record(t.index_).axis = 0;
  return t;
}

Tween Tweens::local_move_y(Object& target, float y, float duration) {
  Tween t = make_tween(Kind::LocalMoveAxis, target, {y, 0, 0}, duration);
  record(t.index_).axis = 1;
  return t;
}

Tween Tweens::jump(Object& target, const Vec3& end, float power, int jumps, float duration) {
  Tween t = make_tween(Kind::Jump, target, end, duration);
  Record& r = record(t.index_);
  r.power = power;
  r.jumps = std::max(1, jumps);
  return t;
}

Tween Tweens::rotate(Object& target, const Vec3& euler_degrees, float duration, RotateMode mode) {
  Tween t = make_tween(Kind::Rotate, target, euler_degrees, duration);
  record(t.index_).rotate_mode = mode;
  return t;
}

Tween Tweens::scale(Object& target, const Vec3& scale, float duration) {
  return make_tween(Kind::Scale, target, scale, duration);
}

Tween Tweens::scale_xy(Object& target, float scale, float duration) {
  return make_tween(Kind::ScaleXY, target, {scale, scale, 0}, duration);
}

Tween Tweens::fade(Object& target, float alpha, float duration) {
  return make_tween(Kind::Fade, target, {alpha, 0, 0}, duration);
}

Tween Tweens::delayed_call(float seconds, std::function<void()> callback) {
  const uint32_t i = make(Kind::Call, nullptr, 0);
  // The wait is a delay before a zero-length tween: the first update past it lands at once, and
  // end() then runs the action.
  record(i).delay = std::max(0.0f, seconds);
  extra(i).action = std::move(callback);
  return Tween(this, i, record(i).generation);
}

Sequence Tweens::sequence() {
  const uint32_t i = make(Kind::Sequence, nullptr, 0);
  return Sequence(this, i, record(i).generation);
}

Tweens::Record* Tweens::find(uint32_t index, uint32_t generation) {
  if (index >= capacity_) return nullptr;
  Record& r = record(index);
  return r.generation == generation && r.state == State::Alive ? &r : nullptr;
}

void Tweens::place(uint32_t sequence, uint32_t generation, const Tween& tween, bool join) {
  Record* s = find(sequence, generation);
  // A tween made by another Tweens counts as ended here, since its index would name an unrelated
  // record in this pool.
  Record* t = tween.owner_ == this ? find(tween.index_, tween.generation_) : nullptr;
  if (!s || !t) return;  // ended: nothing to place
  if (s->started || s->elapsed > 0 || t->nested || t->started || t->elapsed > 0) {
    world_.log().warning("tween: a tween joins a sequence only before either has played");
    return;
  }
  if (t->loops < 0) t->loops = 1;  // a timeline needs an end
  t->nested = true;
  // The sequence is already counted as one running item, so its tween leaves the count here, and
  // end() does not subtract it again.
  --running_;
  Extra& x = extra(sequence);
  // Append 0.5 s, append 0.3 s, then join 1 s: the starts are 0, 0.5 and 0.5, and the timeline
  // grows to 1.5 s.
  const float start = join ? x.last_start : s->duration;
  x.last_start = start;
  x.entries.push_back({tween.index_, start});
  s->duration = std::max(s->duration, start + t->delay + t->duration * static_cast<float>(t->loops));
}

// --- Ending tweens ---

size_t Tweens::kill_all_of(const Object& object, bool complete) {
  // The id is copied first, because a callback run below may destroy the object.
  const ObjectId id = object.id();
  auto touches = [&](uint32_t i) {
    const Record& r = record(i);
    if (r.target == id || r.link == id) return true;
    if (r.kind != Kind::Sequence) return false;
    for (const Entry& e : extra(i).entries)
      if (record(e.index).target == id || record(e.index).link == id) return true;
    return false;
  };
  const uint64_t clears = clears_;
  size_t count = 0;
  for (std::vector<uint32_t>* list : {&active_, &joining_}) {
    const size_t n = list->size();  // tweens made by the callbacks are not this call's business
    for (size_t k = 0; k < n; ++k) {
      const uint32_t i = (*list)[k];
      const Record& r = record(i);
      if (r.state != State::Alive || r.nested || !touches(i)) continue;
      kill(i, complete);
      ++count;
      // A clear() in the callback may have compacted the list, so neither n nor k can be relied on
      // any more.
      if (clears_ != clears) return count;
    }
  }
  return count;
}

void Tweens::kill(uint32_t index, bool complete) {
  // Its object may have left since the last update: then it ends as that update would have ended it.
  const bool live =
      record(index).kind == Kind::Sequence ? sequence_refs_live(index) : refs_live(record(index));
  if (!live) return end(index, false, true);
  if (complete) return finish(index);
  end(index, false, false);
}

void Tweens::finish(uint32_t index) {
  Record& r = record(index);
  if (r.state != State::Alive) return;
  if (r.kind != Kind::Sequence) {
    if (!refs_live(r)) return end(index, false, true);
    land(r, world_.get(r.target));
    return end(index, true, false);
  }
  if (!sequence_refs_live(index)) return end(index, false, true);
  // Set before any callback runs: place() refuses a started sequence, so the entries walked below
  // cannot grow during the loop.
  r.started = true;
  const uint64_t clears = clears_;
  const std::vector<Entry>& entries = extra(index).entries;
  for (size_t k = 0; k < entries.size(); ++k) {
    Record& c = record(entries[k].index);
    // Tweens that completed earlier on the timeline are skipped, so their callbacks do not run
    // twice.
    if (c.state != State::Alive) continue;
    Object* target = world_.get(c.target);
    if (c.target.valid() && !target) return end(index, false, true);
    land(c, target);
    end(entries[k].index, true, false);
    // The callback may have killed this sequence, which has then already ended its other tweens.
    if (r.state != State::Alive || clears_ != clears) return;
  }
  end(index, true, false);
}

void Tweens::end(uint32_t index, bool completed, bool silent) {
  Record& r = record(index);
  if (r.state != State::Alive) return;
  // Marked Dead before any callback: a callback that kills this same tween finds nothing alive,
  // and a second end() returns at the top.
  r.state = State::Dead;
  ++r.generation;  // handles to it go stale at once
  if (!r.nested) --running_;
  const uint64_t clears = clears_;
  Extra& x = extra(index);
  if (r.kind == Kind::Sequence) {
    // The tweens in it that have not finished end with it.
    for (size_t k = 0; k < x.entries.size(); ++k) {
      // Tweens that already finished return at once from this call; the others run their kill
      // callbacks before the sequence runs its own, unless silent.
      end(x.entries[k].index, false, silent);
      if (clears_ != clears) return;
    }
  }
  if (silent) return;
  // The order is action, completion, kill. If one of them clears everything, fire() returns false
  // and the rest are dropped.
  if (completed && (!fire(x.action) || !fire(x.on_complete))) return;
  fire(x.on_kill);
}

bool Tweens::fire(std::function<void()>& callback) {
  if (!callback) return true;
  const uint64_t clears = clears_;
  // Moved out first: the callback may end, clear or make tweens, and must outlive its own call.
  std::function<void()> run = std::move(callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  callback = nullptr;
  run();
  return clears_ == clears;
}

void Tweens::clear() {
  ++clears_;
  for (auto& chunk : records_)
    for (uint32_t k = 0; k < kChunkSize; ++k)
      if (chunk[k].state == State::Alive) {
        // Dead rather than Free, because the lists still hold these indices; compact() frees them,
        // or advance() does at its end when the clear comes from within it.
        chunk[k].state = State::Dead;
        ++chunk[k].generation;
      }
  running_ = 0;
  if (!advancing_) compact();
}

void Tweens::compact() {
  size_t kept = 0;
  for (size_t k = 0; k < active_.size(); ++k) {
    const uint32_t i = active_[k];
    const Record& r = record(i);
    if (r.nested) continue;  // its sequence plays it and releases it
    // A sequence released earlier in this pass has freed its tweens too. Any still listed after it
    // now read Free and match neither branch, so their slots are not handed back twice.
    if (r.state == State::Alive)
      active_[kept++] = i;
    else if (r.state == State::Dead)
      release(i);
  }
  active_.resize(kept);
}

void Tweens::release(uint32_t index) {
  Record& r = record(index);
  Extra& x = extra(index);
  if (r.kind == Kind::Sequence)
    for (const Entry& e : x.entries) release(e.index);
  r.state = State::Free;
  r.nested = false;
  // Emptying the callbacks here lets go of whatever they captured, and make() counts on a clean
  // Extra, as it resets just the Record.
  x.on_complete = nullptr;
  x.on_kill = nullptr;
  x.action = nullptr;
  x.entries.clear();
  x.last_start = 0;
  free_.push_back(index);
}

// --- Advancing ---

void Tweens::advance(float dt) {
  advancing_ = true;
  const uint64_t clears = clears_;
  // Tweens made meanwhile wait in joining_, so the list keeps its length.
  for (size_t k = 0; k < active_.size() && clears_ == clears; ++k) {
    const uint32_t i = active_[k];
    const Record& r = record(i);
    if (r.state != State::Alive || r.nested) continue;
    if (r.kind == Kind::Sequence)
      step_sequence(i, dt);
    else
      step(i, dt);
  }
  advancing_ = false;
  // Joined before compact(), so tweens made and ended during this same advance are released in
  // this pass.
  active_.insert(active_.end(), joining_.begin(), joining_.end());
  joining_.clear();
  compact();
}

bool Tweens::refs_live(const Record& r) const {
  // An id that was not set is no tie and counts as live; one that was set must still find its
  // object.
  return (!r.target.valid() || world_.get(r.target)) && (!r.link.valid() || world_.get(r.link));
}

bool Tweens::sequence_refs_live(uint32_t index) {
  if (!refs_live(record(index))) return false;
  // Tweens that have already finished are checked as well, so losing the target of an early one
  // still ends the whole sequence.
  for (const Entry& e : extra(index).entries)
    if (!refs_live(record(e.index))) return false;
  return true;
}

void Tweens::step(uint32_t index, double dt) {
  Record& r = record(index);
  r.elapsed += dt;
  Object* target = nullptr;
  // The same test as refs_live(), written out to keep the target pointer for render().
  if ((r.target.valid() && !(target = world_.get(r.target))) || (r.link.valid() && !world_.get(r.link)))
    return end(index, false, true);
  if (render(r, target, r.elapsed)) end(index, true, false);
}

void Tweens::step_sequence(uint32_t index, double dt) {
  Record& s = record(index);
  s.elapsed += dt;
  if (!sequence_refs_live(index)) return end(index, false, true);
  const double at = s.elapsed - s.delay;
  if (at + kTimelineEpsilon < 0) return;
  s.started = true;  // closed to further tweens
  const uint64_t clears = clears_;
  const std::vector<Entry>& entries = extra(index).entries;
  for (size_t k = 0; k < entries.size(); ++k) {
    Record& c = record(entries[k].index);
    if (c.state != State::Alive) continue;
    // Time since the tween's place on the timeline; render() takes off its own delay. At 0.7 with
    // start 0.5 and delay 0.1, local is 0.2 and 0.1 has been played.
    const double local = at - entries[k].start;
    if (local + kTimelineEpsilon < 0) continue;
    // An earlier tween's callback may have destroyed this one's target.
    Object* target = world_.get(c.target);
    if (c.target.valid() && !target) return end(index, false, true);
    if (render(c, target, local)) {
      end(entries[k].index, true, false);
      if (s.state != State::Alive || clears_ != clears) return;
    }
  }
  // At its end every tween in it has landed; finish() lands any that rounding left a hair short.
  if (at + kTimelineEpsilon >= s.duration) finish(index);
}

bool Tweens::render(Record& r, Object* target, double at) {
  if (at + kTimelineEpsilon < r.delay) return false;
  if (!r.started) {
    r.started = true;
    read_start(r, target);
  }
  const double played = std::max(0.0, at - r.delay);
  const double length = r.duration;
  // A zero length must land here, before the divisions below; it does so even when loops is -1.
  if (length <= 0 || (r.loops >= 0 && played + kTimelineEpsilon >= length * r.loops)) {
    land(r, target);
    return true;
  }
  // With a length of 0.5 and 0.7 played, loop is 1 and t is 0.4; a Yoyo tween is then on its way
  // back and uses 0.6.
  const double loop = std::floor(played / length);
  float t = std::clamp(static_cast<float>((played - loop * length) / length), 0.0f, 1.0f);
  if (r.loop_type == LoopType::Yoyo && std::fmod(loop, 2.0) != 0) t = 1 - t;
  Vec3 value = r.from + r.span * ease(r.curve, t);
  // The hop takes plain t, not the eased value, so the curve shapes the travel but not the rhythm
  // of the hops.
  if (r.kind == Kind::Jump) value.y += r.power * hop(t, r.jumps);
  put(r, target, value);
  return false;
}

void Tweens::land(Record& r, Object* target) {
  if (!r.started) {
    r.started = true;
    read_start(r, target);
  }
  // An even count of there-and-back loops ends where it began.
  const bool back_home = r.loop_type == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0 && r.duration > 0;
  // Setting to itself avoids rounding and extra turns: a Fast rotation from 350 to 10 has a span
  // of 20 and runs up towards 370, then lands on 10.
  put(r, target, back_home ? r.from : r.to);
}

void Tweens::read_start(Record& r, Object* target) {
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump:
      r.from = target->position();
      break;
    case Kind::MoveAxis:
      r.from.x = axis_of(target->position(), r.axis);
      break;
    case Kind::LocalMove:
      r.from = target->local_position();
      break;
    case Kind::LocalMoveAxis:
      r.from.x = axis_of(target->local_position(), r.axis);
      break;
    case Kind::Rotate:
      r.from = world_euler(*target);
      break;
    case Kind::Scale:
    case Kind::ScaleXY:
      r.from = target->local_scale();
      break;
    case Kind::Fade:
      // Without a sprite the start equals the end, which gives a span of zero.
      r.from.x = target->sprite() ? target->sprite()->alpha() : r.to.x;
      break;
    case Kind::Call:
    case Kind::Sequence:
      break;
  }
  r.span = r.to - r.from;
  if (r.kind == Kind::Rotate && r.rotate_mode == RotateMode::Fast)
    r.span = {shortest(r.span.x), shortest(r.span.y), shortest(r.span.z)};
}

void Tweens::put(const Record& r, Object* target, const Vec3& value) {
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump:
      target->set_position(value);
      break;
    case Kind::MoveAxis: {
      // The position is read afresh at each write, so the other axes keep what other tweens or
      // code have set since the last one.
      Vec3 p = target->position();
      axis_of(p, r.axis) = value.x;
      target->set_position(p);
      break;
    }
    case Kind::LocalMove:
      target->set_local_position(value);
      break;
    case Kind::LocalMoveAxis: {
      Vec3 p = target->local_position();
      axis_of(p, r.axis) = value.x;
      target->set_local_position(p);
      break;
    }
    case Kind::Rotate:
      set_world_euler(*target, value);
      break;
    case Kind::Scale:
      target->set_local_scale(value);
      break;
    case Kind::ScaleXY: {
      // z is kept from the current scale; the z in value comes from a placeholder end of 0 and is
      // not used.
      Vec3 s = target->local_scale();
      s.x = value.x;
      s.y = value.y;
      target->set_local_scale(s);
      break;
    }
    case Kind::Fade:
      if (Sprite* sprite = target->sprite()) sprite->set_alpha(value.x);
      break;
    case Kind::Call:
    case Kind::Sequence:
      break;
  }
}

}  // namespace eng

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/core/world_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace eng {

class Object;
class World;

// The tween facility of a world: world.system<Tweens>(). The world advances it in step 5 of every frame,
// after the timed calls and before the animation controllers; a tween made earlier in the frame gets its
// first update there, one made while the tweens advance (in a callback) gets it in the next frame.
//
// A tween holds its target by id and looks it up at every update: once the target (or the linked object)
// is destroyed, the tween ends without any callback and never touches the object again. A tween reads its
// start value at its first update after its delay. At the end it sets the exact end value, then runs its
// completion callback, then its kill callback; a zero-length tween lands at its first update.
//
// World moves and jumps work in world space also under a moving, turning or scaled parent; local moves
// work in the parent's space. Rotations are Euler angles in degrees, the z angle counted in the world.
class Tweens final : public WorldSystem {
 public:
  static constexpr int kStage = 100;

  explicit Tweens(World& world);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  int stage() const override { return kStage; }
  void advance(float dt) override;
  // Drops every tween and sequence without any callback (scene change).
  void clear() override;

  // Moves to a world position, or one world axis of it (the other axes stay free for other tweens).
  Tween move(Object& target, const Vec3& position, float duration);
  Tween move_x(Object& target, float x, float duration);
  Tween move_y(Object& target, float y, float duration);
  // Moves the local position (in the parent's space), or one local axis of it.
  Tween local_move(Object& target, const Vec3& position, float duration);
  Tween local_move_x(Object& target, float x, float duration);
  Tween local_move_y(Object& target, float y, float duration);
  // Goes to a world position along the straight line, at the tween's easing, hopping `jumps` times on the
  // way, `power` high. The hops keep to time: each rises with out-quad and falls back the same way.
  Tween jump(Object& target, const Vec3& end, float power, int jumps, float duration);
  Tween rotate(Object& target, const Vec3& euler_degrees, float duration, RotateMode mode = RotateMode::Fast);
  // The local scale, or its x and y together (z stays).
  Tween scale(Object& target, const Vec3& scale, float duration);
  Tween scale_xy(Object& target, float scale, float duration);
  // The alpha of the target's sprite. Without a sprite it only keeps time.
  Tween fade(Object& target, float alpha, float duration);
  // Calls back once after some seconds; in a sequence the seconds count from its place there.
  Tween delayed_call(float seconds, std::function<void()> callback);
  Sequence sequence();

  // Ends every tween and sequence that moves the object or is linked to it, running kill callbacks (and
  // completion first, if asked). Returns how many ended.
  size_t kill_all_of(const Object& object, bool complete = false);
  // Tweens and sequences playing or waiting for their delay; the tweens inside a sequence do not count.
  size_t running_count() const { return running_; }

  // The easing of tweens that name none.
  Ease default_ease() const { return default_ease_; }
  void set_default_ease(Ease curve) { default_ease_ = curve; }

 private:
  friend class Tween;
  friend class Sequence;

  enum class Kind : uint8_t {
    Move,
    MoveAxis,
    LocalMove,
    LocalMoveAxis,
    Jump,
    Rotate,
    Scale,
    ScaleXY,
    Fade,
    Call,
    Sequence
  };
  enum class State : uint8_t { Free, Alive, Dead };

  // What an update reads; callbacks and a sequence's list live apart, in Extra.
  struct Record {
    uint32_t generation = 0;
    State state = State::Free;
    Kind kind = Kind::Call;
    Ease curve = Ease::OutQuad;
    LoopType loop_type = LoopType::Restart;
    RotateMode rotate_mode = RotateMode::Fast;
    uint8_t axis = 0;      // of the one-axis moves
    bool started = false;  // the start value is read
    bool nested = false;   // played by a sequence
    int32_t loops = 1;     // -1: without end
    int32_t jumps = 1;
    float duration = 0;  // of one loop; of a sequence, its whole timeline
    float delay = 0;
    float power = 0;  // of a jump
    ObjectId target;
    ObjectId link;
    double elapsed = 0;  // since the first update, delay included
    Vec3 from;           // the start value; a scalar value uses x
    Vec3 to;             // the end value as given
    Vec3 span;           // how far the value goes in one loop
  };
  struct Entry {
    uint32_t index;
    float start;  // on the sequence's timeline
  };
  struct Extra {
    std::function<void()> on_complete;
    std::function<void()> on_kill;
    std::function<void()> action;  // of a delayed call
    std::vector<Entry> entries;    // of a sequence, in the order they were put in
    float last_start = 0;          // where a join goes
  };

  static constexpr uint32_t kChunkBits = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  Record& record(uint32_t i) { return records_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  Extra& extra(uint32_t i) { return extras_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  // The record behind a handle while it plays, else null.
  Record* find(uint32_t index, uint32_t generation);

  uint32_t make(Kind kind, const Object* target, float duration);
  Tween make_tween(Kind kind, Object& target, const Vec3& to, float duration);
  // Puts a tween on a sequence's timeline, if both are fresh: the sequence has not played, and the tween has
  // had no update of its own and is in no other sequence.
  void place(uint32_t sequence, uint32_t generation, const Tween& tween, bool join);
  void kill(uint32_t index, bool complete);

  void step(uint32_t index, double dt);
  void step_sequence(uint32_t index, double dt);
  bool refs_live(const Record& r) const;
  bool sequence_refs_live(uint32_t index);
  // Brings a tween to a point of its own timeline; true when that point is its end (the end value is set).
  bool render(Record& r, Object* target, double at);
  // Sets the end value (reading the start value first if the tween has not started).
  void land(Record& r, Object* target);
  void read_start(Record& r, Object* target);
  void put(const Record& r, Object* target, const Vec3& value);
  // Plays a sequence, or a tween, to its end and ends it with its callbacks.
  void finish(uint32_t index);
  // Ends a tween: completed runs the completion callbacks first; silent runs none.
  void end(uint32_t index, bool completed, bool silent);
  bool fire(std::function<void()>& callback);
  void compact();
  void release(uint32_t index);

  World& world_;
  std::vector<std::unique_ptr<Record[]>> records_;  // chunks, so records keep their place as the pool grows
  std::vector<std::unique_ptr<Extra[]>> extras_;
  uint32_t capacity_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;   // top-level tweens and sequences in creation order (and ended ones)
  std::vector<uint32_t> joining_;  // made while the tweens advance: they join the next frame
  bool advancing_ = false;
  uint64_t clears_ = 0;  // a callback that clears everything stops the callbacks after it
  size_t running_ = 0;
  Ease default_ease_ = Ease::OutQuad;
};

}  // namespace eng

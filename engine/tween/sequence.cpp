/*
 * Forwards chained calls to the owner, which holds the sequence's state; the handle has just an
 * index and a generation. A handle without an owner, or one whose lookup fails, changes nothing,
 * and the setters still return a copy so the chain goes on.
 */
#include "engine/tween/sequence.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace eng {

Sequence Sequence::append(Tween tween) const {
  if (owner_) owner_->place(index_, generation_, tween, false);
  return *this;
}

Sequence Sequence::join(Tween tween) const {
  if (owner_) owner_->place(index_, generation_, tween, true);
  return *this;
}

Sequence Sequence::interval(float seconds) const {
  // Adds to the length, so 2 seconds and an interval of 0.5 make 2.5; ignored once started.
  if (auto* s = owner_ ? owner_->find(index_, generation_) : nullptr; s && !s->started && seconds > 0)
    s->duration += seconds;
  return *this;
}

Sequence Sequence::delay(float seconds) const {
  // Replaces an earlier delay instead of adding to it; negative values become 0.
  if (auto* s = owner_ ? owner_->find(index_, generation_) : nullptr; s && !s->started)
    s->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Sequence Sequence::on_complete(std::function<void()> callback) const {
  if (owner_ && owner_->find(index_, generation_)) owner_->extra(index_).on_complete = std::move(callback);
  return *this;
}

Sequence Sequence::on_kill(std::function<void()> callback) const {
  if (owner_ && owner_->find(index_, generation_)) owner_->extra(index_).on_kill = std::move(callback);
  return *this;
}

Sequence Sequence::link(const Object& object) const {
  if (auto* s = owner_ ? owner_->find(index_, generation_) : nullptr) s->link = object.id();
  return *this;
}

void Sequence::kill(bool complete) const {
  // The owner's kill gets no generation, so it is checked here first.
  if (owner_ && owner_->find(index_, generation_)) owner_->kill(index_, complete);
}

bool Sequence::active() const {
  return owner_ && owner_->find(index_, generation_);
}

}  // namespace eng

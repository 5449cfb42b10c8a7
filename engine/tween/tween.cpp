/*
 * Passes options and commands from a small handle to the record it names. Each call looks the
 * record up by index and generation and quietly does nothing once that record is no longer alive;
 * the option calls return the handle, so they chain. Delay, loops and kill also leave a nested
 * tween alone, since its sequence decides when it plays and ends.
 */
#include "engine/tween/tween.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace eng {

Tween Tween::ease(Ease curve) const {
  if (auto* r = owner_ ? owner_->find(index_, generation_) : nullptr) r->curve = curve;
  return *this;
}

Tween Tween::delay(float seconds) const {
  // A tween's place on a sequence's timeline is fixed once it is put there.
  if (auto* r = owner_ ? owner_->find(index_, generation_) : nullptr; r && !r->nested)
    r->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween Tween::loops(int count, LoopType type) const {
  if (auto* r = owner_ ? owner_->find(index_, generation_) : nullptr; r && !r->nested) {
    // -5 becomes -1 (no end), 0 becomes 1, and 3 stays 3.
    r->loops = count < 0 ? -1 : count == 0 ? 1 : count;
    r->loop_type = type;
  }
  return *this;
}

Tween Tween::on_complete(std::function<void()> callback) const {
  if (owner_ && owner_->find(index_, generation_)) owner_->extra(index_).on_complete = std::move(callback);
  return *this;
}

Tween Tween::on_kill(std::function<void()> callback) const {
  if (owner_ && owner_->find(index_, generation_)) owner_->extra(index_).on_kill = std::move(callback);
  return *this;
}

Tween Tween::link(const Object& object) const {
  if (auto* r = owner_ ? owner_->find(index_, generation_) : nullptr) r->link = object.id();
  return *this;
}

void Tween::kill(bool complete) const {
  if (auto* r = owner_ ? owner_->find(index_, generation_) : nullptr; r && !r->nested)
    owner_->kill(index_, complete);
}

bool Tween::active() const {
  return owner_ && owner_->find(index_, generation_);
}

}  // namespace eng

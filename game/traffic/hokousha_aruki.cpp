/*
 * Runs a pedestrian crossing from the signals switching on to the removal of the whole crossing. A
 * timed routine handles the sounds and the start of the walk, while Update does the moving; the
 * two meet in aruku, which the routine sets to 1 to let Update begin. The signals are held weakly,
 * so switching one off after it has been destroyed does nothing.
 */
#include "game/traffic/hokousha_aruki.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"

namespace {
constexpr const char* kSignalFlag = "shingou_on";
}

void hokousha_aruki::Start() {
  audioSource = object().audio();
  anim_shingou_f = find_with_tag("shingou_f");
  set_signal(anim_shingou_f, true);
  anim_shingou_r = find_with_tag("shingou_r");
  set_signal(anim_shingou_r, true);
  start_routine(hokousha_jikansa());
  play(se);
}

void hokousha_aruki::set_signal(const eng::WeakRef& signal, bool on) {
  if (eng::Object* o = signal.get())
    if (eng::Animator* animator = o->animator()) animator->SetBool(kSignalFlag, on);
}

void hokousha_aruki::play(const eng::AudioClip* clip) {
  if (audioSource && clip) audioSource->play_one_shot(clip);
}

eng::Routine hokousha_aruki::hokousha_jikansa() {
  co_await eng::wait_seconds(5);
  play(se);
  co_await eng::wait_seconds(5);
  // The tagged object takes this object's x and y and changes only its depth. The walk starts even
  // if none is found.
  if (eng::Object* walker = find_with_tag("hokousha")) {
    const eng::Vec3 p = object().position();
    walker->set_position({p.x, p.y, kWalkingDepth});
  }
  aruku = 1;
  play(hodou);
  play(se);
  co_await eng::wait_seconds(3);
  play(se);
  co_await eng::wait_seconds(7);
  // This comes ten seconds into the walk, after about 8 units of descent.
  set_signal(anim_shingou_r, false);
  co_await eng::wait_seconds(1);
}

void hokousha_aruki::Update() {
  if (aruku != 1) return;
  const eng::Vec3 p = object().position();
  // The descent is scaled by frame time, so a walk from y 0 to -10 takes about 12.5 s at any frame
  // rate.
  object().set_position({p.x - kDrift, p.y - kWalkSpeed * delta_time(), p.z});
  if (object().position().y < kGoneBelow) {
    // A short walk ends before the schedule switches the far signal off: both go off here.
    set_signal(anim_shingou_f, false);
    set_signal(anim_shingou_r, false);
    destroy(&object());
    destroy(find_with_tag("shingo_t"));
  }
}

// However the pedestrian goes, no signal it switched on stays lit (those leaving with it are skipped).
void hokousha_aruki::OnDestroy() {
  set_signal(anim_shingou_f, false);
  set_signal(anim_shingou_r, false);
}

void hokousha_aruki::onClickAct() {
  play(se);
}

REGISTER_BEHAVIOUR(hokousha_aruki) {
  using H = hokousha_aruki;
  c.field("hodou", &H::hodou)
      .field("se", &H::se)
      .method("onClickAct", &H::onClickAct)
      .method("CallFunction", &H::CallFunction)
      .method("SetValue", &H::SetValue)
      .require_object("hodou")
      .require_object("se");
}

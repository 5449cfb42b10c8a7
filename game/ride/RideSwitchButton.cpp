#include "game/ride/RideSwitchButton.h"

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "game/ride/GameControllerScript.h"

void RideSwitchButton::Start() {
  anotherScript = find_ride_controller(world());
  audioSource = object().audio();
  show();
}

// Every frame, so that the picture follows the flag whoever sets it.
void RideSwitchButton::Update() {
  show();
}

void RideSwitchButton::onClickAct() {
  if (!anotherScript) return;
  (anotherScript->*design_.flip)();
  show();
  if (eng::Animator* anim = object().animator()) anim->SetTrigger("tap");
  if (audioSource) audioSource->play_one_shot(design_.is_on(*anotherScript) ? se_on : se_off);
}

void RideSwitchButton::show() {
  eng::Sprite* sprite = object().sprite();
  if (!sprite || !anotherScript) return;
  const eng::Image* picture = design_.is_on(*anotherScript) ? picture_on : picture_off;
  if (picture) sprite->image = picture;
}

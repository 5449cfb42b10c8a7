/*
 * Flips a ride controller flag through the design's member pointer, then reads it back through
 * is_on to choose the picture and sound. The button keeps no copy of the flag, so there is nothing
 * to synchronise.
 */
#include "game/ride/RideSwitchButton.h"

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"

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
  GameControllerScript* ride = anotherScript.get();
  if (!ride) return;
  (ride->*design_.flip)();
  show();
  if (eng::Animator* anim = object().animator()) anim->SetTrigger("tap");
  if (audioSource) audioSource->play_one_shot(design_.is_on(*ride) ? se_on : se_off);
}

void RideSwitchButton::show() {
  eng::Sprite* sprite = object().sprite();
  GameControllerScript* ride = anotherScript.get();
  if (!sprite || !ride) return;
  const eng::Image* picture = design_.is_on(*ride) ? picture_on : picture_off;
  // A state without a picture leaves the previous one showing.
  if (picture) sprite->image = picture;
}

#pragma once

#include "engine/core/behaviour.h"
#include "engine/media/audio.h"

// The scene's shared sound board: one operation per sound effect, each playing its clip once on the
// board's audio source. Sounds overlap; a new one never cuts off another.
//
// SOUND_BOARD_CLIPS lists the clip fields; SOUND_BOARD_OPERATIONS pairs each operation with its clip.
// clang-format off
#define SOUND_BOARD_CLIPS(X)                                                                             \
  X(bigtrack_horn) X(bigtrack_noise) X(boin) X(bom) X(bull) X(carhorn) X(carhorn2) X(caterpillar) X(dump) \
  X(fuii) X(fuii2) X(F1) X(kirakirarin) X(mix_se) X(pachin) X(paf) X(patcar) X(patcar_america) X(pinpon) \
  X(pinporon) X(po) X(poka01) X(poon) X(pop) X(pororirin) X(powro) X(powsho) X(pui) X(Roadnoise)         \
  X(roller) X(shinkansen) X(siren1) X(siren2) X(track) X(ufo)

#define SOUND_BOARD_OPERATIONS(X)                                                                      \
  X(popup_close_se, pui) X(popup_open_se, pop) X(bigtrack_horn_se, bigtrack_horn)                       \
  X(bigtrack_noise_se, bigtrack_noise) X(boin_se, boin) X(bom_se, bom) X(bull_se, bull)                 \
  X(carhorn_se, carhorn) X(carhorn2_se, carhorn2) X(caterpillar_se, caterpillar) X(dump_se, dump)       \
  X(fuii_se, fuii) X(fuii2_se, fuii2) X(F1_se, F1) X(kirakira_se, kirakirarin) X(mix_se_se, mix_se)     \
  X(pachin_se, pachin) X(paf_se, paf) X(pinpon_se, pinpon) X(pinporon_se, pinporon) X(po_se, po)        \
  X(patcar_se, patcar) X(patcar_america_se, patcar_america) X(poka01_se, poka01) X(pop_se, pop)         \
  X(poon_se, poon) X(pororirin_se, pororirin) X(powro_se, powro) X(powsho_se, powsho) X(pui_se, pui)    \
  X(Roadnoise_se, Roadnoise) X(roller_se, roller) X(shinkansen_se, shinkansen) X(siren1_se, siren1)     \
  X(siren2_se, siren2) X(track_se, track) X(ufo_se, ufo)
// clang-format on

class Audio_Controller : public eng::Behaviour {
 public:
#define SOUND_BOARD_CLIP_FIELD(clip) const eng::AudioClip* clip = nullptr;
  SOUND_BOARD_CLIPS(SOUND_BOARD_CLIP_FIELD)
#undef SOUND_BOARD_CLIP_FIELD

#define SOUND_BOARD_OPERATION(operation, clip) \
  void operation() {                           \
    play(clip);                                \
  }
  SOUND_BOARD_OPERATIONS(SOUND_BOARD_OPERATION)
#undef SOUND_BOARD_OPERATION

  // The board takes its audio source as soon as it exists, so that other objects' start steps can
  // already ask for sounds; it takes it again when it starts, as the scene expects.
  void Awake() override {
    audioSource = object().audio();
  }
  void Start() override {
    audioSource = object().audio();
  }

 private:
  void play(const eng::AudioClip* clip) {
    if (audioSource) audioSource->play_one_shot(clip);
  }

  eng::AudioSource* audioSource = nullptr;
};

/*
 * Registers each clip field and sound operation by expanding the header's two lists, so additions
 * there need no edit here.
 */
#include "game/ride/Audio_Controller.h"

REGISTER_BEHAVIOUR(Audio_Controller) {
#define SOUND_BOARD_CLIP_FIELD(clip) c.field(#clip, &Audio_Controller::clip);
  SOUND_BOARD_CLIPS(SOUND_BOARD_CLIP_FIELD)
#undef SOUND_BOARD_CLIP_FIELD
#define SOUND_BOARD_OPERATION(operation, clip) c.method(#operation, &Audio_Controller::operation);
  SOUND_BOARD_OPERATIONS(SOUND_BOARD_OPERATION)
#undef SOUND_BOARD_OPERATION
}

#include "game/ride/Audio_Controller.h"

#include "engine/core/world.h"

Audio_Controller* find_sound_board(eng::World& world) {
  eng::Object* folder = world.find("_ScriptFolder");
  return folder ? folder->get<Audio_Controller>() : nullptr;
}

REGISTER_BEHAVIOUR(Audio_Controller) {
#define SOUND_BOARD_CLIP_FIELD(clip) c.field(#clip, &Audio_Controller::clip);
  SOUND_BOARD_CLIPS(SOUND_BOARD_CLIP_FIELD)
#undef SOUND_BOARD_CLIP_FIELD
#define SOUND_BOARD_OPERATION(operation, clip) c.method(#operation, &Audio_Controller::operation);
  SOUND_BOARD_OPERATIONS(SOUND_BOARD_OPERATION)
#undef SOUND_BOARD_OPERATION
}

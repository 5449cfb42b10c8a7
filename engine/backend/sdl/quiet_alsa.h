#pragma once

namespace eng {

// ALSA's library writes its own complaints to standard error (a dozen "ALSA lib ..." lines on a machine
// without a sound card) while SDL tries its devices. This hands it a handler that drops them; what SDL
// itself makes of the failure still reaches the game's log. SDL keeps choosing its driver as it would. Does
// nothing where libasound is not installed, and off Linux.
void quiet_alsa_messages();

}  // namespace eng

#pragma once

#include "app/options.h"

namespace app {

// The game in a web page, on the canvas of the page that loads it. It returns at once: from then on the
// page's frame timer runs one pass of the game per frame. With --headless the page replays a headless run
// instead (scripted device, the script's input, --frames world steps, one per shown frame) and then holds
// the last frame, so that it can be compared with the headless runner's screenshot.
int run_browser_game(const Options& options);

}  // namespace app

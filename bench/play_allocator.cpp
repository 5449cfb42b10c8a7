// Every benchmark measures the game as it plays, so its allocator is tuned as the game's is once the first
// frame is on screen. The ride benchmarks that time the start itself tune it for the start as they build
// the ride (bench/ride_scene.h).
#include "engine/system/allocator_tuning.h"

namespace {

const bool kTunedForPlay = [] {
  eng::tune_allocator_for_play();
  return true;
}();

}  // namespace

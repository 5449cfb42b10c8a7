#pragma once

namespace eng {
class World;
}

// The special time is paid for in hearts and lasts 60 s of play. A full-screen ad (the desktop's break card,
// a rewarded or full-screen ad on a device) covers the whole game, so while one is up the special time stands
// still: the countdown stops and the special-vehicle panel holds its buttons' timers.
bool special_time_held(eng::World& world);

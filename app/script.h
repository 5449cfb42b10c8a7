#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One input event of a headless run, applied before world step `frame` (the first step is frame 1).
struct ScriptEvent {
  enum class Kind { TapTag, TapName, TapClass, TapPixel, Down, Move, Up, Offline, Focus, Heading, Gate };
  uint64_t frame = 0;
  int line = 0;
  Kind kind = Kind::TapTag;
  std::string text;  // tag, name or class of a tap
  float x = 0;       // pixels (origin bottom-left, y up), or the heading in degrees
  float y = 0;
  bool on = false;  // offline on, focus gained, gate pass
  int finger = 0;   // down, move, up: which finger (a second finger may touch while the first rests)
};

struct ParsedScript {
  std::vector<ScriptEvent> events;  // by frame; events of one frame in file order
  std::vector<std::string> errors;  // "line N: message"
};

// The script format, one event a line; blank lines and lines starting with # are skipped:
//   FRAME tap tag=TAG | tap name=NAME | tap class=CLASS | tap px=X,Y
//   FRAME down X Y [finger=N] | move X Y [finger=N] | up X Y [finger=N]   (N from 0 to 9, 0 if left out)
//   FRAME offline on|off | focus lost|gained | heading DEGREES
//   FRAME gate pass|fail   (the newest open parental gate answered right, or wrong, key by key)
ParsedScript parse_script(std::string_view text);

}  // namespace app

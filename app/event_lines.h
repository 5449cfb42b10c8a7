#pragma once

#include <string>

namespace eng {
struct TraceEvent;
}

namespace app {

// One traced event as a line of JSON (without the newline): {"frame": N, "kind": K, "name": S, ...} with the
// details after, in the order they were given.
std::string event_line(const eng::TraceEvent& event);

}  // namespace app

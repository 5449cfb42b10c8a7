#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Clock;

// A detail of a traced event: a text, a whole number, a real number, a flag or a list of texts.
using TraceValue = std::variant<std::string, int64_t, double, bool, std::vector<std::string>>;

struct TraceField {
  std::string key;
  TraceValue value;
};

// Something the game did that shows outside its objects: a sound played ("sound"), a link opened ("link"), a
// call to or an event of the ads service ("ad") or the consent service ("consent"), a scene loaded ("scene").
struct TraceEvent {
  uint64_t frame = 0;
  std::string kind;
  std::string name;
  std::vector<TraceField> details;
};

// Where the engine reports those events, for the headless runner and tests. The reporters (the world's sounds
// and scene loads, the scripted system's links, the scripted ads and consent services) reach it through
// Services::trace or their own pointer; a null pointer traces nothing and costs one test.
class EventTrace {
 public:
  using Sink = std::function<void(const TraceEvent&)>;

  // Each event is stamped with the clock's frame. With a sink, events go to it as they happen; without one
  // they are kept for events().
  explicit EventTrace(const Clock& clock, Sink sink = {}) : clock_(clock), sink_(std::move(sink)) {}

  void record(std::string kind, std::string name, std::vector<TraceField> details = {});

  const std::vector<TraceEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  const Clock& clock_;
  Sink sink_;
  std::vector<TraceEvent> events_;
};

}  // namespace eng

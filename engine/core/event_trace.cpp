/*
 * An event goes to the sink or the kept list, never both, so a sink leaves events() empty.
 */
#include "engine/core/event_trace.h"

#include "engine/core/clock.h"

namespace eng {

void EventTrace::record(std::string kind, std::string name, std::vector<TraceField> details) {
  TraceEvent event{clock_.frame(), std::move(kind), std::move(name), std::move(details)};
  if (sink_)
    sink_(event);
  else
    events_.push_back(std::move(event));
}

}  // namespace eng

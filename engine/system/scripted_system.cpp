/*
 * Stores each link, traces it when a trace is set, opens nothing.
 */
#include "engine/system/scripted_system.h"

namespace eng {

bool ScriptedSystem::open_url(const std::string& url) {
  opened_urls_.push_back(url);
  if (trace_) trace_->record("link", url, {{"opened", opens_}});
  return opens_;
}

}  // namespace eng

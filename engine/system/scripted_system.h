#pragma once

#include <string>
#include <vector>

#include "engine/core/event_trace.h"
#include "engine/system/system_info.h"

namespace eng {

// A device whose answers are set by hand, for tests and the headless runner. The defaults are fixed (not read
// from the machine) so that a run gives the same output anywhere: Other, "English", reachable over the local
// network, 2026-01-01, links open.
class ScriptedSystem : public SystemInfo {
 public:
  Platform platform() const override { return platform_; }
  std::string language() const override { return language_; }
  Reachability reachability() const override { return reachability_; }
  Date today() const override { return today_; }
  // Records every link asked for, opened or not, and reports it to the trace as a "link" event.
  bool open_url(const std::string& url) override;
  void set_trace(EventTrace* trace) { trace_ = trace; }

  void set_platform(Platform platform) { platform_ = platform; }
  void set_language(std::string language) { language_ = std::move(language); }
  void set_reachability(Reachability reachability) { reachability_ = reachability; }
  void set_today(Date today) { today_ = today; }
  // What open_url answers.
  void set_open_url_result(bool opens) { opens_ = opens; }

  const std::vector<std::string>& opened_urls() const { return opened_urls_; }

 private:
  Platform platform_ = Platform::Other;
  std::string language_ = "English";
  Reachability reachability_ = Reachability::ViaLocalArea;
  Date today_{2026, 1, 1};
  bool opens_ = true;
  std::vector<std::string> opened_urls_;
  EventTrace* trace_ = nullptr;
};

}  // namespace eng

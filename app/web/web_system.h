#pragma once

#include <string>

#include "engine/system/system_info.h"

namespace app {

// The device as a web page sees it: the browser's language and network state, the local date, and links
// opened in a new tab.
class WebSystem final : public eng::SystemInfo {
 public:
  WebSystem();

  eng::Platform platform() const override { return eng::Platform::Other; }
  std::string language() const override { return language_; }
  eng::Reachability reachability() const override;
  // Only http and https links open, each in a new tab with no way back to this page (noopener).
  bool open_url(const std::string& url) override;
  eng::Date today() const override { return eng::today_local(); }

 private:
  std::string language_;
};

}  // namespace app

#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/system_info.h"

namespace eng {

// The desktop machine as the game sees it: language from the locale, always online over the local network,
// links handed to the desktop's opener program.
class DesktopSystem : public SystemInfo {
 public:
  // `opener` gets each link as its one argument; it is looked up on $PATH unless it names a path. An opener
  // that exits within `verdict_wait` answers for the link: a failing exit (no handler for a store link, no
  // browser) is a link not opened. One still running then has handed the link on (a browser may run for
  // long).
  explicit DesktopSystem(std::string opener = "xdg-open",
                         std::chrono::milliseconds verdict_wait = std::chrono::milliseconds(1500));
  ~DesktopSystem() override;
  DesktopSystem(const DesktopSystem&) = delete;
  DesktopSystem& operator=(const DesktopSystem&) = delete;

  Platform platform() const override { return platform_; }
  void set_platform(Platform platform) { platform_ = platform; }
  // Read from LC_ALL, LC_MESSAGES or LANG (the first one set) when the object is made.
  std::string language() const override { return language_; }
  Reachability reachability() const override { return Reachability::ViaLocalArea; }
  Date today() const override { return today_local(); }
  // Starts the opener without a shell and waits at most the verdict wait for its exit. Only web and store
  // links are passed on; anything else, an opener that cannot start or one that exits with a failure gives
  // false.
  bool open_url(const std::string& url) override;

  // http, https, market and itms-apps links ("scheme://..."), the scheme in any case.
  static bool is_openable_url(std::string_view url);
  // "ja_JP.UTF-8" -> "Japanese", "en_US" -> "English", "C" or empty -> "English", an unknown code ->
  // "Unknown".
  static std::string language_from_locale(std::string_view locale);

 private:
  void reap_finished_openers();

  std::string opener_;
  std::chrono::milliseconds verdict_wait_;
  Platform platform_ = Platform::Other;
  std::string language_;
  std::vector<pid_t> openers_;  // started and not yet reaped
};

}  // namespace eng

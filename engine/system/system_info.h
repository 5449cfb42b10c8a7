#pragma once

#include <string>

#include "engine/store/date.h"

namespace eng {

enum class Platform { Android, IOS, Editor, Other };

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalArea };

// What the game asks of the device: where it runs, its language, whether the network is there, today's date,
// and opening a link in the browser or the store application.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;

  virtual Platform platform() const = 0;
  // The device language by name: "Japanese", "English", "French"...
  virtual std::string language() const = 0;
  virtual Reachability reachability() const = 0;
  // Hands the link to the browser or store application; false when it cannot be opened.
  virtual bool open_url(const std::string& url) = 0;
  // The local date, time of day cleared.
  virtual Date today() const = 0;
};

}  // namespace eng

// The two implementations, so that including this header gives the whole facility.
#include "engine/system/desktop_system.h"
#include "engine/system/scripted_system.h"

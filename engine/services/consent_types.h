#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What the consent service knows of the player's consent to personalised ads.
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

// The status's name as the enumeration spells it: "Unknown", "Required", "NotRequired", "Obtained".
constexpr std::string_view consent_status_name(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Obtained:
      return "Obtained";
    case ConsentStatus::Unknown:
      break;
  }
  return "Unknown";
}

// Where the service pretends the device is, for testing the flow from anywhere.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> test_device_ids;  // hashed ids of the developers' test devices
};

// Sent with every consent information update. A player is taken to be under the age of consent unless a
// caller says otherwise: the game is for small children.
struct ConsentRequestParameters {
  bool tag_for_under_age_of_consent = true;
  ConsentDebugSettings debug;
};

// An error of the consent service: the service's code and a message fit for the log.
struct ConsentError {
  int code = 0;
  std::string message;
};

}  // namespace eng

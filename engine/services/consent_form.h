#pragma once

#include <functional>
#include <optional>

#include "engine/services/consent_types.h"

namespace eng {

// A loaded consent form, made by ConsentService::load_form. Its callback belongs to the behaviour that loaded
// it, and runs on the main thread in a later frame, also after the form itself has been released.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // Shows the form; done runs when the player has answered it, or with the error that kept it from showing.
  virtual void show(std::function<void(std::optional<ConsentError> error)> done) = 0;
};

}  // namespace eng

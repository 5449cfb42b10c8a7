#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/services/consent_form.h"
#include "engine/services/consent_types.h"

namespace eng {

class Behaviour;

// The consent service: whether the player must be asked for consent to personalised ads, and the form that
// asks.
//
// Callbacks follow the rules of AdsService: main thread, a later frame than the call, dropped once the
// owner's object is gone.
class ConsentService {
 public:
  using Done = std::function<void(std::optional<ConsentError> error)>;
  using FormLoaded =
      std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error)>;

  virtual ~ConsentService() = default;

  // Refreshes the consent information; status() and can_request_ads() read the result.
  virtual void update(Behaviour& owner, const ConsentRequestParameters& parameters, Done done) = 0;
  // Loads and shows the form when the status is Required; otherwise done runs without a form.
  virtual void load_and_show_form_if_required(Behaviour& owner, Done done) = 0;
  // Loads the form whatever the stored consent (to let the player change their answer).
  virtual void load_form(Behaviour& owner, FormLoaded done) = 0;

  virtual ConsentStatus status() const = 0;
  virtual bool can_request_ads() const = 0;
  virtual bool form_available() const = 0;
};

}  // namespace eng

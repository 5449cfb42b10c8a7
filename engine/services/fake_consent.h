#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/consent_service.h"

namespace eng {

class World;

// How the fake consent service answers. A test sets the fields before the calls it scripts.
struct ConsentScript {
  ConsentStatus status = ConsentStatus::NotRequired;  // what an update finds
  std::optional<ConsentError> update_error;  // the update fails with this; the status stays as it was
  bool form_available = true;
  std::optional<ConsentError> form_load_error;
  std::optional<ConsentError> form_show_error;
  ConsentStatus status_after_form = ConsentStatus::Obtained;  // the status once the player answers the form
  std::optional<bool> can_request_ads;  // unset: true while the status is Obtained or NotRequired
  double delay_seconds = 0;             // before each answer
};

// A scriptable consent service for tests and the headless runner. By default consent is not required and ads
// may be requested once the first update has answered, in the next frame. Every call is recorded.
//
// With a trace in the world's services, calls and answers are reported as kind "consent":
//   "consent.update" {under_age, geography, test_devices}, then "consent.updated" {status} or
//   "consent.update_failed" {code, error};
//   "consent.form.if_required", then "consent.form.not_required" {status}, or "consent.form.load" and
//   "consent.form.load_failed" {code, error}, or "consent.form.load", "consent.form.show" and the answer;
//   "consent.form.load", then "consent.form.loaded" or "consent.form.load_failed" {code, error};
//   "consent.form.show", then the answer: "consent.form.answered" {status} or "consent.form.show_failed"
//   {code, error}.
class FakeConsent : public ConsentService {
 public:
  struct UpdateRecord {
    ConsentRequestParameters parameters;
    uint64_t frame;
  };

  ConsentScript script;

  const std::vector<UpdateRecord>& updates() const { return updates_; }
  int form_loads() const {
    return form_loads_;
  }  // load_form and the load inside load_and_show_form_if_required
  int forms_shown() const { return forms_shown_; }

  // The message of the error a form load reports when no form is available and none is scripted.
  static constexpr const char* kNoFormMessage = "No consent form is available.";

  void update(Behaviour& owner, const ConsentRequestParameters& parameters, Done done) override;
  void load_and_show_form_if_required(Behaviour& owner, Done done) override;
  void load_form(Behaviour& owner, FormLoaded done) override;
  ConsentStatus status() const override { return status_; }
  bool can_request_ads() const override;
  bool form_available() const override { return updated_ && script.form_available; }

 private:
  class Form;

  // The error that keeps a form from loading, if any.
  std::optional<ConsentError> form_load_failure() const;
  // The form is on screen: the player answers it, or it fails to show.
  std::optional<ConsentError> present_form(World& world);

  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  std::vector<UpdateRecord> updates_;
  int form_loads_ = 0;
  int forms_shown_ = 0;
};

}  // namespace eng

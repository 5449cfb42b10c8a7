#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/object_id.h"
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
  // The form stays on screen until answer_form is called (a player answers it), instead of being answered
  // at once.
  bool player_answers = false;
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
//   {code, error}; a form the player answers (script.player_answers) reports "consent.form.answered" {status,
//   personalised} when answer_form is called.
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

  // A form on screen, waiting for the player (script.player_answers).
  bool form_on_screen() const { return waiting_.has_value(); }
  // The player's answer to the form on screen: whether they agree to personalised ads. Either answer is an
  // answer: the status becomes script.status_after_form. False when no form is waiting.
  bool answer_form(bool personalised);
  // The last answer given, if any.
  std::optional<bool> personalised() const { return personalised_; }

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
  // The form is on screen: it fails to show, or the player answers it (at once, or through answer_form).
  void present_form(World& world, ObjectId owner, Done done);

  struct Waiting {
    World* world;
    ObjectId owner;
    Done done;
  };

  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  std::vector<UpdateRecord> updates_;
  int form_loads_ = 0;
  int forms_shown_ = 0;
  std::optional<Waiting> waiting_;
  std::optional<bool> personalised_;
};

}  // namespace eng

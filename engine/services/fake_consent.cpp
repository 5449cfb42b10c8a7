/*
 * Simulates the consent service by answering from a script instead of contacting anything. Each
 * call reports itself to the trace, then posts its answer to the world's ServiceCallbacks queue,
 * so the answer comes in a later frame and is dropped if the owner's object is gone by then. The
 * delay is read when the call is made and the rest of the script when the answer runs. A
 * successful update sets the status and makes forms loadable; an answered form then replaces that
 * status. Queued answers refer to this service and the world, so both must outlive them.
 */
#include "engine/services/fake_consent.h"

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/event_trace.h"
#include "engine/core/world.h"
#include "engine/services/service_callbacks.h"

namespace eng {

namespace {

// Reports a call or an answer as "consent" "consent.WHAT".
void report(World& world, const char* what, std::vector<TraceField> details = {}) {
  // Without a trace the report is dropped, so callers need no check of their own.
  if (EventTrace* trace = world.services().trace)
    trace->record("consent", std::string("consent.") + what, std::move(details));
}

std::vector<TraceField> error_details(const ConsentError& error) {
  return {{"code", static_cast<int64_t>(error.code)}, {"error", error.message}};
}

std::vector<TraceField> status_details(ConsentStatus status) {
  return {{"status", std::string(consent_status_name(status))}};
}

const char* geography_name(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::EEA:
      return "EEA";
    case DebugGeography::NotEEA:
      return "NotEEA";
    // Disabled shares the path for values outside the enum, so a name is returned in every case.
    case DebugGeography::Disabled:
      break;
  }
  return "Disabled";
}

}  // namespace

// A loaded form. It keeps the id of the object that loaded it, and its answer is dropped once that
// object is gone.
class FakeConsent::Form final : public ConsentForm {
 public:
  Form(FakeConsent& consent, World& world, ObjectId owner)
      : consent_(consent), world_(world), owner_(owner) {}

  void show(std::function<void(std::optional<ConsentError>)> done) override {
    // The queued call captures the service and the world through these locals rather than through
    // this, so the caller may release the form before the answer arrives.
    FakeConsent& consent = consent_;
    World& world = world_;
    report(world, "form.show");
    world.system<ServiceCallbacks>().post(
        owner_, consent.script.delay_seconds,
        [&consent, &world, done = std::move(done)] { done(consent.present_form(world)); });
  }

 private:
  FakeConsent& consent_;
  World& world_;
  ObjectId owner_;
};

void FakeConsent::update(Behaviour& owner, const ConsentRequestParameters& parameters, Done done) {
  World& world = owner.world();
  // Recorded at once, so the update counts even if its answer fails or is dropped.
  updates_.push_back({parameters, world.frame()});
  report(world, "update",
         {{"under_age", parameters.tag_for_under_age_of_consent},
          {"geography", std::string(geography_name(parameters.debug.geography))},
          {"test_devices", parameters.debug.test_device_ids}});
  world.system<ServiceCallbacks>().post(owner, script.delay_seconds, [this, &world, done = std::move(done)] {
    // A failed update leaves both status_ and updated_ alone, so forms made available by an
    // earlier update stay available.
    if (script.update_error) {
      report(world, "update_failed", error_details(*script.update_error));
      return done(script.update_error);
    }
    status_ = script.status;
    updated_ = true;
    report(world, "updated", status_details(status_));
    done(std::nullopt);
  });
}

void FakeConsent::load_and_show_form_if_required(Behaviour& owner, Done done) {
  World& world = owner.world();
  report(world, "form.if_required");
  world.system<ServiceCallbacks>().post(owner, script.delay_seconds, [this, &world, done = std::move(done)] {
    // Before the first successful update the status is Unknown, which also ends here without an
    // error and without counting a load.
    if (status_ != ConsentStatus::Required) {
      report(world, "form.not_required", status_details(status_));
      return done(std::nullopt);
    }
    // Counted before the failure check, so failed loads are included.
    ++form_loads_;
    report(world, "form.load");
    if (auto error = form_load_failure()) {
      report(world, "form.load_failed", error_details(*error));
      return done(error);
    }
    report(world, "form.show");
    // Loading and showing happen within this one queued call, so the script's delay applies once;
    // load_form followed by show waits for it twice.
    done(present_form(world));
  });
}

void FakeConsent::load_form(Behaviour& owner, FormLoaded done) {
  World& world = owner.world();
  // Only the id is kept, since the owner may be destroyed before the answer runs.
  const ObjectId id = owner.object().id();
  report(world, "form.load");
  world.system<ServiceCallbacks>().post(id, script.delay_seconds, [this, &world, id, done = std::move(done)] {
    ++form_loads_;
    if (auto error = form_load_failure()) {
      report(world, "form.load_failed", error_details(*error));
      return done(nullptr, error);
    }
    report(world, "form.loaded");
    done(std::make_shared<Form>(*this, world, id), std::nullopt);
  });
}

bool FakeConsent::can_request_ads() const {
  // A scripted value wins over the status, even before any update.
  if (script.can_request_ads) return *script.can_request_ads;
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

std::optional<ConsentError> FakeConsent::form_load_failure() const {
  // The scripted error comes first. Otherwise a load before the first successful update fails with
  // code 0, because form_available() is still false.
  if (script.form_load_error) return script.form_load_error;
  if (!form_available()) return ConsentError{0, kNoFormMessage};
  return std::nullopt;
}

std::optional<ConsentError> FakeConsent::present_form(World& world) {
  // A form that fails to show leaves the status and the count of shown forms unchanged.
  if (script.form_show_error) {
    report(world, "form.show_failed", error_details(*script.form_show_error));
    return script.form_show_error;
  }
  ++forms_shown_;
  status_ = script.status_after_form;
  report(world, "form.answered", status_details(status_));
  return std::nullopt;
}

}  // namespace eng

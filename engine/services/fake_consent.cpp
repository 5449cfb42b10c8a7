#include "engine/services/fake_consent.h"

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/services/service_callbacks.h"

namespace eng {

class FakeConsent::Form final : public ConsentForm {
 public:
  Form(FakeConsent& consent, World& world, ObjectId owner)
      : consent_(consent), world_(world), owner_(owner) {}

  void show(std::function<void(std::optional<ConsentError>)> done) override {
    FakeConsent& consent = consent_;
    world_.system<ServiceCallbacks>().post(
        owner_, consent.script.delay_seconds,
        [&consent, done = std::move(done)] { done(consent.present_form()); });
  }

 private:
  FakeConsent& consent_;
  World& world_;
  ObjectId owner_;
};

void FakeConsent::update(Behaviour& owner, const ConsentRequestParameters& parameters, Done done) {
  updates_.push_back({parameters, owner.world().frame()});
  owner.world().system<ServiceCallbacks>().post(owner, script.delay_seconds, [this, done = std::move(done)] {
    if (script.update_error) return done(script.update_error);
    status_ = script.status;
    updated_ = true;
    done(std::nullopt);
  });
}

void FakeConsent::load_and_show_form_if_required(Behaviour& owner, Done done) {
  owner.world().system<ServiceCallbacks>().post(owner, script.delay_seconds, [this, done = std::move(done)] {
    if (status_ != ConsentStatus::Required) return done(std::nullopt);
    ++form_loads_;
    if (auto error = form_load_failure()) return done(error);
    done(present_form());
  });
}

void FakeConsent::load_form(Behaviour& owner, FormLoaded done) {
  World& world = owner.world();
  const ObjectId id = owner.object().id();
  world.system<ServiceCallbacks>().post(id, script.delay_seconds, [this, &world, id, done = std::move(done)] {
    ++form_loads_;
    if (auto error = form_load_failure()) return done(nullptr, error);
    done(std::make_shared<Form>(*this, world, id), std::nullopt);
  });
}

bool FakeConsent::can_request_ads() const {
  if (script.can_request_ads) return *script.can_request_ads;
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

std::optional<ConsentError> FakeConsent::form_load_failure() const {
  if (script.form_load_error) return script.form_load_error;
  if (!form_available()) return ConsentError{0, kNoFormMessage};
  return std::nullopt;
}

std::optional<ConsentError> FakeConsent::present_form() {
  if (script.form_show_error) return script.form_show_error;
  ++forms_shown_;
  status_ = script.status_after_form;
  return std::nullopt;
}

}  // namespace eng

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
    World& world = world_;
    const ObjectId owner = owner_;
    world_.system<ServiceCallbacks>().post(owner_, consent.script.delay_seconds,
                                           [&consent, &world, owner, done = std::move(done)]() mutable {
                                             consent.present_form(world, owner, std::move(done));
                                           });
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
  World& world = owner.world();
  const ObjectId id = owner.object().id();
  world.system<ServiceCallbacks>().post(owner, script.delay_seconds,
                                        [this, &world, id, done = std::move(done)]() mutable {
                                          if (status_ != ConsentStatus::Required) return done(std::nullopt);
                                          ++form_loads_;
                                          if (auto error = form_load_failure()) return done(error);
                                          present_form(world, id, std::move(done));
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

void FakeConsent::present_form(World& world, ObjectId owner, Done done) {
  if (script.form_show_error) return done(script.form_show_error);
  ++forms_shown_;
  if (!script.player_answers) {
    status_ = script.status_after_form;
    return done(std::nullopt);
  }
  // A second form shown while one waits takes its place; the first is never answered.
  waiting_ = Waiting{&world, owner, std::move(done)};
}

bool FakeConsent::answer_form(bool personalised) {
  if (!waiting_) return false;
  Waiting waiting = std::move(*waiting_);
  waiting_.reset();
  status_ = script.status_after_form;
  personalised_ = personalised;
  waiting.world->system<ServiceCallbacks>().post(waiting.owner, 0,
                                                 [done = std::move(waiting.done)] { done(std::nullopt); });
  return true;
}

}  // namespace eng

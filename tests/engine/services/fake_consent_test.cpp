/*
 * Drives the scripted consent service frame by frame and compares its answers, its status and its
 * form counters with what each test scripted. A test fills in the script, makes a call with an
 * owner and a callback, steps the world and then reads the result. An update has to come first:
 * until one succeeds, the status stays Unknown and no form is available. The last tests cover the
 * spelling of the status names and the desktop service, which answers after a fixed wait.
 */
#include "engine/services/fake_consent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/services/desktop_consent.h"

namespace {

using eng::ConsentError;
using eng::ConsentStatus;

// An empty behaviour is enough here, because the consent calls only need some eng::Behaviour on an
// object in the world to act as their owner.
struct ConsentOwner : eng::Behaviour {};

class FakeConsentTest : public ::testing::Test {
 protected:
  eng::FakeConsent consent;
  eng::World world;
  // This initializer uses world, so world has to stay declared above it: members are initialized
  // in the order of their declaration.
  eng::Behaviour& owner = world.create_object("owner").add<ConsentOwner>();

  // Runs one call and the frame it answers in; the answer: "ok" or the error's code and message.
  template <class Call>
  std::string answer(Call call) {
    // Left empty until the callback runs, so a missing answer ("no answer") stays distinct from
    // success ("ok"). The callback refers to this local, so the helper suits calls that answer
    // within the single step below.
    std::optional<std::string> result;
    call([&](std::optional<ConsentError> e) {
      result = e ? std::to_string(e->code) + " " + e->message : "ok";
    });
    // Checked before the step: a callback run inside the call would let callers depend on an
    // immediate answer.
    EXPECT_FALSE(result) << "answered inside the call";
    world.step();
    return result.value_or("no answer");
  }
  std::string update() {
    return answer([&](auto done) { consent.update(owner, {}, done); });
  }
  std::string show_if_required() {
    return answer([&](auto done) { consent.load_and_show_form_if_required(owner, done); });
  }
};

TEST_F(FakeConsentTest, RequiredThenTheFormThenObtained) {
  // The script takes effect through an update, which is why the status still reads Unknown a few
  // lines below.
  consent.script.status = ConsentStatus::Required;
  eng::ConsentRequestParameters parameters;
  parameters.tag_for_under_age_of_consent = false;
  parameters.debug.geography = eng::DebugGeography::EEA;
  parameters.debug.test_device_ids = {"A1", "B2", "C3"};
  EXPECT_EQ(consent.status(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.can_request_ads());

  EXPECT_EQ(answer([&](auto done) { consent.update(owner, parameters, done); }), "ok");
  EXPECT_EQ(consent.status(), ConsentStatus::Required);
  EXPECT_FALSE(consent.can_request_ads());
  EXPECT_TRUE(consent.form_available());

  EXPECT_EQ(show_if_required(), "ok");
  EXPECT_EQ(consent.forms_shown(), 1);
  EXPECT_EQ(consent.status(), ConsentStatus::Obtained);
  EXPECT_TRUE(consent.can_request_ads());

  // The record holds the parameters as sent and the frame of the call, not of the answer: the
  // update was made before the first step, hence frame 0. Showing the form adds no update of its
  // own.
  ASSERT_EQ(consent.updates().size(), 1u);
  const auto& sent = consent.updates()[0].parameters;
  EXPECT_FALSE(sent.tag_for_under_age_of_consent);
  EXPECT_EQ(sent.debug.geography, eng::DebugGeography::EEA);
  EXPECT_EQ(sent.debug.test_device_ids, (std::vector<std::string>{"A1", "B2", "C3"}));
  EXPECT_EQ(consent.updates()[0].frame, 0u);
}

// With the script left at its defaults, an update finds NotRequired. Asking for the form then
// still answers "ok", but the load counter shows that no form was even fetched.
TEST_F(FakeConsentTest, NotRequiredShowsNoForm) {
  EXPECT_EQ(update(), "ok");
  EXPECT_EQ(show_if_required(), "ok");
  EXPECT_EQ(consent.status(), ConsentStatus::NotRequired);
  EXPECT_TRUE(consent.can_request_ads());
  EXPECT_EQ(consent.form_loads(), 0);
  EXPECT_EQ(consent.forms_shown(), 0);
}

// A failed update must not let the scripted Required through. The status stays Unknown, so the
// later request to show a form if required succeeds without showing one.
TEST_F(FakeConsentTest, UpdateErrorKeepsTheStatus) {
  consent.script.status = ConsentStatus::Required;
  consent.script.update_error = ConsentError{1, "Network error"};
  EXPECT_EQ(update(), "1 Network error");
  EXPECT_EQ(consent.status(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.can_request_ads());
  EXPECT_FALSE(consent.form_available());
  EXPECT_EQ(show_if_required(), "ok");
  EXPECT_EQ(consent.forms_shown(), 0);
}

TEST_F(FakeConsentTest, FormLoadAndShow) {
  // One row describes a script and the texts it should lead to. An empty shown means that show is
  // not reached because the load failed, and if_required is compared only for rows whose status is
  // Required.
  struct Case {
    const char* name;
    ConsentStatus status;
    bool form_available;
    std::optional<ConsentError> load_error, show_error;
    std::string loaded, shown, if_required;
    ConsentStatus after;
  };
  // A missing form is reported as an ordinary error with code 0, so the expected text is built as
  // code, space, message like the others.
  const std::string no_form = std::string("0 ") + eng::FakeConsent::kNoFormMessage;
  const Case cases[] = {
      {"answered", ConsentStatus::Required, true, {}, {}, "form", "ok", "ok", ConsentStatus::Obtained},
      {"answered again", ConsentStatus::Obtained, true, {}, {}, "form", "ok", "ok", ConsentStatus::Obtained},
      {"load error",
       ConsentStatus::Required,
       true,
       ConsentError{2, "Timeout"},
       {},
       "2 Timeout",
       "",
       "2 Timeout",
       ConsentStatus::Required},
      {"no form", ConsentStatus::Required, false, {}, {}, no_form, "", no_form, ConsentStatus::Required},
      {"show error",
       ConsentStatus::Required,
       true,
       {},
       ConsentError{3, "Already showing"},
       "form",
       "3 Already showing",
       "3 Already showing",
       ConsentStatus::Required},
  };
  // Each row gets its own service, so no status or script carries over, while the world is shared
  // and its frames simply run on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::FakeConsent fresh;
    fresh.script.status = c.status;
    fresh.script.form_available = c.form_available;
    fresh.script.form_load_error = c.load_error;
    fresh.script.form_show_error = c.show_error;
    fresh.update(owner, {}, [](auto) {});
    world.step();

    // The player reopens the form.
    std::string loaded = "no answer", shown;
    // Loading by hand works for Obtained as well as Required, which lets a player change an
    // earlier answer.
    fresh.load_form(owner, [&](std::shared_ptr<eng::ConsentForm> form, std::optional<ConsentError> e) {
      loaded = e ? std::to_string(e->code) + " " + e->message : "form";
      // The form is not kept: its answer still comes.
      if (form)
        form->show([&](std::optional<ConsentError> se) {
          shown = se ? std::to_string(se->code) + " " + se->message : "ok";
        });
    });
    world.step();
    EXPECT_EQ(loaded, c.loaded);
    // Loading and showing take a frame each: the first step delivers the form and calls show, and
    // the second delivers the answer to show. An answer already present here would have come
    // inside the call.
    EXPECT_EQ(shown, "");
    world.step();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(fresh.status(), c.after);

    // The flow at the ride's start, with the same script and the status the update found.
    if (c.status == ConsentStatus::Required) {
      // The first pass may have moved the status to Obtained, as in the "answered" row. A new
      // update puts back the scripted Required, without which the combined call would have no form
      // to show.
      fresh.update(owner, {}, [](auto) {});
      world.step();
      std::string if_required;
      fresh.load_and_show_form_if_required(
          owner, [&](auto e) { if_required = e ? std::to_string(e->code) + " " + e->message : "ok"; });
      // A single step is enough here, unlike the two needed when load and show are called
      // separately.
      world.step();
      EXPECT_EQ(if_required, c.if_required);
      EXPECT_EQ(fresh.status(), c.after);
    }
  }
}

TEST_F(FakeConsentTest, CanRequestAdsFollowsTheStatusUnlessScripted) {
  const struct {
    ConsentStatus status;
    bool can;
  } derived[] = {{ConsentStatus::Unknown, false},
                 {ConsentStatus::Required, false},
                 {ConsentStatus::NotRequired, true},
                 {ConsentStatus::Obtained, true}};
  // The same service is used for all four rows, so this also shows that each update replaces the
  // status left by the one before.
  for (const auto& d : derived) {
    consent.script.status = d.status;
    update();
    EXPECT_EQ(consent.can_request_ads(), d.can) << eng::consent_status_name(d.status);
  }
  // Required alone gives false, as the table shows, so the true below can only come from the
  // scripted override.
  consent.script.status = ConsentStatus::Required;
  consent.script.can_request_ads = true;
  update();
  EXPECT_TRUE(consent.can_request_ads());
}

TEST(ConsentStatusName, SpellsTheEnumeration) {
  EXPECT_EQ(eng::consent_status_name(ConsentStatus::Unknown), "Unknown");
  EXPECT_EQ(eng::consent_status_name(ConsentStatus::Required), "Required");
  EXPECT_EQ(eng::consent_status_name(ConsentStatus::NotRequired), "NotRequired");
  EXPECT_EQ(eng::consent_status_name(ConsentStatus::Obtained), "Obtained");
}

TEST(DesktopConsent, NotRequiredAfterAShortWait) {
  eng::DesktopConsent consent;
  eng::World world;
  eng::Behaviour& owner = world.create_object("owner").add<ConsentOwner>();
  bool done = false;
  consent.update(owner, {}, [&](auto) { done = true; });
  // The wait is 0.3 s at 60 frames a second: 17 frames make about 0.283 s, just too short, and the
  // 18th completes it.
  world.run_frames(17);
  EXPECT_FALSE(done);
  world.run_frames(1);  // 0.3 s
  EXPECT_TRUE(done);
  EXPECT_EQ(consent.status(), ConsentStatus::NotRequired);
  EXPECT_TRUE(consent.can_request_ads());
}

}  // namespace

// The --ads and --consent modes, as the game's ad and consent behaviours will meet them.
#include "app/service_modes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event_trace.h"
#include "engine/core/world.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"

namespace {

// Each table row scripts a fake service with one mode, makes the same calls in a fresh Device,
// steps the world and compares the trace with the row's expected lines. The mode is scripted
// before the first call. Requests are traced at frame 0 and answers from frame 1 on, as the world
// steps, so both the order and the frame of each event are checked.
struct Owner : eng::Behaviour {};

// A fresh world at frame 0 with the scripted services and a trace.
struct Device {
  eng::FakeAds ads;  // before the world: they outlive the ads and forms the scene holds
  eng::FakeConsent consent;
  eng::World world;
  // Reads the world's clock for its frame numbers, so it has to be declared after the world:
  // members are built in declaration order.
  eng::EventTrace trace{world.clock()};
  eng::Behaviour& owner = world.create_object("AdMobObject").add<Owner>();

  Device() {
    // The world is given the addresses of these members, so a Device has to stay where it was
    // built.
    world.services().ads = &ads;
    world.services().consent = &consent;
    world.services().trace = &trace;
  }
  // The trace is declared after the world and so destroyed before it; clearing the pointer keeps
  // the world's own teardown from reaching a dead trace.
  ~Device() { world.services().trace = nullptr; }

  // The traced events as "frame name", with an error or status when there is one.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const eng::TraceEvent& e : trace.events()) {
      std::string line = std::to_string(e.frame) + " " + e.name;
      // Details under other keys are dropped. An empty error still adds " error=", while an event
      // without one adds nothing, which is how the NoFill row tells the banner from the other two.
      for (const eng::TraceField& f : e.details)
        if (f.key == "error" || f.key == "status") line += " " + f.key + "=" + std::get<std::string>(f.value);
      out.push_back(line);
    }
    return out;
  }
};

TEST(ServiceModes, AdsModesChangeWhatTheServiceAnswers) {
  struct Case {
    app::AdsMode mode;
    std::vector<std::string> events;
    int rewards;
  };
  const std::vector<std::string> calls = {"0 banner.create", "0 banner.load", "0 rewarded.load",
                                          "0 interstitial.load"};
  auto with = [&](std::vector<std::string> answers) {
    std::vector<std::string> all = calls;
    all.insert(all.end(), answers.begin(), answers.end());
    return all;
  };
  // The show comes between two loads because the rewarded callback shows its ad at once, before
  // the interstitial has answered.
  const std::vector<std::string> loaded = {"1 banner.loaded", "1 rewarded.loaded", "1 rewarded.show",
                                           "1 interstitial.loaded", "2 rewarded.opened"};
  // Puts the requests and the loads in front of a row's own ending: for Fill, 4 + 5 + 2 = 11
  // lines.
  auto after_loaded = [&](std::vector<std::string> rest) {
    std::vector<std::string> all = loaded;
    all.insert(all.end(), rest.begin(), rest.end());
    return with(all);
  };
  const Case cases[] = {
      {app::AdsMode::Fill, after_loaded({"2 rewarded.reward", "2 rewarded.closed"}), 1},
      {app::AdsMode::ClosedEarly, after_loaded({"2 rewarded.closed"}), 0},
      {app::AdsMode::Fail,
       with({"1 banner.failed error=Network error.", "1 rewarded.failed error=Network error.",
             "1 interstitial.failed error=Network error."}),
       0},
      // No fill comes without an error object; the banner reports an empty one.
      {app::AdsMode::NoFill, with({"1 banner.failed error=", "1 rewarded.failed", "1 interstitial.failed"}),
       0},
  };
  for (const Case& c : cases) {
    Device d;
    eng::FakeAds& ads = d.ads;
    eng::Behaviour& owner = d.owner;
    app::script_ads(ads, c.mode);
    int rewards = 0;
    auto banner =
        ads.create_banner_view(owner, "b", ads.full_width_adaptive_banner_size(), eng::AdPosition::Bottom);
    banner->load({});
    // Declared outside the callbacks so that the ads they hand over stay alive through the later
    // frames, in which the shown ad opens and closes.
    std::shared_ptr<eng::RewardedAd> rewarded;
    std::shared_ptr<eng::InterstitialAd> interstitial;
    ads.load_rewarded(owner, "r", eng::AdRequest{}.add_keyword("train"), [&](auto ad, auto) {
      rewarded = ad;
      if (ad) ad->show([&](const eng::Reward&) { ++rewards; });
    });
    ads.load_interstitial(owner, "i", {}, [&](auto ad, auto) { interstitial = ad; });
    // The last expected event falls on frame 2; the third step would let a late or repeated one
    // show up as an extra line.
    for (int i = 0; i < 3; ++i) d.world.step();
    EXPECT_EQ(d.events(), c.events) << static_cast<int>(c.mode);
    EXPECT_EQ(rewards, c.rewards) << static_cast<int>(c.mode);
    EXPECT_EQ(interstitial != nullptr, c.mode == app::AdsMode::Fill || c.mode == app::AdsMode::ClosedEarly);
  }
}

TEST(ServiceModes, ConsentModesChangeWhatTheServiceAnswers) {
  struct Case {
    app::ConsentMode mode;
    std::vector<std::string> events;
    eng::ConsentStatus status;
    // True for the rows that end NotRequired or Obtained, false for those left Unknown or
    // Required.
    bool can_request_ads;
    std::string reopened;  // what loading the form again from the settings menu gives
  };
  const Case cases[] = {
      {app::ConsentMode::NotRequired,
       {"0 consent.update", "1 consent.updated status=NotRequired", "1 consent.form.if_required",
        "2 consent.form.not_required status=NotRequired"},
       eng::ConsentStatus::NotRequired,
       true,
       "4 consent.form.loaded"},
      {app::ConsentMode::Required,
       {"0 consent.update", "1 consent.updated status=Required", "1 consent.form.if_required",
        "2 consent.form.load", "2 consent.form.show", "2 consent.form.answered status=Obtained"},
       eng::ConsentStatus::Obtained,
       true,
       "4 consent.form.loaded"},
      {app::ConsentMode::Obtained,
       {"0 consent.update", "1 consent.updated status=Obtained", "1 consent.form.if_required",
        "2 consent.form.not_required status=Obtained"},
       eng::ConsentStatus::Obtained,
       true,
       "4 consent.form.loaded"},
      {app::ConsentMode::UpdateError,
       {"0 consent.update", "1 consent.update_failed error=The consent information could not be updated."},
       eng::ConsentStatus::Unknown,
       false,
       // No update has answered, so no form is there to load.
       "4 consent.form.load_failed error=No consent form is available."},
      {app::ConsentMode::FormError,
       {"0 consent.update", "1 consent.updated status=Required", "1 consent.form.if_required",
        "2 consent.form.load", "2 consent.form.load_failed error=The consent form could not be loaded."},
       eng::ConsentStatus::Required,
       false,
       "4 consent.form.load_failed error=The consent form could not be loaded."},
  };
  for (const Case& c : cases) {
    Device d;
    eng::FakeConsent& fresh = d.consent;
    eng::Behaviour& owner = d.owner;
    app::script_consent(fresh, c.mode);
    // The consent flow of the ride scene: update, then the form if one is required.
    fresh.update(owner, {}, [&](std::optional<eng::ConsentError> error) {
      if (!error) fresh.load_and_show_form_if_required(owner, [](auto) {});
    });
    for (int i = 0; i < 3; ++i) d.world.step();
    EXPECT_EQ(d.events(), c.events) << static_cast<int>(c.mode);
    EXPECT_EQ(fresh.status(), c.status) << static_cast<int>(c.mode);
    EXPECT_EQ(fresh.can_request_ads(), c.can_request_ads) << static_cast<int>(c.mode);

    // Empties the trace but leaves the clock running: after three steps the reload is traced at
    // frame 3 and its answer at frame 4.
    d.trace.clear();
    // Asks for the form directly, whatever the status, so it loads even where the first flow found
    // none required.
    fresh.load_form(owner, [](auto, auto) {});
    d.world.step();
    EXPECT_EQ(d.events(), (std::vector<std::string>{"3 consent.form.load", c.reopened}))
        << static_cast<int>(c.mode);
  }
}

}  // namespace

/*
 * Runs the desktop screen in a world together with the desktop ad and consent services, and checks
 * the banner, break card and consent form it puts up. A test calls a service, steps the world
 * until the simulated time has passed, and then looks at what the screen holds. Answers travel the
 * other way: a tap on a button of the card or form ends in the callback given to the service.
 * Service changes and taps show on the screen only after a further step, so the tests step before
 * they look.
 */
#include "engine/services/desktop_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/desktop_consent.h"
#include "engine/system/scripted_system.h"
#include "tests/support/prefab_builder.h"

namespace {

using Builder = testing_support::PrefabBuilder;

// The ad and consent calls want a behaviour as their owner; an empty one is enough.
struct Owner : eng::Behaviour {};

// A break card or consent form as the content gives them: named children the screen looks for.
eng::Prefab screen_template(const std::string& name, std::initializer_list<const char*> buttons) {
  // The node names are the contract: the countdown, the reward line and the buttons are found by
  // them, both by the screen and by the tests.
  Builder b(name);
  b.canvas();
  b.node("Countdown");
  b.text();
  b.node("Reward");
  b.text("5 hearts");
  for (const char* button : buttons) {
    b.node(button);
    b.tap("", "", 1);
  }
  return std::move(b.prefab());
}

class DesktopScreenTest : public ::testing::Test {
 protected:
  // Japanese is the default here, so the tests expect the _ja looks unless they switch. The looks
  // are filled in before attach hands them over.
  void SetUp() override {
    system.set_language("Japanese");
    world.services().system = &system;
    world.input().set_screen_size(1280, 720);
    looks.house_banner = &banner_look;
    looks.break_card_ja = &card_ja;
    looks.break_card_en = &card_en;
    looks.consent_form_ja = &form_ja;
    looks.consent_form_en = &form_en;
    world.system<eng::DesktopScreen>().attach(&ads, &consent, looks);
  }

  eng::DesktopScreen& screen() { return world.system<eng::DesktopScreen>(); }
  // Gives a plain word when no card is up, so that a comparison fails readably and doesn't go
  // through a null pointer.
  std::string countdown() {
    eng::Object* card = screen().card();
    return card ? card->find_child("Countdown")->text()->text : "no card";
  }
  void run_seconds(double seconds) {
    // Frame times add up with rounding errors; the small tolerance keeps a sum just short of the
    // target from costing one more frame.
    const double until = world.time() + seconds;
    while (world.time() < until - 1e-9) world.step();
  }
  // The callback fills the pointer while the frames run. If the ad didn't load in time the result
  // is null, so callers assert it first.
  std::shared_ptr<eng::RewardedAd> load_rewarded() {
    std::shared_ptr<eng::RewardedAd> ad;
    ads.load_rewarded(owner, "unit-r", {}, [&](auto loaded, auto) { ad = loaded; });
    run_seconds(eng::DesktopAds::kLoadSeconds + 0.1);
    return ad;
  }

  // The order matters: members are destroyed in reverse, so the world goes first, while the
  // services, system and prefabs it was given pointers to still exist.
  eng::DesktopAds ads;
  eng::DesktopConsent consent{true};
  eng::ScriptedSystem system;
  eng::Prefab banner_look = Builder("house_banner").canvas().prefab();
  eng::Prefab card_ja = screen_template("card_ja", {"CloseBtn"});
  eng::Prefab card_en = screen_template("card_en", {"CloseBtn"});
  eng::Prefab form_ja = screen_template("form_ja", {"YesBtn", "NoBtn"});
  eng::Prefab form_en = screen_template("form_en", {"YesBtn", "NoBtn"});
  eng::DesktopLooks looks;
  eng::World world;
  // Made from the world, so it must be declared after it.
  eng::Behaviour& owner = world.create_object("owner").add<Owner>();
};

TEST_F(DesktopScreenTest, TheHouseBannerStandsWhereAVisibleBannerIs) {
  auto view =
      ads.create_banner_view(owner, "unit-b", ads.full_width_adaptive_banner_size(), eng::AdPosition::Bottom);
  view->load({});
  world.step();
  EXPECT_EQ(screen().banner(), nullptr);  // not loaded yet
  // One frame has already passed since load, so a full load time more is enough to get beyond it.
  run_seconds(eng::DesktopAds::kLoadSeconds);
  ASSERT_NE(screen().banner(), nullptr);
  EXPECT_EQ(screen().banner()->name(), "house_banner");
  EXPECT_LT(screen().banner()->position().y, -4.9f);  // on the bottom edge (the test art has no height)
  // A window made narrower and taller: still full width and on the new bottom edge, from the next frame.
  eng::Image art{"house_banner", "", 17.78f, 0.9f};
  // The art is set on a banner that already stands, so the checks below hold only if the screen
  // places and scales it anew each frame.
  screen().banner()->add_sprite().image = &art;
  for (const auto& [w, h] : {std::pair{1024.0f, 768.0f}, {2520.0f, 1080.0f}, {1080.0f, 1920.0f}}) {
    world.input().set_screen_size(w, h);
    world.step();
    const eng::Input& input = world.input();
    // The view's bottom edge is at minus half its height, and the art's centre lies half of its
    // 0.9 above that. The 0.45 stays the same in all three windows while the width follows the
    // view, so only the width is stretched.
    EXPECT_NEAR(screen().banner()->position().y, -input.view_height() / 2 + 0.45f, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(screen().banner()->lossy_scale().x * art.width, input.view_width(), 1e-3f) << w << "x" << h;
  }
  view->destroy();
  world.step();
  EXPECT_EQ(screen().banner(), nullptr);
}

TEST_F(DesktopScreenTest, TheBreakCountsDownAndClosingItEarlyGivesNoReward) {
  int rewards = 0, closed = 0;
  auto ad = load_rewarded();
  ASSERT_TRUE(ad);
  ad->on_closed = [&] { ++closed; };
  ad->show([&](const eng::Reward&) { ++rewards; });
  world.step();
  ASSERT_NE(screen().card(), nullptr);
  EXPECT_EQ(screen().card()->name(), "card_ja");
  EXPECT_TRUE(screen().card()->find_child("Reward")->shown_self());
  // The count reads 5 one frame after show and 3 two seconds later.
  EXPECT_EQ(countdown(), "5");
  run_seconds(2);
  EXPECT_EQ(countdown(), "3");

  ASSERT_TRUE(world.tap(*screen().card()->find_child("CloseBtn")));
  world.step();
  EXPECT_EQ(screen().card(), nullptr);
  EXPECT_EQ(closed, 1);
  // Runs past the time the break would have taken: the early close must have stopped it for good,
  // with no late reward and no second on_closed.
  run_seconds(eng::DesktopAds::kOnScreenSeconds);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closed, 1);

  // Watched to the end: the reward, then closed, and the card is gone.
  ad = load_rewarded();
  // This is a new ad object, so it needs its own handler. The counters carry on from the first
  // half, which is why closed ends at 2.
  ad->on_closed = [&] { ++closed; };
  ad->show([&](const eng::Reward&) { ++rewards; });
  run_seconds(eng::DesktopAds::kOnScreenSeconds + 0.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(screen().card(), nullptr);
}

TEST_F(DesktopScreenTest, AnInterstitialBreakPromisesNoRewardInTheDevicesLanguage) {
  // Changed after SetUp has attached the looks, so the English card shows that the language is
  // read when the card is put up.
  system.set_language("English");
  std::shared_ptr<eng::InterstitialAd> ad;
  ads.load_interstitial(owner, "unit-i", {}, [&](auto loaded, auto) { ad = loaded; });
  run_seconds(eng::DesktopAds::kLoadSeconds + 0.1);
  ASSERT_TRUE(ad);
  ad->show();
  world.step();
  ASSERT_NE(screen().card(), nullptr);
  EXPECT_EQ(screen().card()->name(), "card_en");
  // The card template has a reward line in any case; for an interstitial it must be hidden, as
  // nothing is earned.
  EXPECT_FALSE(screen().card()->find_child("Reward")->shown_self());
}

TEST_F(DesktopScreenTest, TheConsentFormWaitsForOneOfItsTwoAnswers) {
  // Both rounds share one consent service, so the second also shows that an earlier refusal
  // doesn't stick.
  for (auto [button, personalised] : {std::pair{"NoBtn", false}, std::pair{"YesBtn", true}}) {
    SCOPED_TRACE(button);
    std::optional<std::string> answer;
    // The update comes first: it is what makes the status Required, and no ad may be requested
    // until the form is answered.
    consent.update(owner, {}, [](auto) {});
    run_seconds(1);
    EXPECT_EQ(consent.status(), eng::ConsentStatus::Required);
    EXPECT_FALSE(consent.can_request_ads());
    consent.load_and_show_form_if_required(owner,
                                           [&](auto error) { answer = error ? error->message : "ok"; });
    run_seconds(1);
    ASSERT_NE(screen().form(), nullptr);
    EXPECT_EQ(screen().form()->name(), "form_ja");
    // The form has been up for a while and the callback still hasn't run: only a button ends the
    // wait.
    EXPECT_FALSE(answer);

    ASSERT_TRUE(world.tap(*screen().form()->find_child(button)));
    world.step();
    EXPECT_EQ(answer, "ok");
    // A refusal counts as an answer too: the status becomes Obtained and ads may be requested
    // either way; only personalised differs.
    EXPECT_EQ(consent.personalised(), personalised);
    EXPECT_EQ(consent.status(), eng::ConsentStatus::Obtained);
    EXPECT_TRUE(consent.can_request_ads());
    EXPECT_EQ(screen().form(), nullptr);
    consent.script.status = eng::ConsentStatus::Required;  // asked again on the next round
  }
}

}  // namespace

// The rewarded ad: its reward on both channels, an ad closed early or failing to show, and the interstitial
// kept loaded beside it.
#include "tests/game/ads/ads_fixture.h"

namespace {

using eng::AdKind;
using eng::LoadOutcome;
using eng::ShowOutcome;

class Rewarded : public AdsFixture {
 protected:
  // The ride after its first frames: the rewarded ad loaded, nothing logged yet.
  void ride(SceneOptions options = {.gdpr_off = true}) {
    loads_before = ads.loads(AdKind::Rewarded).size();
    build(options);
    ASSERT_TRUE(run_until([&] { return rewarded_loads() == 1; }));
    world->step();
    hearts_before = ledger->Heart();
    world->log().clear_captured();
  }
  void watch(int channel, ShowOutcome outcome) {
    ads.queue_show(AdKind::Rewarded, std::move(outcome));
    reward->SetAd_btn(channel);
    reward->ShowAdMobReward();
  }
  // Rewarded loads since this ride began (the services outlive the rides of a table).
  size_t rewarded_loads() const { return ads.loads(AdKind::Rewarded).size() - loads_before; }

  int hearts_before = 0;
  size_t loads_before = 0;
};

TEST_F(Rewarded, AWatchedAdGrantsFiveHeartsOnItsChannelThroughTheHeartsReceivedPopup) {
  struct Case {
    int channel;
    const char* language;
    const char* popup;  // "" for none
  };
  const Case cases[] = {{1, "English", "Get_e"}, {2, "Japanese", "Get_j"}, {0, "English", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    device.system.set_language(c.language);
    ride();
    watch(c.channel, ShowOutcome::watched({"coins", 10}, 1));
    ASSERT_TRUE(run_until([&] { return logged("GetReward"); }));
    EXPECT_EQ(ledger->Heart(), hearts_before);
    run_seconds(0.45);
    EXPECT_EQ(ledger->Heart(), hearts_before);
    run_seconds(0.1);

    const bool granted = c.channel != 0;
    EXPECT_EQ(ledger->Heart(), hearts_before + (granted ? 5 : 0));
    EXPECT_EQ(ledger->Ad_Timer(), c.channel == 1 ? 1 : 0);
    EXPECT_EQ(ledger->Ad_Timer2(), c.channel == 2 ? 1 : 0);
    EXPECT_EQ(device.saves->GetInt("heartCount", -1), ledger->Heart());
    EXPECT_EQ(reward->Ad_btn(), 0);
    EXPECT_EQ(live_named("Get_j") + live_named("Get_e"), granted ? 1u : 0u);
    if (granted) {
      EXPECT_EQ(world->find(c.popup)->parent(), world->find("Canvas"));
    }
    // The watched ad closed into a new load.
    EXPECT_EQ(rewarded_loads(), 2u);
    EXPECT_EQ(infos(), Strings{"GetReward"});
  }
}

// A second ad rewarded within the half second before the first one's grant: each grants 5 hearts on the
// channel it was watched for, whichever channels the two are.
TEST_F(Rewarded, TwoRewardsWithinTheGrantsWaitGrantOnceEach) {
  const std::pair<int, int> cases[] = {{1, 2}, {2, 1}, {2, 2}};
  for (const auto& [first, second] : cases) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
    ride();
    watch(first, ShowOutcome::watched());
    // The watched ad closes into a new load, which answers a frame later.
    ASSERT_TRUE(run_until([&] { return rewarded_loads() == 2 && !reward->showing(); }));
    world->step();
    watch(second, ShowOutcome::watched());
    run_seconds(0.2);
    EXPECT_EQ(ledger->Heart(), hearts_before) << "both grants are still waiting";
    run_seconds(1);
    EXPECT_EQ(ledger->Heart(), hearts_before + 10);
    EXPECT_EQ(live_named("Get_e"), 2u);
    EXPECT_EQ(ledger->Ad_Timer(), first == 1 || second == 1 ? 1 : 0);
    EXPECT_EQ(ledger->Ad_Timer2(), 1);
    EXPECT_EQ(reward->Ad_btn(), 0);
  }
}

TEST_F(Rewarded, AnAdClosedEarlyOrFailingToShowGrantsNothingAndLoadsAnew) {
  const ShowOutcome outcomes[] = {ShowOutcome::closed_early(1), ShowOutcome::fail("Internal error")};
  for (const ShowOutcome& outcome : outcomes) {
    ride();
    watch(1, outcome);
    run_seconds(3);
    EXPECT_EQ(ledger->Heart(), hearts_before);
    EXPECT_EQ(live_named("Get_e"), 0u);
    EXPECT_EQ(reward->Ad_btn(), 1);  // kept until a button sets it again
    EXPECT_EQ(rewarded_loads(), 2u);
    EXPECT_FALSE(logged("GetReward"));
  }
}

TEST_F(Rewarded, NothingShowsWithoutALoadedAd) {
  ads.queue_load(AdKind::Rewarded, LoadOutcome::fail("No fill", 3));
  build({.gdpr_off = true});
  run_seconds(1);
  reward->SetAd_btn(1);
  reward->ShowAdMobReward();
  run_seconds(1);
  EXPECT_TRUE(ads.shows().empty());
  EXPECT_EQ(ads.loads(AdKind::Rewarded).size(), 1u);  // a failed load is not retried
}

// The consent flow reloads the rewarded ad once ads may be requested. Arriving while the child watches, that
// reload must leave the ad on screen alone, or its reward (and the child's hearts) would be dropped.
TEST_F(Rewarded, TheConsentFlowsReloadDuringAShowKeepsTheReward) {
  consent.script.delay_seconds = 1;  // the flow asks for ads about 2 s in
  ride({});
  watch(2, ShowOutcome::watched({"coins", 10}, 4));
  run_seconds(6);
  ASSERT_EQ(ads.initializations().size(), 2u);
  EXPECT_TRUE(logged("GetReward"));
  EXPECT_EQ(ledger->Heart(), hearts_before + 5);
  EXPECT_EQ(live_named("Get_e"), 1u);
  // Loads: the start's, then the one after the ad closed (the flow's came while it was on screen).
  EXPECT_EQ(rewarded_loads(), 2u);
  EXPECT_FALSE(reward->showing());
}

TEST_F(Rewarded, TheInterstitialLogsAFailedLoadAndShowsOnlyALoadedAd) {
  struct Case {
    LoadOutcome outcome;
    Strings errors;
  };
  const Case cases[] = {
      {LoadOutcome::fail("No fill", 3), {"インタースティシャル 読み込み失敗No fill"}},
      {LoadOutcome::nothing(), {"インタースティシャル 読み込み失敗"}},
  };
  size_t loads_before = 0;
  for (const Case& c : cases) {
    ads.queue_load(AdKind::Interstitial, c.outcome);
    build({.gdpr_off = true});
    run_seconds(1);
    EXPECT_EQ(errors(), c.errors);
    EXPECT_TRUE(logged("********************* インターステーシャル　本番モード"));
    interstitial->ShowAdMobInterstitial();
    run_seconds(1);
    EXPECT_TRUE(ads.shows().empty());
    EXPECT_EQ(ads.loads(AdKind::Interstitial).size(), ++loads_before);  // not retried
  }

  // Filled: shown on request, and a new one loaded once it closes.
  build({.gdpr_off = true});
  interstitial->ShowAdMobInterstitial();  // before its load has answered
  run_seconds(1);
  EXPECT_TRUE(ads.shows().empty());
  interstitial->ShowAdMobInterstitial();
  run_seconds(1);
  ASSERT_EQ(ads.shows().size(), 1u);
  EXPECT_EQ(ads.shows()[0].unit_id, "ca-app-pub-1111111111111111/4444444444");
  EXPECT_EQ(ads.loads(AdKind::Interstitial).size(), loads_before + 2);
  EXPECT_TRUE(errors().empty());
}

}  // namespace

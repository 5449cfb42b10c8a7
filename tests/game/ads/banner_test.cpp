// The banner: its requests, its retries after failed loads and its rebuild on every focus gain.
#include "tests/game/ads/ads_fixture.h"

namespace {

using eng::AdKind;
using eng::LoadOutcome;

class Banner : public AdsFixture {
 protected:
  // Leaves out the rewarded and interstitial requests, which the same fake records when the scene
  // starts.
  std::vector<eng::FakeAds::LoadRecord> banner_loads() const { return ads.loads(AdKind::Banner); }
};

TEST_F(Banner, FourFailuresGiveThreeRetriesFiveSecondsApartThenOneWarning) {
  // One outcome is used up by each banner request: the first request and its three retries.
  for (int i = 0; i < 4; ++i) ads.queue_load(AdKind::Banner, LoadOutcome::fail("No fill", 3));
  build({.gdpr_off = true});
  // The four requests take about 15 s, so the remaining time would show a fifth one if the third
  // retry were not the last.
  run_seconds(40);

  const auto loads = banner_loads();
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_EQ(loads[0].unit_id, "ca-app-pub-1111111111111111/2222222222");
  EXPECT_EQ(loads[0].keywords, (Strings{"game", "mobile games", "train"}));
  for (size_t k = 1; k < loads.size(); ++k) {
    SCOPED_TRACE(k);
    // Only the first request carries keywords; a retry is sent without them.
    EXPECT_TRUE(loads[k].keywords.empty());
    EXPECT_EQ(loads[k].frame - loads[k - 1].frame, 301u);  // the failure a frame later, then 5 s
  }
  EXPECT_EQ(warnings(), Strings{"バナー読み込み失敗 (最大リトライ到達): No fill"});
  // The count is of retries, not of failures, so it stops at 3 although four loads failed.
  EXPECT_EQ(banner->CurrentRetryCount(), 3);
  EXPECT_FALSE(ads.visible_banner());
}

TEST_F(Banner, ASuccessAfterAFailureResetsTheCount) {
  ads.queue_load(AdKind::Banner, LoadOutcome::fail("Network error"));
  build({.gdpr_off = true});
  // Stops in the frame in which the first failure has been counted, while the retry is still
  // waiting.
  ASSERT_TRUE(run_until([&] { return banner->CurrentRetryCount() == 1; }));
  // Longer than the 5 s wait, which leaves time for the retry to be sent and to succeed.
  run_seconds(6);
  EXPECT_EQ(banner_loads().size(), 2u);
  EXPECT_EQ(banner->CurrentRetryCount(), 0);
  EXPECT_TRUE(ads.visible_banner());
  // A failure with retries left gives no warning.
  EXPECT_TRUE(warnings().empty());
}

TEST_F(Banner, EachFocusGainBuildsANewBannerAndAPendingRetryStaysWithTheViewThatFailed) {
  ads.queue_load(AdKind::Banner, LoadOutcome::fail("Network error"));
  build({.gdpr_off = true});
  ASSERT_TRUE(run_until([&] { return banner->CurrentRetryCount() == 1; }));
  // Two of the five seconds have passed, so the old retry is still to come when focus returns.
  run_seconds(2);

  world->broadcast_focus(false);
  EXPECT_EQ(banner_loads().size(), 1u);
  world->broadcast_focus(true);
  // Checked without a step: the rebuild and its request happen inside the broadcast itself.
  EXPECT_EQ(banner->CurrentRetryCount(), 0);
  ASSERT_EQ(banner_loads().size(), 2u);
  // Keywords mark this as a new view's first request, since a retry would have none.
  EXPECT_EQ(banner_loads()[1].keywords, (Strings{"game", "mobile games", "train"}));

  // The failed view's retry falls due and finds it replaced: the new view is not requested twice.
  run_seconds(10);
  EXPECT_EQ(banner_loads().size(), 2u);

  // A gain needs no loss before it to cause a rebuild.
  world->broadcast_focus(true);
  // Gives the newest view the frame it needs for its load to succeed and make it visible.
  world->step();
  const auto views = ads.banners();
  // The fake still lists destroyed views, so all three are here in the order they were made.
  ASSERT_EQ(views.size(), 3u);
  EXPECT_TRUE(views[0].destroyed);
  EXPECT_TRUE(views[1].destroyed);
  EXPECT_TRUE(views[2].visible());
  EXPECT_EQ(views[2].position, eng::AdPosition::Bottom);
}

TEST_F(Banner, TestModeRequestsTheSampleUnitUnderOneNotice) {
  build({.gdpr_off = true, .ad_test_on = true});
  ASSERT_TRUE(run_until([&] { return banner_loads().size() == 1; }));
  // Two gains add two requests to the first, three in all, but must not add a second notice.
  world->broadcast_focus(true);
  world->broadcast_focus(true);
  for (const auto& load : banner_loads()) EXPECT_EQ(load.unit_id, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(banner_loads().size(), 3u);
  EXPECT_EQ(live_named("testmode_popup"), 1u);
  EXPECT_EQ(world->find("testmode_popup")->parent(), world->find("Canvas"));
}

TEST_F(Banner, TheSettingsTestSwitchTurnsTestAdsOnForEveryComponent) {
  // Set before build while the component's own switch stays off, so the test units can only come
  // from the settings.
  settings.test_ads = true;
  build({.gdpr_off = true});
  ASSERT_TRUE(run_until([&] { return banner_loads().size() == 1; }));
  EXPECT_EQ(banner_loads()[0].unit_id, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(ads.loads(AdKind::Rewarded)[0].unit_id, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(ads.loads(AdKind::Interstitial)[0].unit_id, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_TRUE(logged("********************* リワード広告テストモード"));
  EXPECT_TRUE(logged("********************* インターステーシャル　広告テストモード"));
}

TEST_F(Banner, KeywordsFollowTheDeviceLanguage) {
  struct Case {
    const char* language;
    Strings banner, full_screen;
  };
  // French stands for a language without lists of its own: it gets the English ones.
  const Case cases[] = {
      {"Japanese", {"ゲーム", "モバイルゲーム", "電車"}, {"ゲーム", "モバイルゲーム", "電車"}},
      {"English", {"game", "mobile games", "train"}, {"game", "mobile games", "電車"}},
      {"French", {"game", "mobile games", "train"}, {"game", "mobile games", "電車"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    device.system.set_language(c.language);
    // The fake outlives each build and keeps the requests of earlier languages, so the new ones
    // are counted and read from here.
    const size_t before = ads.loads().size();
    build({.gdpr_off = true});
    // One request each from the banner, rewarded and interstitial components.
    ASSERT_TRUE(run_until([&] { return ads.loads().size() == before + 3; }));
    for (auto it = ads.loads().begin() + static_cast<long>(before); it != ads.loads().end(); ++it)
      EXPECT_EQ(it->keywords, it->kind == AdKind::Banner ? c.banner : c.full_screen);
  }
}

}  // namespace

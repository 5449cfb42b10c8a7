/*
 * Pins the timing and bookkeeping of the scripted ads service, with one test for the delays of the
 * desktop one. A test queues outcomes per ad kind, makes the calls a game would make, and steps
 * the world, since answers arrive on later frames and not inside the call. The fixture writes each
 * callback into one event list stamped with the frame number, so order and timing are compared
 * together. The service's own records of loads, shows, banners and initializations are checked
 * beside that list, as is the event trace.
 */
#include "engine/services/fake_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event_trace.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/desktop_ads.h"

namespace {

using eng::AdKind;
using eng::LoadOutcome;
using eng::ShowOutcome;
using Events = std::vector<std::string>;

// An empty owner for the ad calls; pending answers are tied to its life, which the test with the
// gone owner relies on.
struct AdOwner : eng::Behaviour {};

class FakeAdsTest : public ::testing::Test {
 protected:
  eng::FakeAds ads;  // before the world: it outlives the ads the scene holds
  eng::World world;
  eng::Behaviour& owner = world.create_object("owner").add<AdOwner>();
  Events events;

  // The stamp is the frame current when the callback runs: an ad opened during the second step is
  // noted as "opened@2".
  void note(const std::string& event) { events.push_back(event + "@" + std::to_string(world.frame())); }

  // The handlers capture the fixture and not the ad, so they don't keep the ad alive; the test
  // that releases a loaded ad depends on this.
  void subscribe(eng::FullScreenAd& ad) {
    ad.on_opened = [this] { note("opened"); };
    ad.on_closed = [this] { note("closed"); };
    ad.on_failed_to_show = [this](const eng::AdError& e) { note("failed to show: " + e.message); };
  }

  // Loads one ad of a full-screen kind; the ad, once it is there, is subscribed and kept in `ad`.
  void load(AdKind kind, std::shared_ptr<eng::FullScreenAd>& ad) {
    // The generic parameter lets one callback serve both load calls, whose ad types differ. It
    // holds `ad` by reference, so the caller's variable must live until the answer arrives or is
    // dropped.
    auto done = [this, &ad](auto loaded, std::optional<eng::AdError> error) {
      // Yields "ad", "no ad", or for a failure with code 3 "no ad 3 No fill".
      note(std::string(loaded ? "ad" : "no ad") +
           (error ? " " + std::to_string(error->code) + " " + error->message : ""));
      if (loaded) subscribe(*loaded);
      ad = loaded;
    };
    if (kind == AdKind::Rewarded)
      ads.load_rewarded(owner, "unit", {}, done);
    else
      ads.load_interstitial(owner, "unit", {}, done);
  }
};

TEST_F(FakeAdsTest, RewardedLoadShowRewardCloseArriveInOrderOnLaterFrames) {
  // Queued ahead of the load, but it is the later show that uses it.
  ads.queue_show(AdKind::Rewarded, ShowOutcome::watched({"hearts", 5}, 1.0));
  std::shared_ptr<eng::RewardedAd> ad;
  ads.load_rewarded(owner, "unit-r", {}, [&](std::shared_ptr<eng::RewardedAd> loaded, auto error) {
    note(error ? "error" : "loaded");
    ad = loaded;
    // Subscribing inside the load callback has the handlers in place before the ad can be shown.
    subscribe(*ad);
  });
  EXPECT_TRUE(events.empty()) << "the answer never comes inside the call";

  world.step();
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->can_show());
  ad->show([&](const eng::Reward& r) { note("reward " + r.type + " " + eng::number_text(r.amount)); });
  // The ad is spent as soon as show() is called, before the opened event arrives.
  EXPECT_FALSE(ad->can_show()) << "an ad shows once";
  EXPECT_EQ(events, (Events{"loaded@1"}));

  world.step();
  EXPECT_TRUE(ads.full_screen_open());
  world.run_frames(60);  // one second on screen
  // The second on screen counts from the show call in frame 1, not from the opening in frame 2: 1
  // + 60 = 61. The run goes on to frame 62, so the events are in by then.
  EXPECT_EQ(events, (Events{"loaded@1", "opened@2", "reward hearts 5@61", "closed@61"}));
  EXPECT_FALSE(ads.full_screen_open());
  ASSERT_EQ(ads.shows().size(), 1u);
  EXPECT_EQ(ads.shows()[0].unit_id, "unit-r");
}

TEST_F(FakeAdsTest, LoadOutcomesAreTakenPerAttemptThenTheDefault) {
  for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
    SCOPED_TRACE(static_cast<int>(kind));
    events.clear();
    ads.queue_load(kind, LoadOutcome::fail("No fill", 3));
    // An answer with neither an ad nor an error, noted as a bare "no ad".
    ads.queue_load(kind, LoadOutcome::nothing());
    std::shared_ptr<eng::FullScreenAd> ad;
    // Two outcomes are queued for three attempts, so the third falls back to the default, which
    // loads an ad.
    for (int attempt = 0; attempt < 3; ++attempt) {
      load(kind, ad);
      world.step();
    }
    // With one step per attempt, the answers lie in the last three frames: 1, 2 and 3 for the
    // first kind, then 4, 5 and 6 for the second.
    EXPECT_EQ(events,
              (Events{"no ad 3 No fill@" + std::to_string(world.frame() - 2),
                      "no ad@" + std::to_string(world.frame() - 1), "ad@" + std::to_string(world.frame())}));
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->can_show());
  }
  // The script of one kind leaves the others alone.
  ads.set_default_load(AdKind::Interstitial, LoadOutcome::fail("Network error", 2));
  std::shared_ptr<eng::FullScreenAd> rewarded, interstitial;
  load(AdKind::Rewarded, rewarded);
  load(AdKind::Interstitial, interstitial);
  world.step();
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(interstitial);
  // The interstitial was requested second, so its answer is the last event; both answers come in
  // the same frame.
  EXPECT_EQ(events.back(), "no ad 2 Network error@" + std::to_string(world.frame()));
}

TEST_F(FakeAdsTest, ShowOutcomes) {
  struct Case {
    AdKind kind;
    ShowOutcome outcome;
    // Written without frame stamps, because the frame number keeps growing from case to case; the
    // loop adds the current one.
    Events expected;  // after the show, in the next frame
  };
  const Case cases[] = {
      {AdKind::Rewarded, ShowOutcome::closed_early(), {"opened", "closed"}},
      {AdKind::Rewarded, ShowOutcome::fail("Internal error", 0), {"failed to show: Internal error"}},
      {AdKind::Interstitial, ShowOutcome::watched(), {"opened", "closed"}},
      {AdKind::Interstitial,
       ShowOutcome::fail("App not in foreground", 4),
       {"failed to show: App not in foreground"}},
  };
  for (const Case& c : cases) {
    std::shared_ptr<eng::FullScreenAd> ad;
    load(c.kind, ad);
    world.step();
    ASSERT_TRUE(ad);
    ads.queue_show(c.kind, c.outcome);
    // Drops the note of the load, leaving just what the show causes.
    events.clear();
    // The two kinds have different show calls: a rewarded ad takes a reward callback, an
    // interstitial takes nothing. The closed_early case would gain a "reward" event if that
    // callback ran.
    if (auto rewarded = std::dynamic_pointer_cast<eng::RewardedAd>(ad))
      rewarded->show([this](const eng::Reward&) { note("reward"); });
    else
      std::dynamic_pointer_cast<eng::InterstitialAd>(ad)->show();
    // These outcomes give no time on screen, so opening and closing fall within one step.
    world.step();
    Events expected;
    for (const auto& e : c.expected) expected.push_back(e + "@" + std::to_string(world.frame()));
    EXPECT_EQ(events, expected);
  }

  // A second show of the same ad fails to show.
  std::shared_ptr<eng::FullScreenAd> ad;
  load(AdKind::Interstitial, ad);
  world.step();
  auto interstitial = std::dynamic_pointer_cast<eng::InterstitialAd>(ad);
  // Both shows are made before the next step. The refusal of the second is also delivered as an
  // event, after the first has opened and closed.
  interstitial->show();
  interstitial->show();
  events.clear();
  world.step();
  const std::string at = "@" + std::to_string(world.frame());
  EXPECT_EQ(events,
            (Events{"opened" + at, "closed" + at, "failed to show: The ad has already been shown." + at}));
}

TEST_F(FakeAdsTest, BannerFailsWithTheMessageThenLoadsShowsHidesAndIsDestroyed) {
  // Set before the view is created, because the full-width size is asked for in that call and ends
  // up in the visible banner's record as 412 by 64.
  ads.set_banner_size({412, 64});
  auto banner =
      ads.create_banner_view(owner, "unit-b", ads.full_width_adaptive_banner_size(), eng::AdPosition::Bottom);
  banner->on_loaded = [this] { note("loaded"); };
  banner->on_load_failed = [this](const eng::AdError& e) { note("failed: " + e.message); };
  ads.queue_load(AdKind::Banner, LoadOutcome::fail("Network error", 2));

  banner->load({});
  world.step();
  EXPECT_EQ(events, (Events{"failed: Network error@1"}));
  EXPECT_FALSE(ads.visible_banner());

  // A failed load doesn't use up the view: the same one can load again, this time with the default
  // outcome.
  banner->load({});
  world.step();
  EXPECT_EQ(events.back(), "loaded@2");
  auto visible = ads.visible_banner();
  ASSERT_TRUE(visible);
  EXPECT_EQ(visible->unit_id, "unit-b");
  EXPECT_EQ(visible->size, (eng::AdSize{412, 64}));
  EXPECT_EQ(visible->position, eng::AdPosition::Bottom);

  // Hiding and showing act at once, with no step in between.
  banner->hide();
  EXPECT_FALSE(ads.visible_banner());
  banner->show();
  EXPECT_TRUE(ads.visible_banner());

  // A load pending when the view is destroyed never answers; later loads do nothing.
  banner->load({});
  banner->destroy();
  banner->destroy();
  banner->load({});
  world.run_frames(3);
  // Still the failure and the one success: neither the pending load nor the one after destroy()
  // added an event.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(ads.visible_banner());
  // The failed, the successful and the pending load are recorded; the call made after destroy() is
  // not.
  EXPECT_EQ(ads.loads(AdKind::Banner).size(), 3u);
  // The record outlives the view's destruction and carries the flag.
  EXPECT_TRUE(ads.banners().at(0).destroyed);
}

TEST_F(FakeAdsTest, RecordsRequestsWithUnitsKeywordsFramesAndTheMainThreadSetting) {
  int ready = 0;
  ads.initialize(owner, [&] { ++ready; });
  world.step();
  ads.set_events_on_main_thread(true);
  ads.initialize(owner, [&] { ++ready; });
  // The second call has not been answered yet; that takes the next step.
  EXPECT_EQ(ready, 1);
  world.step();
  EXPECT_EQ(ready, 2);
  ASSERT_EQ(ads.initializations().size(), 2u);
  // Each record keeps the setting as it stood when initialize was called, so switching it on later
  // leaves the first record unchanged.
  EXPECT_FALSE(ads.initializations()[0].events_on_main_thread);
  EXPECT_TRUE(ads.initializations()[1].events_on_main_thread);
  EXPECT_EQ(ads.initializations()[1].frame, 1u);

  auto banner =
      ads.create_banner_view(owner, "unit-b", ads.full_width_adaptive_banner_size(), eng::AdPosition::Bottom);
  banner->load(eng::AdRequest{}.add_keyword("ゲーム").add_keyword("モバイルゲーム").add_keyword("電車"));
  ads.load_rewarded(owner, "unit-r", eng::AdRequest{}.add_keyword("game").add_keyword("電車"),
                    [](auto, auto) {});
  ads.load_interstitial(owner, "unit-i", {}, [](auto, auto) {});

  // Requests are recorded at the call itself, so no step is needed. The unfiltered list follows
  // call order across kinds, which makes the banner entry 0.
  ASSERT_EQ(ads.loads().size(), 3u);
  const auto& b = ads.loads()[0];
  EXPECT_EQ(b.kind, AdKind::Banner);
  EXPECT_EQ(b.unit_id, "unit-b");
  EXPECT_EQ(b.keywords, (std::vector<std::string>{"ゲーム", "モバイルゲーム", "電車"}));
  EXPECT_EQ(b.frame, 2u);
  EXPECT_EQ(ads.loads(AdKind::Rewarded).at(0).keywords, (std::vector<std::string>{"game", "電車"}));
  EXPECT_EQ(ads.loads(AdKind::Interstitial).at(0).unit_id, "unit-i");
  EXPECT_TRUE(ads.loads(AdKind::Interstitial).at(0).keywords.empty());
}

TEST_F(FakeAdsTest, NothingArrivesForAGoneOwnerOrAReleasedAd) {
  // A separate owner, so that destroying it leaves the fixture's own owner usable for the rest of
  // the test.
  eng::Behaviour& leaving = world.create_object("leaving").add<AdOwner>();
  bool called = false;
  ads.load_rewarded(leaving, "unit", {}, [&](auto, auto) { called = true; });
  ads.initialize(leaving, [&] { called = true; });
  // Destroyed before any step, while both answers are still pending.
  world.destroy(&leaving.object());

  // A loaded ad released by its holder before its events come.
  std::shared_ptr<eng::FullScreenAd> ad;
  load(AdKind::Interstitial, ad);
  world.step();
  std::dynamic_pointer_cast<eng::InterstitialAd>(ad)->show();
  // Drops the test's hold on the ad after show() but before the step that would open it.
  ad.reset();
  events.clear();
  world.run_frames(3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads.full_screen_open());

  // A scene change drops what was pending.
  ads.load_interstitial(owner, "unit", {}, [&](auto, auto) { called = true; });
  // Cleared before the step that would have answered the load.
  world.clear_scene();
  world.run_frames(3);
  EXPECT_FALSE(called);
}

// Uses the desktop service with its own world, because the fixture is built around the scripted
// one. The service is declared first here too, so it outlives the world.
TEST(DesktopAds, BannerAndRewardedSucceedAfterTheirDelays) {
  eng::DesktopAds ads;
  eng::World world;
  eng::Behaviour& owner = world.create_object("owner").add<AdOwner>();
  auto banner =
      ads.create_banner_view(owner, "unit-b", ads.full_width_adaptive_banner_size(), eng::AdPosition::Bottom);
  banner->load({});
  std::shared_ptr<eng::RewardedAd> ad;
  ads.load_rewarded(owner, "unit-r", {}, [&](auto loaded, auto) { ad = loaded; });

  // At 60 frames a second the load answers on frame 60, so frame 59 is the last one without a
  // banner or an ad.
  world.run_frames(59);
  EXPECT_FALSE(ads.visible_banner());
  EXPECT_FALSE(ad);
  world.step();  // one second
  EXPECT_TRUE(ads.visible_banner());
  ASSERT_TRUE(ad);

  bool rewarded = false;
  ad->show([&](const eng::Reward&) { rewarded = true; });
  const int break_frames = static_cast<int>(eng::DesktopAds::kOnScreenSeconds * 60);
  // One frame short of the full break the ad is still open and unpaid. The two further frames
  // below reach one frame past the end, which leaves room for rounding.
  world.run_frames(break_frames - 1);
  EXPECT_TRUE(ads.full_screen_open());
  EXPECT_FALSE(rewarded);
  world.run_frames(2);
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(ads.full_screen_open());
}

TEST_F(FakeAdsTest, TraceCarriesUnitsKeywordsSizesAndRewards) {
  eng::EventTrace trace(world.clock());
  // The world holds a plain pointer to a local trace. It is set back to null before the test ends,
  // because the fixture's world outlives the trace.
  world.services().trace = &trace;
  ads.queue_show(AdKind::Rewarded, ShowOutcome::watched({"hearts", 5}));
  auto banner = ads.create_banner_view(owner, "unit-b", {320, 50}, eng::AdPosition::Bottom);
  banner->load(eng::AdRequest{}.add_keyword("game").add_keyword("電車"));
  std::shared_ptr<eng::RewardedAd> ad;
  ads.load_rewarded(owner, "unit-r", {}, [&](auto loaded, auto) { ad = loaded; });
  world.step();
  ad->show([](const eng::Reward&) {});
  world.step();
  // The second call must leave no trace entry; the list below has a single "rewarded.destroy".
  ad->destroy();
  ad->destroy();  // once only
  banner->destroy();
  world.services().trace = nullptr;

  std::vector<std::string> names;
  for (const auto& e : trace.events()) names.push_back(e.name);
  // Answers keep the order of their requests: the banner was loaded first, so "banner.loaded"
  // precedes "rewarded.loaded" in the same step.
  EXPECT_EQ(names, (std::vector<std::string>{"banner.create", "banner.load", "rewarded.load", "banner.loaded",
                                             "rewarded.loaded", "rewarded.show", "rewarded.opened",
                                             "rewarded.reward", "rewarded.closed", "rewarded.destroy",
                                             "banner.destroy"}));
  // Details are read by position: unit, width, height, edge. std::get throws when the stored type
  // differs, so these lines also pin the types: whole numbers for the sizes, a double for the
  // reward amount further down.
  const auto& create = trace.events()[0].details;
  ASSERT_EQ(create.size(), 4u);
  EXPECT_EQ(std::get<std::string>(create[0].value), "unit-b");
  EXPECT_EQ(std::get<int64_t>(create[1].value), 320);
  EXPECT_EQ(std::get<int64_t>(create[2].value), 50);
  EXPECT_EQ(std::get<std::string>(create[3].value), "bottom");
  EXPECT_EQ(std::get<std::vector<std::string>>(trace.events()[1].details[1].value),
            (std::vector<std::string>{"game", "電車"}));
  // Index 7 is "rewarded.reward" in the list of names above, so adding or removing an earlier
  // event shifts it.
  const auto& reward = trace.events()[7].details;
  ASSERT_EQ(reward.size(), 3u);
  EXPECT_EQ(std::get<std::string>(reward[1].value), "hearts");
  EXPECT_DOUBLE_EQ(std::get<double>(reward[2].value), 5);
}

}  // namespace

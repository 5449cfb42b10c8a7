#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/services/ads_service.h"

namespace eng {

class World;

enum class AdKind { Banner, Rewarded, Interstitial };

// How one load attempt ends.
struct LoadOutcome {
  bool fills = true;             // an ad comes back; error is then ignored
  std::optional<AdError> error;  // without fill: the error reported (a banner reports an empty one if none)
  double delay_seconds = 0;      // network time before the answer

  static LoadOutcome fill(double delay_seconds = 0) { return {true, std::nullopt, delay_seconds}; }
  static LoadOutcome fail(std::string message, int code = 0, double delay_seconds = 0) {
    return {false, AdError{code, std::move(message)}, delay_seconds};
  }
  // No ad and no error object either.
  static LoadOutcome nothing(double delay_seconds = 0) { return {false, std::nullopt, delay_seconds}; }
};

// How showing one full-screen ad ends.
struct ShowOutcome {
  std::optional<AdError> error;  // fails to show with this error: no opened, no reward, no closed
  bool earns_reward = true;      // rewarded ads only
  Reward reward{"reward", 1};
  double seconds_on_screen = 0;  // from opened to the reward and closed

  static ShowOutcome watched(Reward reward = {"reward", 1}, double seconds_on_screen = 0) {
    return {std::nullopt, true, std::move(reward), seconds_on_screen};
  }
  // Closed before the reward was earned.
  static ShowOutcome closed_early(double seconds_on_screen = 0) {
    return {std::nullopt, false, {"reward", 1}, seconds_on_screen};
  }
  static ShowOutcome fail(std::string message, int code = 0) {
    return {AdError{code, std::move(message)}, false, {"reward", 1}, 0};
  }
};

// A scriptable ads service for tests and the headless runner. By default every load fills and every rewarded
// ad is watched through, each answer arriving in the next frame. A test queues outcomes for the next attempts
// of a kind (used in order, then the kind's default) and reads back every call it made.
//
// With a trace in the world's services, every call and every event delivered is reported as kind "ad":
//   "initialize" {events_on_main_thread}, "initialized";
//   "banner.create" {unit, width, height, position}, "banner.load" {unit, keywords, child_directed,
//   non_personalised, content_rating}, "banner.loaded" {unit},
//   "banner.failed" {unit, code, error}, "banner.show", "banner.hide", "banner.destroy" {unit};
//   for KIND "rewarded" and "interstitial": "KIND.load" {unit, keywords, child_directed, non_personalised,
//   content_rating}, "KIND.loaded" {unit},
//   "KIND.failed" {unit[, code, error]}, "KIND.show", "KIND.opened", "KIND.closed", "KIND.destroy" {unit},
//   "KIND.show_failed" {unit, code, error}, "KIND.close_early" {unit} (the player closes it before its end);
//   and "rewarded.reward" {unit, type, amount}.
// Events are reported when they reach the game (an event dropped with its owner is not reported).
class FakeAds : public AdsService {
 public:
  struct LoadRecord {
    AdKind kind;
    std::string unit_id;
    std::vector<std::string> keywords;
    uint64_t frame;
    AdRequest request;  // the whole request, its treatment of the player included
  };
  struct InitializeRecord {
    uint64_t frame;
    bool events_on_main_thread;  // the setting when initialize was called
  };
  struct BannerRecord {
    std::string unit_id;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;  // destroy() called or the view released
    bool visible() const { return loaded && !hidden && !destroyed; }
  };
  struct ShowRecord {
    AdKind kind;
    std::string unit_id;
    uint64_t frame;
  };

  FakeAds();
  ~FakeAds() override;

  // --- Script ---
  void queue_load(AdKind kind, LoadOutcome outcome);
  void set_default_load(AdKind kind, LoadOutcome outcome);
  void queue_show(AdKind kind, ShowOutcome outcome);  // rewarded and interstitial
  void set_default_show(AdKind kind, ShowOutcome outcome);
  void set_initialize_delay(double seconds) { initialize_delay_ = seconds; }
  void set_banner_size(AdSize size) { banner_size_ = size; }

  // --- Records ---
  const std::vector<LoadRecord>& loads() const { return loads_; }
  std::vector<LoadRecord> loads(AdKind kind) const;
  const std::vector<InitializeRecord>& initializations() const { return initializations_; }
  bool events_on_main_thread() const { return events_on_main_thread_; }
  // Every banner view made, in order, as it stands now.
  std::vector<BannerRecord> banners() const;
  const std::vector<ShowRecord>& shows() const { return shows_; }

  // --- On screen now (the desktop screen draws from these) ---
  struct OpenAd {
    AdKind kind;
    double seconds_left;  // until the ad ends by itself (and a rewarded ad grants its reward)
  };
  // The most recently made banner that is visible, if any.
  std::optional<BannerRecord> visible_banner() const;
  // A full-screen ad between opened and closed.
  bool full_screen_open() const override;
  std::optional<OpenAd> open_ad() const;
  // The player closes the full-screen ad on screen before its end: closed arrives in a later frame, and the
  // reward of a rewarded ad never does. False when no ad is open.
  bool close_early();

  // --- AdsService ---
  void set_events_on_main_thread(bool on) override { events_on_main_thread_ = on; }
  void initialize(Behaviour& owner, std::function<void()> done) override;
  AdSize full_width_adaptive_banner_size() const override { return banner_size_; }
  std::shared_ptr<BannerView> create_banner_view(Behaviour& owner, const std::string& unit_id, AdSize size,
                                                 AdPosition position) override;
  void load_rewarded(Behaviour& owner, const std::string& unit_id, const AdRequest& request,
                     RewardedLoaded done) override;
  void load_interstitial(Behaviour& owner, const std::string& unit_id, const AdRequest& request,
                         InterstitialLoaded done) override;

 private:
  class Banner;
  class Rewarded;
  class Interstitial;
  struct FullScreenState;

  LoadOutcome take_load(AdKind kind);
  ShowOutcome take_show(AdKind kind);
  void load_banner(Banner& banner, const AdRequest& request);
  void show_full_screen(const std::shared_ptr<FullScreenState>& state, std::weak_ptr<FullScreenAd> ad,
                        std::function<void(const Reward&)> on_earned);
  void destroy_full_screen(FullScreenState& state);
  std::shared_ptr<FullScreenState> new_full_screen(World& world, ObjectId owner, AdKind kind,
                                                   const std::string& unit_id);

  static size_t index(AdKind kind) { return static_cast<size_t>(kind); }

  std::array<std::deque<LoadOutcome>, 3> queued_loads_;
  std::array<LoadOutcome, 3> default_loads_;
  std::array<std::deque<ShowOutcome>, 3> queued_shows_;
  std::array<ShowOutcome, 3> default_shows_;
  double initialize_delay_ = 0;
  AdSize banner_size_{320, 50};
  bool events_on_main_thread_ = false;

  std::vector<LoadRecord> loads_;
  std::vector<InitializeRecord> initializations_;
  std::vector<std::shared_ptr<BannerRecord>> banners_;  // shared with the views, which mark them on release
  std::vector<ShowRecord> shows_;
  std::vector<std::shared_ptr<FullScreenState>> full_screens_;  // loaded ads not yet destroyed
};

}  // namespace eng

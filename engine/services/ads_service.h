#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ad_types.h"
#include "engine/services/banner_view.h"
#include "engine/services/full_screen_ad.h"

namespace eng {

class Behaviour;

// The ads service: banners, rewarded and interstitial ads.
//
// Every callback runs on the engine's main thread, in a later frame than the call that caused it (never
// inside the call), between the timed calls and the tweens. Each call names the behaviour it is made for;
// once that behaviour's object is gone (destroyed or its scene replaced), the callbacks made for it are
// dropped.
class AdsService {
 public:
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
  using InterstitialLoaded =
      std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

  virtual ~AdsService() = default;

  // Asks the service to raise its events on the main thread. Our services always do; the setting is kept for
  // a platform service that has the choice, and recorded so that the order of calls can be checked.
  virtual void set_events_on_main_thread(bool on) = 0;
  // Starts the service; done runs once it is ready. May be called again (done runs again).
  virtual void initialize(Behaviour& owner, std::function<void()> done) = 0;

  // The anchored adaptive banner size for the current orientation at the screen's full width.
  virtual AdSize full_width_adaptive_banner_size() const = 0;
  virtual std::shared_ptr<BannerView> create_banner_view(Behaviour& owner, const std::string& unit_id,
                                                         AdSize size, AdPosition position) = 0;

  // Loads a full-screen ad. done gets the ad, or no ad and (usually) an error.
  virtual void load_rewarded(Behaviour& owner, const std::string& unit_id, const AdRequest& request,
                             RewardedLoaded done) = 0;
  virtual void load_interstitial(Behaviour& owner, const std::string& unit_id, const AdRequest& request,
                                 InterstitialLoaded done) = 0;

  // True while a full-screen ad covers the game (from its opened event to its closed one): what runs on the
  // game's own clock behind it, such as a paid period, may wait for it.
  virtual bool full_screen_open() const { return false; }
};

}  // namespace eng

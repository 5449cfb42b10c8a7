#pragma once

#include <functional>

#include "engine/services/ad_types.h"

namespace eng {

// A banner on the screen, made by AdsService::create_banner_view. Its events run on the main thread in a
// later frame, and only while the view is held and not destroyed: releasing the last reference destroys it.
class BannerView {
 public:
  virtual ~BannerView() = default;

  // Events, set by the owner after creating the view.
  std::function<void()> on_loaded;
  std::function<void(const AdError&)> on_load_failed;

  // Fetches an ad into the view; it shows once loaded unless hidden. Does nothing once destroyed.
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Takes the banner off the screen for good; its pending events are dropped. Safe to call again.
  virtual void destroy() = 0;
};

}  // namespace eng

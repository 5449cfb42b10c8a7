/*
 * Fills the FakeAds script with fixed defaults, so a load or show with no outcome queued for its
 * kind uses the header's delays.
 */
#include "engine/services/desktop_ads.h"

namespace eng {

DesktopAds::DesktopAds() {
  set_initialize_delay(kInitializeSeconds);
  for (AdKind kind : {AdKind::Banner, AdKind::Rewarded, AdKind::Interstitial})
    set_default_load(kind, LoadOutcome::fill(kLoadSeconds));
  set_default_show(AdKind::Rewarded, ShowOutcome::watched({"reward", 1}, kOnScreenSeconds));
  set_default_show(AdKind::Interstitial, ShowOutcome::watched({"reward", 1}, kOnScreenSeconds));
}

}  // namespace eng

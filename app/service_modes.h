#pragma once

#include "app/options.h"

namespace eng {
class FakeAds;
class FakeConsent;
}  // namespace eng

namespace app {

// Sets the headless run's scripted services to answer as --ads and --consent ask. Answers still come a frame
// after each call, so a run stays the same frame for frame.
void script_ads(eng::FakeAds& ads, AdsMode mode);
void script_consent(eng::FakeConsent& consent, ConsentMode mode);

}  // namespace app

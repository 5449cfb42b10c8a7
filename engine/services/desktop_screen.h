#pragma once

#include "engine/core/object_id.h"
#include "engine/core/world_system.h"
#include "engine/services/service_callbacks.h"

namespace eng {

class FakeAds;
class FakeConsent;
class Object;
class World;
struct Prefab;

// What the desktop services look like: templates from the content, each with a UI canvas at its root.
struct DesktopLooks {
  // The house banner, drawn across the bottom strip while a banner is visible.
  const Prefab* house_banner = nullptr;
  // The break card, shown while a full-screen ad is open: a text child "Countdown" shows the seconds left, a
  // child "CloseBtn" with a tap target ends the ad early, and a child "Reward" shows only for rewarded ads.
  const Prefab* break_card_ja = nullptr;
  const Prefab* break_card_en = nullptr;
  // The consent form, shown while one waits for the player: children "YesBtn" (personalised ads) and "NoBtn".
  const Prefab* consent_form_ja = nullptr;
  const Prefab* consent_form_en = nullptr;
};

// Draws the desktop ads and consent services into the world, in the device's language, so that what they do
// can be seen: the house banner while a banner is visible, the break card while a full-screen ad is open, the
// consent form while one waits for an answer. Taps on the card and the form go back to the services.
class DesktopScreen final : public WorldSystem {
 public:
  // Right after the services' callbacks, so that what they changed this frame shows this frame.
  static constexpr int kStage = ServiceCallbacks::kStage + 1;

  explicit DesktopScreen(World& world) : world_(world) {}

  // Either service may be null (nothing of it is drawn), as may any template.
  void attach(FakeAds* ads, FakeConsent* consent, const DesktopLooks& looks);

  int stage() const override { return kStage; }
  void advance(float dt) override;
  void clear() override;

  // What is drawn now, null when nothing.
  Object* banner() const;
  Object* card() const;
  Object* form() const;

 private:
  Object* show(const Prefab* prefab);
  void sync_banner();
  void sync_card();
  void sync_form();

  World& world_;
  FakeAds* ads_ = nullptr;
  FakeConsent* consent_ = nullptr;
  DesktopLooks looks_;
  ObjectId banner_;
  ObjectId card_;
  ObjectId form_;
};

}  // namespace eng

/*
 * Each pass compares what the attached ads and consent services report as on screen with what is
 * drawn in the world, and creates or destroys objects until the two agree. The services own the
 * state; just the ids of the drawn objects are kept here and looked up again on every pass. Taps
 * on the card and the form call straight into the services, and a later pass removes the object
 * once its service stops reporting it.
 */
#include "engine/services/desktop_screen.h"

#include <cmath>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "engine/system/system_info.h"

namespace eng {

void DesktopScreen::attach(FakeAds* ads, FakeConsent* consent, const DesktopLooks& looks) {
  ads_ = ads;
  consent_ = consent;
  looks_ = looks;
}

void DesktopScreen::advance(float /*dt*/) {
  sync_banner();
  sync_card();
  sync_form();
}

// The scene's objects are gone with it; whatever is still on the services' screen is drawn anew next frame.
void DesktopScreen::clear() {
  banner_ = card_ = form_ = ObjectId{};
}

Object* DesktopScreen::banner() const {
  return world_.get(banner_);
}
Object* DesktopScreen::card() const {
  return world_.get(card_);
}
Object* DesktopScreen::form() const {
  return world_.get(form_);
}

Object* DesktopScreen::show(const Prefab* prefab) {
  return prefab ? &world_.instantiate_under(*prefab, nullptr, true) : nullptr;
}

void DesktopScreen::sync_banner() {
  const bool wanted = ads_ && ads_->visible_banner().has_value();
  Object* drawn = banner();
  if (!wanted) {
    if (drawn) world_.destroy(drawn);
    banner_ = {};
    return;
  }
  if (!drawn) {
    drawn = show(looks_.house_banner);
    // Without a template no id is stored, so the next pass tries again.
    if (!drawn) return;
    banner_ = drawn->id();
  }
  // Across the whole width of the view, resting on its bottom edge, laid out every frame so that it follows
  // a resized window.
  const Input& input = world_.input();
  const float view_height = input.view_height();
  const float view_width = input.view_width();
  const Image* art = drawn->sprite() ? drawn->sprite()->image : nullptr;
  // The art is stretched sideways only: 320 wide in a view of 1280 gives a scale of 4, while the
  // height stays as drawn. Missing art, or art without width, falls back to the view's width and
  // so a scale of 1, which also avoids a division by zero.
  const float width = art && art->width > 0 ? art->width : view_width;
  const float height = art ? art->height : 0;
  drawn->set_local_scale({view_width / width, 1, 1});
  // Half the height lifts the centre off the bottom edge: a view 720 high and art 100 high give
  // -360 + 50 = -310.
  drawn->set_local_position({0, -view_height / 2 + height / 2, drawn->local_position().z});
}

void DesktopScreen::sync_card() {
  const std::optional<FakeAds::OpenAd> open = ads_ ? ads_->open_ad() : std::nullopt;
  Object* drawn = card();
  if (!open) {
    if (drawn) world_.destroy(drawn);
    card_ = {};
    return;
  }
  if (!drawn) {
    const SystemInfo* system = world_.services().system;
    const bool japanese = system && system->language() == "Japanese";
    drawn = show(japanese ? looks_.break_card_ja : looks_.break_card_en);
    if (!drawn) return;
    card_ = drawn->id();
    if (Object* close = drawn->find_child("CloseBtn"); close && close->tap_target()) {
      // The tap handler holds the service pointer itself, so the service must outlive the card.
      FakeAds* ads = ads_;
      close->tap_target()->bind([ads] { ads->close_early(); });
    }
    if (Object* reward = drawn->find_child("Reward")) reward->set_shown(open->kind == AdKind::Rewarded);
  }
  // Rounded up, so 2.5 seconds left reads "3" and "0" appears at the very end. The small
  // subtraction keeps a rounding error such as 5.0000001 from reading "6".
  if (Object* countdown = drawn->find_child("Countdown"); countdown && countdown->text())
    countdown->text()->text = std::to_string(static_cast<int>(std::ceil(open->seconds_left - 1e-6)));
}

void DesktopScreen::sync_form() {
  const bool wanted = consent_ && consent_->form_on_screen();
  Object* drawn = form();
  if (!wanted) {
    if (drawn) world_.destroy(drawn);
    form_ = {};
    return;
  }
  // Nothing on the form changes while it is up, so it is set up once, when it is made.
  if (drawn) return;
  const SystemInfo* system = world_.services().system;
  const bool japanese = system && system->language() == "Japanese";
  drawn = show(japanese ? looks_.consent_form_ja : looks_.consent_form_en);
  if (!drawn) return;
  form_ = drawn->id();
  FakeConsent* consent = consent_;
  for (const auto& choice : {std::pair{"YesBtn", true}, std::pair{"NoBtn", false}})
    if (Object* button = drawn->find_child(choice.first); button && button->tap_target())
      button->tap_target()->bind(
          [consent, personalised = choice.second] { consent->answer_form(personalised); });
}

}  // namespace eng

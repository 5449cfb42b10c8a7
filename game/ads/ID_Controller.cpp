/*
 * Fills the link fields in Awake under two rules: the three store links are overwritten from the
 * settings, while the four web links are touched only where they are empty.
 */
#include "game/ads/ID_Controller.h"

#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ads_partners.h"

ID_Controller* find_link_settings(eng::World& world) {
  return find_partner(world, kLinkSettings);
}

void ID_Controller::Awake() {
  const eng::Settings& settings = app_settings(world());
  Premium_link = settings.link("Premium_link");
  android_Rev_link = settings.link("android_Rev_link");
  QUILBO_link = settings.link("QUILBO_link");
  // Pairs each field with its name in the settings. An empty PP_j_link takes the "PP_j_link"
  // entry; one the scene has filled stays.
  for (auto [field, name] : {std::pair{&QVB_and_Rev, "QVB_and_Rev"}, std::pair{&PP_j_link, "PP_j_link"},
                             std::pair{&PP_e_link, "PP_e_link"}, std::pair{&Inquiry_link, "Inquiry_link"}})
    if (field->empty()) *field = settings.link(name);
}

// The store links are not registered, as Awake would replace a scene value anyway.
REGISTER_BEHAVIOUR(ID_Controller) {
  c.field("QVB_and_Rev", &ID_Controller::QVB_and_Rev)
      .field("PP_j_link", &ID_Controller::PP_j_link)
      .field("PP_e_link", &ID_Controller::PP_e_link)
      .field("Inquiry_link", &ID_Controller::Inquiry_link)
      .require_link("QVB_and_Rev")
      .require_link("PP_j_link")
      .require_link("PP_e_link")
      .require_link("Inquiry_link");
}

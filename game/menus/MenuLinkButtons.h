#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class ID_Controller;

// The link buttons of a support menu: each opens its link through the parental gate and, once the gate is
// solved, closes the menu (the object tagged "Set_menu"). The ride's menu (SET_menu_btn) adds the paid
// edition; the title's (SET_menu_btn_Title) has the rest.
class MenuLinkButtons : public eng::Behaviour {
 public:
  std::string QUILBO_link, PP_j_link, PP_e_link, Inquiry_link;

  void Awake() override;
  void OnUserClick_QUILBO();
  void OnUserClickPrivacyPolicy();
  void OnUserClick_Inquiry();
  void OnUserClick_close();
  void popup_open_se();
  void popup_close_se();

 protected:
  // Opens the link behind the gate; once solved the menu closes, after the open sound when `with_sound`.
  void open_and_close(const std::string& link, bool with_sound);

  eng::WeakBehaviour<ID_Controller> ID_script;
  Audio_Controller* SE_script = nullptr;
};

// Registers the shared handlers of a menu's link buttons.
template <class C>
void register_menu_link_buttons(C& c) {
  c.method("OnUserClick_QUILBO", &MenuLinkButtons::OnUserClick_QUILBO)
      .method("OnUserClickPrivacyPolicy", &MenuLinkButtons::OnUserClickPrivacyPolicy)
      .method("OnUserClick_Inquiry", &MenuLinkButtons::OnUserClick_Inquiry)
      .method("OnUserClick_close", &MenuLinkButtons::OnUserClick_close)
      .method("popup_open_se", &MenuLinkButtons::popup_open_se)
      .method("popup_close_se", &MenuLinkButtons::popup_close_se);
}

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;

// A settings button: at a tap it swells (to its pop size, then back to 0.48), plays its sound and opens a
// new menu panel under its canvas. The ride's button (SET_menu) and the title's (SET_menu_Title) differ only
// in how far they swell.
class SettingsMenuButton : public eng::Behaviour {
 public:
  const eng::Prefab* panelMenu = nullptr;
  eng::WeakRef canvas_PopUp;

  void Awake() override;
  void ShowMenu();
  void popup_open_se();

 protected:
  explicit SettingsMenuButton(float pop_scale) : pop_scale_(pop_scale) {}

 private:
  Audio_Controller* SE_script = nullptr;
  float pop_scale_;
};

// Registers the shared fields and handlers of a settings button class.
template <class C>
void register_settings_button(C& c) {
  c.field("panelMenu", &SettingsMenuButton::panelMenu)
      .field("canvas_PopUp", &SettingsMenuButton::canvas_PopUp)
      .require_object("panelMenu")
      .require_object("canvas_PopUp")
      .method("ShowMenu", &SettingsMenuButton::ShowMenu)
      .method("popup_open_se", &SettingsMenuButton::popup_open_se);
}

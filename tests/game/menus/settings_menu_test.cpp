// The support menus: captions by language with the developer's name from the settings, the consent entry
// only where consent applies, stacking panels, each link behind the parental gate, and the notice for a
// link the device cannot open.
#include "tests/game/menus/menus_fixture.h"

#include "game/ads/ads_partners.h"

namespace {

// Opens the support menus from a settings button and checks their captions, consent entry, panels,
// links and notice. The templates are small copies with the nodes and fields the menu scripts use;
// the button under the canvas creates a panel from one of them. A link button then opens the
// parental gate, and only a passed gate requests the link and closes the menu. When the device
// reports that it could not open the link, a notice appears. Requested links and sounds are read
// from the fake device and the world.
class SettingsMenu : public MenusFixture {
 protected:
  // The ride's menu: labels under the root, the link buttons on the root, the consent entry and its label.
  const eng::Prefab* ride_menu() {
    Builder menu("Menu");
    menu.tag("Set_menu");
    // The label order matters: the entries are handed to menuScript by index below, so a name
    // added in the middle shifts those after it.
    std::vector<std::pair<const char*, V>> labels;
    for (const char* name :
         {"titleText", "ppText", "quilboText", "inquiryText", "reviewText", "PaiinfoText"}) {
      labels.push_back({name, V{eng::NodeRef{menu.node(name, 0)}}});
      menu.text();
    }
    // The label is a child of the button, so hiding the button takes the label out of lookups as
    // well.
    const int gdpr = menu.node("GdprBtn", 0);
    const int gdpr_label = menu.node("gdprText", gdpr);
    menu.text();
    // Each node is named after the method it calls, which lets the tests tap a button by method
    // name.
    for (const char* method : {"OnUserClick_Premium", "OnUserClick_QUILBO", "OnUserClickPrivacyPolicy",
                               "OnUserClick_Inquiry", "OnUserClick_close"}) {
      const int b = menu.node(method, 0);
      menu.tap("SET_menu_btn", method);
      // The buttons have no script of their own. Their taps go to node 0, the menu's root, where
      // SET_menu_btn is added below.
      menu.prefab().nodes[static_cast<size_t>(b)].tap->target = eng::NodeRef{0};
    }
    // Moves back to the root first; otherwise the scripts would land on the last button added.
    menu.at(0).behaviour("SET_menu_btn");
    menu.behaviour("menuScript", {labels[0],
                                  labels[1],
                                  labels[2],
                                  labels[3],
                                  labels[4],
                                  labels[5],
                                  {"gdprText", V{eng::NodeRef{gdpr_label}}},
                                  {"GDPR_Text", V{eng::NodeRef{gdpr_label}}},
                                  {"GDPR_btn", V{eng::NodeRef{gdpr}}}});
    return keep(std::move(menu));
  }

  const eng::Prefab* title_menu() {
    Builder menu("TitleMenu");
    menu.tag("Set_menu");
    std::vector<std::pair<const char*, V>> labels;
    for (const char* name : {"titleText", "ppText", "quilboText", "inquiryText"}) {
      labels.push_back({name, V{eng::NodeRef{menu.node(name, 0)}}});
      menu.text();
    }
    // This menu has four labels and no link buttons or consent entry, so it serves only the
    // caption checks.
    menu.at(0).behaviour("menuScript_Title", {labels[0], labels[1], labels[2], labels[3]});
    return keep(std::move(menu));
  }

  void build_ride(const std::string& language, bool consent_applies = false) {
    const eng::Prefab* menu = ride_menu();
    // Node 1 is the canvas: it is the parent of the settings button and also the place given to
    // SET_menu for its panels.
    build(language, [&](Builder& scene) {
      scene.node("SettingsBtn", 1);
      scene.tap("SET_menu", "ShowMenu")
          .behaviour("SET_menu", {{"panelMenu", V{menu}}, {"canvas_PopUp", V{eng::NodeRef{1}}}});
    });
    // The consent component exists only once the scene is built, and the flag has to be set before
    // a tap opens the menu that depends on it.
    find_consent_flow(*world)->SetEu_kennai(consent_applies);
  }
};

TEST_F(SettingsMenu, CaptionsByLanguageWithTheDevelopersName) {
  struct Case {
    const char* language;
    bool ride;
    Strings captions;
  };
  const Case cases[] = {
      {"Japanese",
       true,
       {"サポート", "プライバシーポリシー", "Makerのアプリ紹介", "お問い合わせ", "レビュー",
        "広告無し有料版のご案内", "EU向けGDPR設定"}},
      {"English",
       true,
       {"Support", "Privacy Policy", "Introducing Maker's apps", "Inquiry", "Review", "Premium Version",
        "GDPR settings for EU"}},
      {"Japanese", false, {"サポート", "プライバシーポリシー", "Makerウェブサイト", "お問い合わせ"}},
      {"English", false, {"Support", "Privacy Policy", "Maker Website", "Inquiry"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.ride ? " ride" : " title"));
    if (c.ride) {
      build_ride(c.language);
    } else {
      const eng::Prefab* menu = title_menu();
      build(c.language, [&](Builder& scene) {
        scene.node("SettingsBtn", 1);
        scene.tap("SET_menu_Title", "ShowMenu")
            .behaviour("SET_menu_Title", {{"panelMenu", V{menu}}, {"canvas_PopUp", V{eng::NodeRef{1}}}});
      });
    }
    tap("SettingsBtn");
    world->step();
    // Read also where hidden: the consent entry is hidden here, consent does not apply.
    Strings shown;
    // Walks all objects because find() skips hidden ones. The outer loop fixes the order to that
    // of the expected captions, and names the title menu lacks add nothing, which leaves its four.
    for (const char* name :
         {"titleText", "ppText", "quilboText", "inquiryText", "reviewText", "PaiinfoText", "gdprText"})
      for (eng::Object* o : world->objects())
        if (o->name() == name && o->text()) shown.push_back(o->text()->text);
    EXPECT_EQ(shown, c.captions);
    // The button swells to its pop size and settles at 0.48.
    world->run_frames(60);
    EXPECT_NEAR(world->find("SettingsBtn")->local_scale().x, 0.48f, 1e-4);
  }
}

TEST_F(SettingsMenu, TheConsentEntryOnlyWhereConsentApplies) {
  // The flag is set again for each run on a newly built scene, so the second run does not inherit
  // the first one's panel.
  for (bool applies : {false, true}) {
    SCOPED_TRACE(applies);
    build_ride("English", applies);
    tap("SettingsBtn");
    world->step();
    EXPECT_EQ(world->find("GdprBtn") != nullptr, applies);
    EXPECT_EQ(world->find("gdprText") != nullptr, applies);
  }
}

TEST_F(SettingsMenu, TwoTapsTwoPanelsOneCloseRemovesOne) {
  build_ride("English");
  tap("SettingsBtn");
  tap("SettingsBtn");
  EXPECT_EQ(count_tag("Set_menu"), 2u);
  // Both panels have a close button of this name and the lookup returns one of them. Its target is
  // the root of its own panel, so the other panel stays.
  tap("OnUserClick_close");
  EXPECT_EQ(count_tag("Set_menu"), 1u);
  EXPECT_TRUE(links().empty());
}

TEST_F(SettingsMenu, EachLinkButtonThroughTheGate) {
  struct Case {
    const char* language;
    const char* button;
    std::string link;
    bool sound;  // popup_open_se after the link
  };
  const Case cases[] = {
      {"English", "OnUserClick_Premium", "market://details?id=paid", true},
      {"English", "OnUserClick_QUILBO", "market://search?q=pub:Maker", true},
      {"Japanese", "OnUserClickPrivacyPolicy", "https://maker.example/pp/ja", false},
      {"English", "OnUserClickPrivacyPolicy", "https://maker.example/pp/en", false},
      {"English", "OnUserClick_Inquiry", "https://maker.example/contact", true},
  };
  // Each button meets three gates in one scene: one answered wrongly, one left by the way back
  // during the pause, and one passed after it. Only the last may request the link and close the
  // menu.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.button);
    build_ride(c.language);
    tap("SettingsBtn");
    tap(c.button);
    ASSERT_EQ(count_tag("parental_gate"), 1u);
    // A second tap while the gate is open asks nothing more.
    tap(c.button);
    EXPECT_EQ(count_tag("parental_gate"), 1u);
    answer_gate(false);
    EXPECT_TRUE(links().empty());
    EXPECT_EQ(count_tag("parental_gate"), 0u);
    EXPECT_EQ(count_tag("Set_menu"), 1u);

    tap(c.button);
    tap("BackBtn");
    EXPECT_TRUE(links().empty());
    EXPECT_EQ(count_tag("Set_menu"), 1u);

    // The two taps above ran a frame each after the wrong answer, so these frames are enough to
    // carry the scene past the end of the pause.
    world->run_frames(static_cast<int>(ParentalGatePanel::kPauseSeconds * 60));  // the wrong answer's pause
    tap(c.button);
    // Drops the sounds of opening the menu and the gates, so that only what follows the right
    // answer is counted.
    world->clear_played_sounds();
    answer_gate(true);
    // The list covers everything since the scene was built, so a single entry also shows that the
    // two earlier gates requested nothing.
    EXPECT_EQ(links(), Strings{c.link});
    EXPECT_EQ(count_tag("Set_menu"), 0u);
    EXPECT_EQ(world->played_sounds().size(), c.sound ? 1u : 0u);
    EXPECT_EQ(count_tag("link_notice"), 0u);
  }
}

TEST_F(SettingsMenu, ALinkTheDeviceCannotOpenShowsANotice) {
  build_ride("Japanese");
  // The fake device still records the request, so the link is listed below although opening it
  // failed.
  device.system.set_open_url_result(false);
  tap("SettingsBtn");
  tap("OnUserClick_Premium");
  answer_gate(true);
  EXPECT_EQ(links(), Strings{"market://details?id=paid"});
  world->step();
  ASSERT_EQ(count_tag("link_notice"), 1u);
  EXPECT_EQ(text_of("LinkNotice"), "リンクを ひらけませんでした");
  // Nobody taps the notice here: it has to go away by itself within 240 frames, four seconds at 60
  // frames a second.
  world->run_frames(4 * 60);
  EXPECT_EQ(count_tag("link_notice"), 0u);
}

// A canvas made after the notice's (as the ride makes its popups' canvases) would cover it; the notice stays
// on top, and a finger on it (by pixel) closes it rather than what lies under.
TEST_F(SettingsMenu, TheLinkNoticeIsAboveLaterCanvases) {
  build_ride("English");
  device.system.set_open_url_result(false);
  tap("SettingsBtn");
  tap("OnUserClick_Premium");
  answer_gate(true);
  world->step();
  ASSERT_EQ(count_tag("link_notice"), 1u);
  Builder later("LaterCanvas");
  later.canvas();
  later.node("Catcher", 0);
  later.tap("", "", 30);
  const eng::Prefab& later_canvas = *keep(std::move(later));
  // Created only once the notice is up, because the order of creation is what this test is about.
  world->instantiate_under(later_canvas, nullptr, false);
  world->step();
  const float ppu = 72;  // the fixture's 1280x720 screen
  // The notice sits 3 units below the middle: 360 - 3 * 72 = 144, so the finger lands at (640,
  // 144). Tapping by pixel lets the world choose the object hit, where a tap by name would bypass
  // the stacking order.
  world->queue_tap_at_pixel(640, 360 - 3 * ppu);
  world->step();
  EXPECT_EQ(count_tag("link_notice"), 0u);
}

}  // namespace

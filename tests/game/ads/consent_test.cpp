// The consent flow at the ride's start, by what the consent service answers, and the consent button.
#include "tests/game/ads/ads_fixture.h"

namespace {

using eng::AdKind;
using eng::ConsentError;
using eng::ConsentStatus;

// Builds the ad scene against a scripted consent service and checks what the flow leaves behind:
// its log lines, the Eu_kennai flag, forms shown, and ad initialisations and loads. The script is
// set before build(), since the flow starts by itself once the scene runs. Each build() replaces
// the world and with it the log, while the fake services live for the whole test, so table cases
// compare service counts as differences from a baseline. The later tests cover the off switch, the
// request parameters and the consent button, which reaches the form through the same parental
// gate.
class Consent : public AdsFixture {
 protected:
  // The flow's own lines: its errors and the two status lines.
  Strings flow_lines() const {
    Strings out;
    // Matching by prefix keeps the other ad components' messages out, and log order is kept, so a
    // comparison also checks sequence and count.
    for (const auto& line : infos())
      if (line.starts_with("error ") || line.starts_with("同意ステータス")) out.push_back(line);
    return out;
  }
};

TEST_F(Consent, TheFlowByTheServicesAnswers) {
  enum Gate { NoGate, Passed, Refused };
  struct Case {
    const char* name;
    void (*script)(eng::ConsentScript&);
    Gate gate;  // the form waits behind the parental gate
    Strings lines;
    // Expected true for Unknown and for Required with the form answered or its gate refused; false
    // for NotRequired and for both error cases, even the form error whose scripted status is
    // Required.
    bool eu_kennai;
    bool second_initialisation;
    int forms_shown;
  };
  const Case cases[] = {
      {"not required",
       [](eng::ConsentScript& s) { s.status = ConsentStatus::NotRequired; },
       NoGate,
       {"同意ステータス = NotRequired", "同意ステータス = True"},
       false,
       true,
       0},
      {"required, a grown-up passes the gate and answers",
       [](eng::ConsentScript& s) {
         s.status = ConsentStatus::Required;
         s.status_after_form = ConsentStatus::Obtained;
       },
       Passed,
       {"同意ステータス = Obtained", "同意ステータス = True"},
       true,
       true,
       1},
      // As if the form had not been answered: the status stays Required, so no ads round and the menu
      // offers the form again.
      {"required, the gate refused",
       [](eng::ConsentScript& s) {
         s.status = ConsentStatus::Required;
         // Scripted although the gate is refused: if the form were shown anyway, the status would
         // become Obtained and the expected lines would no longer match.
         s.status_after_form = ConsentStatus::Obtained;
       },
       Refused,
       {"同意ステータス = Required", "同意ステータス = False"},
       true,
       false,
       0},
      {"unknown, ads not allowed",
       [](eng::ConsentScript& s) {
         s.status = ConsentStatus::Unknown;
         s.can_request_ads = false;
       },
       NoGate,
       {"同意ステータス = Unknown", "同意ステータス = False"},
       true,
       false,
       0},
      {"update error",
       [](eng::ConsentScript& s) {
         s.update_error = ConsentError{1, "Network error"};
       },
       NoGate,
       {"error consentError = Network error"},
       false,
       false,
       0},
      {"form error",
       [](eng::ConsentScript& s) {
         s.status = ConsentStatus::Required;
         // The gate is passed but the form fails to show, so it does not count as shown and the
         // error line replaces both status lines.
         s.form_show_error = ConsentError{2, "Form unavailable"};
       },
       Passed,
       {"error consentError = Form unavailable"},
       false,
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The consent service is shared by all cases, so the previous case's answers are cleared
    // before this case's script is applied.
    consent.script = {};
    c.script(consent.script);
    // Baselines are read before build(), because the new scene adds its own initialisations and
    // loads to records that earlier cases have already filled.
    const size_t inits = ads.initializations().size();
    const size_t banners = ads.loads(AdKind::Banner).size();
    const size_t rewarded = ads.loads(AdKind::Rewarded).size();
    const int forms = consent.forms_shown();
    build();
    if (c.gate == NoGate) {
      // Half a second gives an unwanted gate time to appear before its absence is checked.
      run_seconds(0.5);
      EXPECT_FALSE(gate_open());
    } else {
      ASSERT_TRUE(answer_gate(c.gate == Passed));
    }
    run_seconds(1);

    EXPECT_FALSE(gate_open());
    EXPECT_EQ(consent.forms_shown() - forms, c.forms_shown);
    if (c.gate == Refused) {
      EXPECT_EQ(consent.status(), ConsentStatus::Required);  // unchanged
    }
    EXPECT_EQ(flow_lines(), c.lines);
    EXPECT_EQ(gdpr->Eu_kennai(), c.eu_kennai);
    // The banner's own initialisation and request, the rewarded ad's own load, and the flow's second round.
    const size_t rounds = c.second_initialisation ? 2 : 1;
    // For "not required" this is 2, the banner's own plus the flow's; for "update error" it is 1.
    // Asserting it also guarantees that back() below has an element.
    ASSERT_EQ(ads.initializations().size() - inits, rounds);
    EXPECT_EQ(ads.loads(AdKind::Banner).size() - banners, rounds);
    EXPECT_EQ(ads.loads(AdKind::Rewarded).size() - rewarded, rounds);
    if (c.second_initialisation) {
      // The flow's initialisation comes after the banner's, so it is the last one recorded.
      EXPECT_TRUE(ads.initializations().back().events_on_main_thread);
    }
  }
}

TEST_F(Consent, SwitchedOffTheFlowAsksNothing) {
  build({.gdpr_off = true});
  run_seconds(1);
  EXPECT_TRUE(gdpr->gdpr_off());
  EXPECT_TRUE(consent.updates().empty());
  EXPECT_FALSE(gdpr->Eu_kennai());
  // The single initialisation is the banner's own; without the flow there is no second round.
  EXPECT_EQ(ads.initializations().size(), 1u);
}

TEST_F(Consent, DebugSettingsGoOnlyWithTestAds) {
  build();
  run_seconds(1);
  ASSERT_EQ(consent.updates().size(), 1u);
  const eng::ConsentRequestParameters& player = consent.updates()[0].parameters;
  EXPECT_TRUE(player.tag_for_under_age_of_consent);
  EXPECT_EQ(player.debug.geography, eng::DebugGeography::Disabled);
  EXPECT_TRUE(player.debug.test_device_ids.empty());

  // The world holds a pointer to this settings object, so changing it before the next build() is
  // enough for the new scene to see test ads.
  settings.test_ads = true;
  build();
  run_seconds(1);
  // The first ride's request is still on record, so the second ride's is at index 1.
  ASSERT_EQ(consent.updates().size(), 2u);
  const eng::ConsentRequestParameters& test = consent.updates()[1].parameters;
  EXPECT_TRUE(test.tag_for_under_age_of_consent);
  EXPECT_EQ(test.debug.geography, eng::DebugGeography::EEA);
  EXPECT_EQ(test.debug.test_device_ids, settings.consent_test_devices);
}

TEST_F(Consent, TheConsentButtonOpensTheFormBehindTheGateAndClosesTheMenu) {
  struct Case {
    const char* name;
    bool gate_passed;
    bool form_available;
    std::optional<ConsentError> show_error;
    Strings lines;
    int forms_shown;
  };
  const Case cases[] = {
      {"shown", true, true, std::nullopt, {"GDPR実行したにゃ〜", "LoadAndShowConsentForm Start!"}, 1},
      {"no form",
       true,
       false,
       std::nullopt,
       {"GDPR実行したにゃ〜", "LoadAndShowConsentForm Start!",
        "error loadError = No consent form is available."},
       0},
      {"show error",
       true,
       true,
       ConsentError{3, "Form busy"},
       {"GDPR実行したにゃ〜", "LoadAndShowConsentForm Start!", "error showError = Form busy"},
       0},
      // A refused gate: no form is asked for, the consent stays as it was and the menu stays open.
      {"gate refused", false, true, std::nullopt, {"GDPR実行したにゃ〜"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    consent.script = {};
    consent.script.form_available = c.form_available;
    consent.script.form_show_error = c.show_error;
    const int shown_before = consent.forms_shown();
    // The start flow is switched off so that it neither opens a gate of its own nor requests a
    // form; what follows comes from the button alone.
    build({.gdpr_off = true});
    // The ride has updated the consent information before the menu opens.
    consent.update(*gdpr, {}, [](auto) {});
    run_seconds(0.5);

    Builder menu("Set_menu");
    menu.tag("Set_menu");
    menu.node("GdprBtn");
    menu.behaviour("Gdpr_btn").tap("Gdpr_btn", "onClickAct");
    eng::Object& opened = world->instantiate_under(*keep(std::move(menu)), world->find("Canvas"));
    // One frame lets the new menu start, then the log is cleared so that infos() holds just what
    // the tap causes.
    world->step();
    world->log().clear_captured();
    const int loads_before = consent.form_loads();
    const ConsentStatus status_before = consent.status();
    ASSERT_TRUE(world->tap(*opened.find_child("GdprBtn")));
    run_seconds(0.5);
    EXPECT_EQ(consent.form_loads(), loads_before);  // nothing before the gate is answered
    // The menu must still be open here, since it closes on a passed gate and not on the tap.
    EXPECT_NE(world->find_with_tag("Set_menu"), nullptr);
    ASSERT_TRUE(answer_gate(c.gate_passed));
    run_seconds(0.5);

    // The whole log is compared. The refused case has the first line alone, so the "Start!" line
    // depends on the gate being passed.
    EXPECT_EQ(infos(), c.lines);
    EXPECT_EQ(consent.forms_shown() - shown_before, c.forms_shown);
    // A passed gate closes the menu even when no form is available or showing it fails.
    EXPECT_EQ(world->find_with_tag("Set_menu") == nullptr, c.gate_passed);
    if (!c.gate_passed) {
      EXPECT_EQ(consent.form_loads(), loads_before);
      EXPECT_EQ(consent.status(), status_before);
    }
  }
}

}  // namespace

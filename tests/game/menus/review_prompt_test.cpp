// The review prompt: its stages by the stored counter, the stars' choices, the rate button's two pages, the
// close button and the already-reviewed choice stored in "review".
#include "engine/store/save_store.h"
#include "game/menus/StoreReviewManager.h"
#include "tests/game/menus/menus_fixture.h"

namespace {

// Drives the review prompt through simulated app starts and checks what it shows, logs, stores and
// opens. The templates are built once; each start then creates a new world around them, while the
// save store in the device carries the launch counter and the reviewed flag from one start to the
// next. Tests preset those two keys to pick a stage, tap objects by tag or name, and read the
// outcome from tag counts, the log, the played sounds and the requested links. Presets must be
// stored before the start, since the stage is decided while it runs.
class ReviewPrompt : public MenusFixture {
 protected:
  // Stars k = 1..5 empty (hoshi_0k) and filled (hoshi_k), each knowing every star; the popup with its close
  // and already-reviewed buttons; the rate button; the star button.
  void make_templates() {
    // All ten slots exist before any star is built, because each star's fields point at all ten,
    // itself included. Appending to a deque leaves the addresses of its elements unchanged, so
    // these pointers stay good as more templates are added.
    eng::Prefab* stars[10];
    for (eng::Prefab*& s : stars) s = &templates.emplace_back();
    auto star_fields = [&](eng::BehaviourSpec& spec) {
      const eng::ClassInfo* cls = eng::Registry::instance().find("hoshi_Script");
      // Slots 0 to 4 hold the empty stars and 5 to 9 the filled ones. For k = 3, hoshi_3 is
      // stars[7] and hoshi_03 is stars[2].
      for (int k = 1; k <= 5; ++k) {
        spec.values.emplace_back(cls->field("hoshi_" + std::to_string(k)),
                                 V{static_cast<const eng::Prefab*>(stars[k + 4])});
        spec.values.emplace_back(cls->field("hoshi_0" + std::to_string(k)),
                                 V{static_cast<const eng::Prefab*>(stars[k - 1])});
      }
    };
    // The inverse of the slot layout: i = 7 is filled with k = 7 % 5 + 1 = 3, giving tag hoshi_3
    // and method onClickAct3, while i = 2 gives hoshi_03 and onClickAct03.
    for (int i = 0; i < 10; ++i) {
      const bool filled = i >= 5;
      const int k = i % 5 + 1;
      const std::string tag = (filled ? "hoshi_" : "hoshi_0") + std::to_string(k);
      Builder star(tag);
      star.tag(tag)
          .tap("hoshi_Script", (filled ? "onClickAct" : "onClickAct0") + std::to_string(k))
          .behaviour("hoshi_Script");
      // Needs the behaviour added just above, as it fills the first one on the root node. The
      // finished star is then moved into its reserved slot, not appended, so that the pointers
      // held by the other stars lead to it.
      star_fields(star.prefab().nodes[0].behaviours[0]);
      *stars[i] = std::move(star.prefab());
    }
    empty.assign(stars, stars + 5);
    // Japanese comes first, so index 0 is "j" and index 1 is "e" in both review and rate_btn;
    // opener_fields() and start() rely on that order.
    for (const char* lang : {"j", "e"}) {
      Builder popup(std::string("review_") + lang);
      popup.tag("review").behaviour("PopUp_Script_review");
      popup.node("CloseBtn", 0);
      popup.tap("tap_close2_Script", "onClickAct").behaviour("tap_close2_Script");
      popup.node("DoneBtn", 0);
      popup.tap("hyouka_sumi_Script", "onClickAct").behaviour("hyouka_sumi_Script");
      review.push_back(keep(std::move(popup)));
      Builder rate(std::string("RATE_btn_") + lang);
      rate.tag("RATE_btn").tap("hyouka_Script", "onClickAct").behaviour("hyouka_Script");
      rate_btn.push_back(keep(std::move(rate)));
    }
    Builder star_button("star_btn");
    star_button.tag("star_btn").tap("Star_btn_Script", "onClickAct").behaviour("Star_btn_Script");
    // Must come after the loops above: opener_fields() indexes into review and empty, which have
    // to be filled by then.
    add_fields(star_button.prefab().nodes[0].behaviours[0], opener_fields());
    star_btn = keep(std::move(star_button));
  }

  // The templates every opener of the prompt holds.
  std::vector<std::pair<std::string, V>> opener_fields() const {
    // Only the empty stars are handed to an opener; the filled ones are reached through the fields
    // of the stars themselves.
    return {{"review_j", V{review[0]}}, {"review_e", V{review[1]}}, {"hoshi_01", V{empty[0]}},
            {"hoshi_02", V{empty[1]}},  {"hoshi_03", V{empty[2]}},  {"hoshi_04", V{empty[3]}},
            {"hoshi_05", V{empty[4]}}};
  }
  // Looks each name up in the class of the given behaviour, so the same list serves both the star
  // button and the controller, provided that both classes have these fields.
  static void add_fields(eng::BehaviourSpec& spec, const std::vector<std::pair<std::string, V>>& fields) {
    for (const auto& [name, value] : fields) spec.values.emplace_back(spec.cls->field(name), value);
  }

  // One start of the ride: the manager and the launch counter; the stores kept between starts.
  void start(const std::string& language = "English", bool force_2kai = false, bool force_3kai = false) {
    // Later starts in the same test reuse the templates; a second run would append to review and
    // rate_btn and leave unused copies behind.
    if (review.empty()) make_templates();
    build(language, [&](Builder& scene) {
      scene.node("StoreReviewManager", -1);
      scene.behaviour(
          "StoreReviewManager",
          {{"RATE_btn_j", V{rate_btn[0]}}, {"RATE_btn_e", V{rate_btn[1]}}, {"canvas", V{eng::NodeRef{1}}}});
      scene.node("StoreReviewController", -1);
      scene.behaviour(
          "StoreReviewManager_controller",
          {{"star_btn", V{star_btn}}, {"ForceTest_2kai", V{force_2kai}}, {"ForceTest_3kai", V{force_3kai}}});
      // The controller's node was added last, so nodes.back() is its node and behaviours[0] the
      // controller. Adding another node before this line would send the fields elsewhere.
      add_fields(scene.prefab().nodes.back().behaviours[0], opener_fields());
    });
  }

  // The stars shown, left to right: "*" filled, "o" empty, "**" both (one over the other).
  std::string stars() const {
    std::string out;
    // Each star adds at least one character, "-" when it is absent. A filled star 2 lying over its
    // empty twin gives "o**ooo", six characters, so a leftover twin fails a comparison with a
    // five-character string.
    for (int k = 1; k <= 5; ++k) {
      const size_t f = count_tag("hoshi_" + std::to_string(k)), e = count_tag("hoshi_0" + std::to_string(k));
      out += std::string(f, '*') + std::string(e, 'o') + (f + e == 0 ? "-" : "");
    }
    return out;
  }
  void tap_tag(const std::string& tag) { tap(world->find_with_tag(tag)); }
  // Gives -1 for a key that was not stored, which keeps "not stored" apart from a stored 0.
  int stored(const char* key) const { return device.saves->GetInt(key, -1); }
  StoreReviewManager* manager() const { return find_store_review_manager(*world); }

  std::vector<const eng::Prefab*> empty, review, rate_btn;
  const eng::Prefab* star_btn = nullptr;
};

TEST_F(ReviewPrompt, OpensAtTheThirdStartAndShowsTheStarButtonFromTheFourth) {
  // One row per start. The number in the first line is the counter as it stood before that start,
  // so the third start logs 2 and the last two both log 3.
  const Strings lines[] = {{"0起動回数", "1回目だにゃー"},
                           {"1起動回数", "2回目だにゃー"},
                           {"2起動回数", "日本語:", "3回目だにゃー"},
                           {"3起動回数"},
                           {"3起動回数"}};
  // The store is not preset, so the counter runs 1, 2, 3 and then stays at 3. The prompt opens
  // only in the start that finds 2, and the star button appears in those that find 3.
  for (int launch = 0; launch < 5; ++launch) {
    SCOPED_TRACE(launch + 1);
    start("Japanese");
    Strings review_lines;
    // Other parts of the scene may log too, so only the prompt's own lines are kept, in their
    // order.
    for (const auto& line : infos())
      if (line.find("起動回数") != std::string::npos || line.find("にゃー") != std::string::npos ||
          line.starts_with("日本語"))
        review_lines.push_back(line);
    EXPECT_EQ(review_lines, lines[launch]);
    EXPECT_EQ(count_tag("review"), launch == 2 ? 1u : 0u);
    EXPECT_EQ(stars(), launch == 2 ? "ooooo" : "-----");
    EXPECT_EQ(count_tag("star_btn"), launch >= 3 ? 1u : 0u);
    EXPECT_EQ(stored("kidou_rev"), std::min(launch + 1, 3));
  }
  // The star button opens the prompt again.
  tap_tag("star_btn");
  EXPECT_EQ(world->find_with_tag("review")->name(), "review_j");
  EXPECT_EQ(stars(), "ooooo");
}

TEST_F(ReviewPrompt, TheDebugSwitchesPresetTheCounterAndForgetAReview) {
  struct Case {
    bool force_2kai, force_3kai;
    bool prompt, star_button;
  };
  // With both switches on, force_3kai wins: the star button shows and the prompt does not. The
  // counter ends at 3 in all three cases.
  for (const Case& c :
       {Case{true, false, true, false}, Case{false, true, false, true}, Case{true, true, false, true}}) {
    SCOPED_TRACE(std::to_string(c.force_2kai) + std::to_string(c.force_3kai));
    // A stored review and a counter of 0 would show neither prompt nor star button, so whatever
    // appears comes from the switches.
    device.saves->SetInt("review", 1);
    device.saves->SetInt("kidou_rev", 0);
    start("English", c.force_2kai, c.force_3kai);
    EXPECT_EQ(count_tag("review") == 1, c.prompt);
    EXPECT_EQ(count_tag("star_btn") == 1, c.star_button);
    EXPECT_EQ(stored("review"), 0);
    EXPECT_EQ(stored("kidou_rev"), 3);
  }
}

TEST_F(ReviewPrompt, TheStarsChoices) {
  struct Case {
    const char* name;
    Strings taps;  // tags, one tap each
    std::string stars;
    int low;
    bool rate_button;
  };
  // The tag must match the star's state at that moment: after a three, star 2 is filled and is
  // tapped as hoshi_2, while after a one, star 3 is still empty and is tapped as hoshi_03. Going
  // down has to empty stars again, and rating twice must still leave a single rate button.
  const Case cases[] = {
      {"one", {"hoshi_01"}, "*oooo", 1, true},
      {"two", {"hoshi_02"}, "**ooo", 1, true},
      {"three", {"hoshi_03"}, "***oo", 1, true},
      {"three, then two", {"hoshi_03", "hoshi_2"}, "**ooo", 1, true},
      {"two, then one", {"hoshi_02", "hoshi_1"}, "*oooo", 1, true},
      {"three, then one", {"hoshi_03", "hoshi_1"}, "*oooo", 1, true},
      {"one, then one again", {"hoshi_01", "hoshi_1"}, "*oooo", 1, true},
      {"three, then three again", {"hoshi_03", "hoshi_3"}, "***oo", 1, true},
      {"one, then three", {"hoshi_01", "hoshi_03"}, "***oo", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A counter of 2 makes this start the one that opens the prompt by itself.
    device.saves->SetInt("kidou_rev", 2);
    device.saves->SetInt("review", 0);
    start();
    for (const std::string& t : c.taps) tap_tag(t);
    world->step();
    EXPECT_EQ(stars(), c.stars);
    EXPECT_EQ(manager()->Review_set_low(), c.low);
    EXPECT_EQ(count_tag("RATE_btn"), c.rate_button ? 1u : 0u);
    EXPECT_EQ(count_tag("review"), 1u);
  }
}

TEST_F(ReviewPrompt, FourOrFiveStarsAndTheRateButtonLeaveThroughTheGate) {
  struct Case {
    const char* name;
    Strings taps;
    std::string link;
    Strings lines;
  };
  const Case cases[] = {
      {"four", {"hoshi_04"}, "market://details?id=free", {"実行したにゃ〜"}},
      {"five after a two",
       {"hoshi_02", "hoshi_05"},
       "market://details?id=free",
       {"実行したにゃ〜", "実行したにゃ〜"}},
      {"rate after a three", {"hoshi_03", "RATE_btn"}, "https://maker.example/review", {"くいるぼに飛ぶ"}},
      {"rate without a low rating (the hook cleared it)",
       {"hoshi_03"},
       "market://details?id=free",
       {"googleレビューへ飛ぶ"}},
  };
  for (const Case& c : cases) {
    // Each outcome gets its own start and so a new world, which keeps the pause after the refused
    // answer from reaching the solved run.
    for (bool pass : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pass ? " solved" : " refused"));
      device.saves->SetInt("kidou_rev", 2);
      device.saves->SetInt("review", 0);
      start();
      // Drops the lines logged during the start, so that only those caused by the taps are
      // compared.
      world->log().clear_captured();
      for (const std::string& t : c.taps) tap_tag(t);
      // This case needs the flag cleared between the rating and the rate button, so its last tap
      // is made here and not listed in taps. With the flag at 1 the button leads to the review
      // page, as in the case before; at 0 it leads to the store.
      if (std::string(c.name) == "rate without a low rating (the hook cleared it)") {
        // The rate button still stands after the close button forgot the low rating.
        manager()->SetReview_set_low(0);
        tap_tag("RATE_btn");
      }
      answer_gate(pass);
      // The expected lines are the same for both answers; only the link depends on passing the
      // gate. The prompt, its stars and the rate button are gone even after a refusal.
      EXPECT_EQ(infos(), c.lines);
      EXPECT_EQ(links(), pass ? Strings{c.link} : Strings{});
      EXPECT_EQ(stars(), "-----");
      EXPECT_EQ(count_tag("review") + count_tag("RATE_btn"), 0u);
      EXPECT_EQ(stored("review"), 0);  // only the already-reviewed button stores it
    }
  }
}

TEST_F(ReviewPrompt, CloseForgetsTheRatingAndAlreadyReviewedIsStoredForGood) {
  device.saves->SetInt("kidou_rev", 2);
  device.saves->SetInt("review", 0);
  start();
  tap_tag("hoshi_02");
  ASSERT_EQ(manager()->Review_set_low(), 1);
  // Leaves only the sound of the close button to be counted, not those of the start or the rating.
  world->clear_played_sounds();
  tap("CloseBtn");
  world->step();
  EXPECT_EQ(manager()->Review_set_low(), 0);
  EXPECT_EQ(stars(), "-----");
  EXPECT_EQ(count_tag("review") + count_tag("RATE_btn"), 0u);
  ASSERT_EQ(world->played_sounds().size(), 1u);
  EXPECT_EQ(world->played_sounds()[0].clip, "pui");

  start();  // the fourth start: the star button
  tap_tag("star_btn");
  world->log().clear_captured();
  tap("DoneBtn");
  world->step();
  EXPECT_EQ(infos(), Strings{"Review_shitaしたになるのか"});
  EXPECT_EQ(stored("review"), 1);
  EXPECT_EQ(count_tag("star_btn") + count_tag("review"), 0u);
  EXPECT_EQ(stars(), "-----");
  // The counter is still 3, which would bring the star button, so its absence here is due to the
  // stored review.
  start();
  EXPECT_EQ(count_tag("star_btn"), 0u);
  EXPECT_TRUE(links().empty());
}

// The star button opens one prompt at a time. A second prompt over the first shared its stars' tags, so that
// a rating and one close left a prompt behind with only empty stars 4 and 5.
TEST_F(ReviewPrompt, TheStarButtonOpensNoSecondPromptOverAnOpenOne) {
  device.saves->SetInt("kidou_rev", 3);
  device.saves->SetInt("review", 0);
  start();
  world->clear_played_sounds();
  world->log().clear_captured();
  tap_tag("star_btn");
  tap_tag("star_btn");
  EXPECT_EQ(count_tag("review"), 1u);
  EXPECT_EQ(stars(), "ooooo");
  EXPECT_EQ(world->played_sounds().size(), 1u) << "the second tap is silent";
  EXPECT_EQ(infos(), Strings{"日本語以外"});

  tap_tag("hoshi_02");
  // The prompt is still open, now with a rating. The tap must neither reset the two filled stars
  // nor add empty ones over them.
  tap_tag("star_btn");
  EXPECT_EQ(stars(), "**ooo");
  tap("CloseBtn");
  world->step();
  EXPECT_EQ(stars(), "-----");
  EXPECT_EQ(count_tag("review") + count_tag("RATE_btn"), 0u);

  tap_tag("star_btn");  // closed: the button opens it again
  EXPECT_EQ(count_tag("review"), 1u);
  EXPECT_EQ(stars(), "ooooo");
}

}  // namespace

/*
 * Presses the free play buttons and checks what each one creates, plays and remembers. A test
 * makes a button through the fixture, calls its click handler directly, steps the world and then
 * reads the sounds, the tagged objects and the button's counters. One family of buttons swaps the
 * single machine group in the scene; the other pulses that group, cycles big machines through it,
 * or sends vehicles along the road. The played sounds pile up until they are cleared, so the
 * expected lists and counts cover every press since the button was made or the last clearing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/weak_ref.h"
#include "engine/media/sprite.h"
#include "engine/tween/tweens.h"
#include "game/machines/buttons/MachineGroupButton.h"
#include "game/machines/buttons/VehicleButton.h"
#include "tests/game/machines/machine_scene.h"

namespace {

using V = MachineScene::V;

// The ride with a resting machine group in place and the buttons' templates.
class FreeButtons : public ::testing::Test, protected ButtonScene {
 protected:
  // The scene must be started before templates and groups are added to it. The resting group made
  // last is the one a press replaces or pulses, so old_group dangles once a test has replaced it.
  void SetUp() override {
    scene.start();
    add_button_templates();
    vehicles = scene.vehicle_group("hataraku", {{-2, 0, 0}, {2, 0, 0}});
    old_group = &scene.make(*resting, {0, 0, 23});
  }

  // A started button of a class, with its fields, at the bottom of the screen.
  eng::Object& button(const std::string& cls,
                      std::initializer_list<std::pair<const char*, eng::FieldValue>> f) {
    // The class name serves as template name, tap component and behaviour alike, so cls must be
    // the exact name of a behaviour that has onClickAct.
    MachineScene::Builder b(cls);
    b.position({-8.1f, -4, 0})
        .sprite()
        .audio()
        .animator(&flags)
        .tap(cls, "onClickAct", 1.3f)
        .behaviour(cls, f);
    eng::Object& o = scene.world.instantiate(*scene.keep(std::move(b)), {-8.1f, -4, 0});
    // This frame starts the button. Any sound of the start is then dropped, so that a test hears
    // only its own presses.
    scene.world.step();
    scene.world.clear_played_sounds();
    return o;
  }

  const eng::Prefab* vehicles = nullptr;
  eng::Object* old_group = nullptr;
};

}  // namespace

TEST_F(FreeButtons, AMachineGroupButtonReplacesTheGroupOnceAtRestingSize) {
  struct Row {
    const char* cls;
    eng::Vec3 place;
    const char* sparkle;
  };
  // The two hataraku buttons place the group at y -1.9, the jyukys ones at y 0. Only jyukys_BTN2
  // is given a clip of its own, so it alone plays the chime.
  for (const Row& row : {Row{"hataraku_BTN", {0, -1.9f, kMachineDepth}, "kirakirarin"},
                         Row{"hataraku_random_BTN", {0, -1.9f, kMachineDepth}, "kirakirarin"},
                         Row{"jyukys_BTN", {0, 0, kMachineDepth}, "kirakirarin"},
                         Row{"jyukys_BTN2", {0, 0, kMachineDepth}, "chime"}}) {
    SCOPED_TRACE(row.cls);
    const std::string cls = row.cls;
    // The random button takes a list instead of one group; with a single entry its draw can only
    // give that group.
    eng::Object& b = cls == "hataraku_random_BTN"
                         ? button(cls, {{"list", V{std::vector<const eng::Prefab*>{vehicles}}}})
                     : cls == "jyukys_BTN2"
                         ? button(cls, {{"jyukys", V{vehicles}}, {"kirakirarinn", V{scene.clip("chime")}}})
                         : button(cls, {{"jyukys", V{vehicles}}});
    // Held weakly because the press destroys it. From the second row on, this is the group the row
    // before created.
    const eng::WeakRef before = group();
    ASSERT_TRUE(before);
    scene.ride->SetBig_reset(2);  // grown by the special period

    b.get<MachineGroupButton>()->onClickAct();
    scene.world.step();
    EXPECT_EQ(scene.sounds(), std::vector<std::string>{row.sparkle});
    EXPECT_EQ(scene.ride->Big_reset(), 0);
    EXPECT_FALSE(before) << "the old group is gone";
    ASSERT_NE(group(), nullptr);
    EXPECT_EQ(group()->name(), "hataraku");
    EXPECT_TRUE(near(group()->position(), row.place));
    EXPECT_TRUE(b.animator()->GetBool("tap_jyukys"));

    // The sounds are not cleared in between, so a count still at 1 shows that the second press was
    // silent, and the same pointer shows that no group was made.
    eng::Object* now = group();
    b.get<MachineGroupButton>()->onClickAct();  // used: nothing
    scene.world.step();
    EXPECT_EQ(scene.sounds().size(), 1u);
    EXPECT_EQ(group(), now);
    scene.world.destroy(&b);
  }
}

TEST_F(FreeButtons, APressWithNothingToCreateIsIgnored) {
  eng::Object& b = button("hataraku_random_BTN", {});
  b.get<MachineGroupButton>()->onClickAct();
  scene.world.step();
  EXPECT_TRUE(scene.sounds().empty());
  EXPECT_EQ(group(), old_group) << "the group stays";
  // A press that creates nothing must not spend the button either, so the counter stays at 0.
  EXPECT_EQ(b.get<MachineGroupButton>()->Btn_on(), 0);

  // Only two big machines where four are needed: the third press creates nothing and is not heard.
  eng::Object& d =
      button("No_sp_big_dump_BTN", {{"bigdump_list", V{std::vector<const eng::Prefab*>{big[0], big[1]}}}});
  // The presses take entry 0, then entry 1; entry 2 is past the end of the list. So there are two
  // horns, and the crane of the second press stays out.
  for (int i = 0; i < 3; ++i) d.get<VehicleButton>()->onClickAct();
  scene.world.step();
  EXPECT_EQ(scene.sounds(), (std::vector<std::string>{"bigtrack_horn", "bigtrack_horn"}));
  EXPECT_EQ(group()->name(), "bigcrane_tap");
}

TEST_F(FreeButtons, ThePulseSwellsTheGroupOnceAndReturnsToRest) {
  eng::Object& b = button("No_sp_big_BTN", {});
  VehicleButton& pulse = *b.get<VehicleButton>();
  pulse.onClickAct();
  pulse.onClickAct();  // spent
  EXPECT_EQ(scene.sounds(), std::vector<std::string>{"boin"});
  EXPECT_TRUE(b.animator()->GetBool("tap_jyukys"));
  // At 1.55 s the swell has brought the scale to x 0.05 and z 0; after 2.6 s more, 4.15 s in all,
  // the group is back at its resting scale.
  scene.seconds(1.55);
  EXPECT_NEAR(old_group->local_scale().x, 0.05f, 1e-4f);
  EXPECT_EQ(old_group->local_scale().z, 0);
  scene.seconds(2.6);
  EXPECT_TRUE(near(old_group->local_scale(), kRestingScale, 1e-6f));

  // Without a group: the sound and the flag, no tween, and the button is spent.
  scene.world.destroy(old_group);
  // Making the second button also clears the sounds, so the one "boin" below is its own and not
  // the first button's.
  eng::Object& b2 = button("No_sp_big_BTN", {});
  b2.get<VehicleButton>()->onClickAct();
  b2.get<VehicleButton>()->onClickAct();
  EXPECT_EQ(scene.sounds(), std::vector<std::string>{"boin"});
  EXPECT_TRUE(b2.animator()->GetBool("tap_jyukys"));
}

TEST_F(FreeButtons, TheBigMachineButtonCyclesTheFourMachinesTheFirstAtX5) {
  eng::Object& b = button("No_sp_big_dump_BTN", {{"bigdump_list", V{big}}});
  VehicleButton& press = *b.get<VehicleButton>();
  const char* order[5] = {"bigbull_tap", "bigcrane_tap", "bigdump_tap", "bigshovel_tap", "bigbull_tap"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    press.onClickAct();
    scene.world.step();
    const auto groups = scene.world.find_all_with_tag(kMachineGroupTag);
    ASSERT_EQ(groups.size(), 1u) << "each press removes the one before";
    EXPECT_EQ(groups[0]->name(), order[i]);
    // Presses 0 and 4 both bring the bull, at x 5; the other three machines stand at x 0.
    EXPECT_TRUE(near(groups[0]->position(), {i % 4 == 0 ? 5.0f : 0.0f, -0.55f, kMachineDepth}));
    // The index already points at the next machine and wraps: after press 3 it is (3 + 1) % 4 = 0.
    EXPECT_EQ(press.List(), (i + 1) % 4);
  }
  EXPECT_TRUE(b.animator()->GetBool("on"));
  EXPECT_EQ(scene.heard("bigtrack_horn"), 5);
}

TEST_F(FreeButtons, TheFreeButtonsStartSoundsAreTheirOwn) {
  button("No_sp_big_dump_BTN", {{"bigdump_list", V{big}}});
  EXPECT_TRUE(scene.sounds().empty()) << "cleared after the start";
  // Built by hand, because the fixture's button() would clear the very sound this test listens
  // for. The first button adds nothing to the list, so its start sound does not repeat.
  MachineScene::Builder b("d");
  b.sprite().behaviour("No_sp_big_dump_BTN", {{"bigdump_list", V{big}}});
  scene.world.instantiate(*scene.keep(std::move(b)), {});
  scene.world.step();
  EXPECT_EQ(scene.sounds(), std::vector<std::string>{"kirakirarin"});
}

TEST_F(FreeButtons, TheTrailerButtonSendsOneTrailerUntilFreed) {
  eng::Object& b = button("No_sp_big_trailer_BTN", {{"bigtrailer", V{trailers}}});
  VehicleButton& press = *b.get<VehicleButton>();
  press.onClickAct();
  scene.world.step();
  const auto sent = scene.world.find_all_with_tag("trailer");
  ASSERT_EQ(sent.size(), 1u);
  // Sent at x 24.9 and moved 0.2 to the left by the one frame stepped since the press. At that
  // pace the 54.9 units to x = -30 take about 275 frames.
  EXPECT_TRUE(near(sent[0]->position(), {24.9f - 0.2f, -2.7f, 7.5f}));
  EXPECT_TRUE(b.animator()->GetBool("tap_jyukys"));
  press.onClickAct();  // only honks
  scene.world.step();
  EXPECT_EQ(scene.world.find_all_with_tag("trailer").size(), 1u);
  // The trailer leaves past x = -30 without freeing a free button.
  scene.seconds(5);
  EXPECT_TRUE(scene.world.find_all_with_tag("trailer").empty());
  // The counter still reads 1 after the trailer has gone; only the Addikkai call below lets the
  // button send another.
  EXPECT_EQ(press.Ikkai(), 1);
  press.Addikkai();
  press.onClickAct();
  scene.world.step();
  EXPECT_EQ(scene.world.find_all_with_tag("trailer").size(), 1u);
  // Three presses, three horns: the one that sent nothing honked as well.
  EXPECT_EQ(scene.heard("bigtrack_horn"), 3);
}

TEST_F(FreeButtons, TheRacingCarButtonNeverSendsTheSameCarTwiceInARow) {
  eng::Object& b = button("No_sp_F1_BTN", {{"F1_list", V{cars}}});
  VehicleButton& press = *b.get<VehicleButton>();
  std::vector<std::string> sent;
  int presses = 0;
  // The limit on presses ends the loop even if the draws keep repeating; the size check after it
  // then fails.
  while (sent.size() < 30 && presses < 300) {
    // Read before the press, since an accepted press leaves List() and List_1() equal and could no
    // longer be told from a repeated draw. If the press draws this same value again, no car is
    // sent.
    const int next = press.List();
    press.onClickAct();
    ++presses;
    if (press.List_1() == next) {
      EXPECT_EQ(press.List(), next) << "a repeated draw sends nothing";
      continue;
    }
    EXPECT_EQ(press.List(), press.List_1());
    // Looked up before the step: a new car stands exactly at 24.9, while the cars sent earlier
    // have already driven on from there.
    for (eng::Object* o : scene.world.find_all_with_tag("F1"))
      if (o->position().x == 24.9f) sent.push_back(o->name());
    scene.world.step();
  }
  ASSERT_EQ(sent.size(), 30u);
  EXPECT_EQ(sent.front(), "f1_0") << "the first accepted press sends entry 0";
  for (size_t i = 1; i < sent.size(); ++i) EXPECT_NE(sent[i], sent[i - 1]);
  EXPECT_EQ(scene.heard("F1"), presses);
}

// A racing car sent after a slower special car overtakes it; when it leaves past the left edge it takes
// only itself, and the special car drives on until its own turn to leave.
TEST_F(FreeButtons, ALeavingRacingCarTakesOnlyItself) {
  // The special car carries the same F1 tag as the racing cars and is out first, so a removal that
  // went by tag could take it instead of the car that is leaving.
  const eng::Prefab* special =
      scene.tagged("special_car", "F1", "speciale_tap", {{"se", V{scene.clip("toot")}}});
  const eng::WeakRef slow(&scene.make(*special, {24.9f, -2.7f, 7.5f}));
  scene.seconds(0.5);
  const eng::WeakRef fast(&scene.make(*cars[0], {24.9f, -2.7f, 7.5f}));
  int frames = 0;
  // The frame count runs on into the second loop: at most 600 frames for the racing car and 1200
  // for both.
  for (; fast.get() && frames < 600; ++frames) scene.world.step();
  ASSERT_FALSE(fast.get()) << "the racing car left";
  ASSERT_TRUE(slow.get()) << "the special car is still on the road";
  EXPECT_GT(slow.get()->position().x, -30);
  for (; slow.get() && frames < 1200; ++frames) scene.world.step();
  EXPECT_FALSE(slow.get()) << "and leaves by itself";
}

// The buttons that work once look spent after their press (greyed and dimmed), and a tap on a spent button
// plays only the soft "nothing more": no group, no tween, no flag, no other sound.
TEST_F(FreeButtons, ASpentButtonLooksSpentAndAnswersWithASoftNothingMore) {
  const eng::AudioClip* nothing_more = scene.clip("nothing_more");
  const std::vector<const eng::Prefab*> pick{vehicles};
  for (const char* cls :
       {"hataraku_BTN", "hataraku_random_BTN", "jyukys_BTN", "jyukys_BTN2", "No_sp_big_BTN"}) {
    SCOPED_TRACE(cls);
    const std::string c = cls;
    eng::Object& b =
        c == "No_sp_big_BTN"         ? button(c, {{"spent_se", V{nothing_more}}})
        : c == "hataraku_random_BTN" ? button(c, {{"list", V{pick}}, {"spent_se", V{nothing_more}}})
        : c == "jyukys_BTN2"         ? button(c, {{"jyukys", V{vehicles}},
                                                  {"kirakirarinn", V{scene.clip("chime")}},
                                                  {"spent_se", V{nothing_more}}})
                                     : button(c, {{"jyukys", V{vehicles}}, {"spent_se", V{nothing_more}}});
    const eng::Color fresh = b.sprite()->color;
    EXPECT_EQ(fresh, eng::Color{}) << "a fresh button shows its picture as drawn";
    // A button has one of the two behaviours, and get gives null for the other, so one helper
    // presses every class in the list.
    auto press = [&] {
      if (auto* g = b.get<MachineGroupButton>()) g->onClickAct();
      if (auto* v = b.get<VehicleButton>()) v->onClickAct();
    };
    press();
    scene.world.step();
    EXPECT_EQ(scene.heard("nothing_more"), 0) << "the first press works";
    const eng::Color spent = b.sprite()->color;
    EXPECT_LT(spent.r, 0.7f);
    EXPECT_LT(spent.a, 1.0f);
    EXPECT_TRUE(spent.r == spent.g && spent.g == spent.b) << "grey";

    // The pulse button needs 4.15 s to bring the group back to rest. Waiting longer keeps its
    // first tween out of the scale and tween count noted below.
    scene.seconds(4.2);  // the pulse over
    eng::Object* now = group();
    const eng::Vec3 scale = now ? now->local_scale() : eng::Vec3{};
    // Compared with the count after the presses rather than with zero, so tweens of other objects
    // do not matter.
    const size_t tweens = scene.world.system<eng::Tweens>().running_count();
    scene.world.clear_played_sounds();
    press();
    press();
    scene.world.step();
    EXPECT_EQ(scene.sounds(), (std::vector<std::string>{"nothing_more", "nothing_more"}));
    EXPECT_EQ(group(), now) << "no new group";
    if (now) {
      EXPECT_TRUE(near(now->local_scale(), scale, 1e-7f)) << "no second pulse";
    }
    EXPECT_EQ(scene.world.system<eng::Tweens>().running_count(), tweens);
    EXPECT_EQ(b.sprite()->color, spent);
    // The button goes but the group stays, so the pulse button, last in the list, swells the group
    // that jyukys_BTN2 made.
    scene.world.destroy(&b);
    scene.world.step();
    scene.world.clear_played_sounds();
  }
}

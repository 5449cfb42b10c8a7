// The parental gate's rules: the sum it asks, what passes and what refuses it, the pause after a wrong
// answer, and a gate asked while one is open or where there is none.
#include "engine/core/random.h"
#include "game/common/number_words.h"
#include "game/menus/ParentalGate.h"
#include "game/menus/ParentalGatePuzzle.h"
#include "tests/game/menus/menus_fixture.h"

namespace {

class GateRules : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    build("English", [](Builder&) {});
  }
  // Asks the scene's gate and lets it start; the outcome lands in passed / refused.
  void ask() {
    ask_grown_up(
        *world, [this] { ++passed; }, [this] { ++refused; });
    world->step();
  }
  ParentalGatePanel* panel() const {
    eng::Object* gate = world->find_with_tag("parental_gate");
    return gate ? gate->get<ParentalGatePanel>() : nullptr;
  }
  void key(int digit) { tap("Key" + std::to_string(digit)); }
  int passed = 0;
  int refused = 0;
};

TEST(GatePuzzle, ATwoDigitSumInWordsWhoseDigitsDiffer) {
  eng::Random random(11);
  for (int i = 0; i < 2000; ++i) {
    const GatePuzzle p = make_gate_puzzle(random);
    ASSERT_GE(p.a, 11);
    ASSERT_LE(p.a, 89);
    ASSERT_GE(p.b, 2);
    ASSERT_LE(p.b, 9);
    ASSERT_LE(p.answer(), 99);
    ASSERT_NE(p.tens(), p.ones()) << p.answer();  // one key tapped over and over never answers it
  }
  const struct {
    int n;
    const char* english;
    const char* japanese;
  } words[] = {{7, "seven", "七"},       {10, "ten", "十"},
               {13, "thirteen", "十三"}, {24, "twenty-four", "二十四"},
               {40, "forty", "四十"},    {89, "eighty-nine", "八十九"}};
  for (const auto& w : words) {
    EXPECT_EQ(number_in_words(w.n, false), w.english);
    EXPECT_EQ(number_in_words(w.n, true), w.japanese);
  }
  EXPECT_EQ(gate_question(24, 7, false), "What is twenty-four plus seven?");
  EXPECT_EQ(gate_question(24, 7, true), "二十四 たす 七 は いくつ？");
}

TEST_F(GateRules, OnlyTheSumsDigitsThenOkPassIt) {
  enum Step { Tens, Ones, Other, Ok, Miss, Back };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int passed, refused;
    bool paused;  // a wrong answer pauses every gate
  };
  const Case cases[] = {
      {"the sum, then OK", {Tens, Ones, Ok}, 1, 0, false},
      {"a third digit is not taken", {Tens, Ones, Other, Ok}, 1, 0, false},
      {"the digits the wrong way round", {Ones, Tens, Ok}, 0, 1, true},
      {"one key twice", {Tens, Tens, Ok}, 0, 1, true},
      {"OK after one digit", {Tens, Ok}, 0, 1, true},
      {"a tap beside the keys", {Tens, Miss}, 0, 1, true},
      {"the way back", {Tens, Back}, 0, 1, false},
      {"digits without OK", {Tens, Ones}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build("English", [](Builder&) {});
    passed = refused = 0;
    ask();
    ASSERT_NE(panel(), nullptr);
    ASSERT_FALSE(panel()->waiting());
    const GatePuzzle p = panel()->puzzle();
    EXPECT_EQ(text_of("Question"), gate_question(p.a, p.b, false));
    for (Step s : c.steps) {
      switch (s) {
        case Tens:
          key(p.tens());
          break;
        case Ones:
          key(p.ones());
          break;
        case Other:
          key((p.ones() + 1) % 10);
          break;
        case Ok:
          tap("OkBtn");
          break;
        case Miss:
          tap("Frame");
          break;
        case Back:
          tap("BackBtn");
          break;
      }
    }
    EXPECT_EQ(passed, c.passed);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(count_tag("parental_gate"), c.passed + c.refused ? 0u : 1u);
    EXPECT_EQ(world->system<eng::ParentalGates>().paused(world->time()), c.paused);
  }
}

TEST_F(GateRules, TheTypedDigitsShowAboveThePad) {
  ask();
  const GatePuzzle p = panel()->puzzle();
  EXPECT_EQ(text_of("Entry"), "? ?");
  key(p.tens());
  EXPECT_EQ(text_of("Entry"), std::to_string(p.tens()) + " ?");
  key(p.ones());
  EXPECT_EQ(text_of("Entry"), std::to_string(p.tens()) + " " + std::to_string(p.ones()));
}

TEST_F(GateRules, AfterAWrongAnswerEveryGateWaitsOutThePauseThenAsksAgain) {
  ask();
  tap("Frame");
  ASSERT_EQ(refused, 1);
  // Ten seconds on, a new gate opens waiting: no keys, a request to wait; its keys answer nothing.
  world->run_frames(10 * 60);
  ask();
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->waiting());
  EXPECT_EQ(text_of("Question"), "Not quite. Please wait a moment, then try again.");
  EXPECT_EQ(world->find("Pad"), nullptr);                       // put away: lookups skip it
  EXPECT_EQ(world->find("BackBtn")->local_position().x, 0.0f);  // alone in the middle, not beside nothing
  EXPECT_TRUE(world->system<eng::ParentalGates>().answer_taps(true).empty());
  tap("Frame");  // a tap on the waiting panel does not lengthen the pause
  EXPECT_EQ(refused, 1);
  // When the pause ends the same gate asks a question, and a grown-up passes it.
  world->run_frames(static_cast<int>((ParentalGatePanel::kPauseSeconds - 10) * 60) + 1);
  ASSERT_FALSE(panel()->waiting());
  EXPECT_NE(world->find("Pad"), nullptr);
  EXPECT_EQ(world->find("BackBtn")->local_position().x, -1.9f);  // beside the pad again
  answer_gate(true);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(refused, 1);
}

TEST_F(GateRules, TheWayBackLeavesAWaitingGate) {
  ask();
  tap("OkBtn");  // nothing typed: wrong
  ask();
  ASSERT_TRUE(panel()->waiting());
  tap("BackBtn");
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(count_tag("parental_gate"), 0u);
}

TEST_F(GateRules, AGateAskedWhileOneIsOpenOrWithNoneInTheSceneIsRefusedAtOnce) {
  ask();
  ask();
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(count_tag("parental_gate"), 1u);
  // No gate in the scene: nothing for grown-ups opens.
  world = std::make_unique<eng::World>();
  ask_grown_up(
      *world, [this] { ++passed; }, [this] { ++refused; });
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(passed, 0);
}

}  // namespace

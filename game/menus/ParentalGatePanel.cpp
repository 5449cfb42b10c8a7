/*
 * Puts a sum to the player and runs one of two callbacks. Hold has to come before the answer, so
 * that there is something to run. Start asks at once or, while gates are paused, waits until
 * Update finds the pause over. asking_ and answered_ decide which taps count: the keys, OK and a
 * miss need a question on show, while the way back works during the wait too. Passing and refusing
 * both go through close before their callback.
 */
#include "game/menus/ParentalGatePanel.h"

#include "engine/core/world.h"
#include "engine/input/parental_gate.h"
#include "engine/media/text_label.h"
#include "game/common/language.h"
#include "game/common/number_words.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/ParentalGate.h"

void ParentalGatePanel::Hold(std::function<void()> on_pass, std::function<void()> on_refuse) {
  on_pass_ = std::move(on_pass);
  on_refuse_ = std::move(on_refuse);
}

void ParentalGatePanel::Start() {
  const bool japanese = is_japanese(world());
  if (title) title->text = japanese ? "おうちの方へ" : "For grown-ups";
  if (back_text) back_text->text = japanese ? "もどる" : "Back";
  if (world().system<eng::ParentalGates>().paused(time()))
    wait();
  else
    ask();
}

void ParentalGatePanel::Update() {
  // wait leaves asking_ false, so the question comes once, when the pause ends; answered_ keeps a
  // panel already refused from asking again.
  if (!asking_ && !answered_ && !world().system<eng::ParentalGates>().paused(time())) ask();
}

void ParentalGatePanel::ask() {
  asking_ = true;
  puzzle_ = make_gate_puzzle(random());
  typed_.clear();
  const bool japanese = is_japanese(world());
  if (question) question->text = gate_question(puzzle_.a, puzzle_.b, japanese);
  if (hint) hint->text = japanese ? "答えを入れて、OKを押してください" : "Type the answer, then press OK.";
  if (eng::Object* p = pad.get()) p->set_shown(true);
  place_back(true);
  show_entry();
  // How a script answers: as an adult (the sum's digits, then OK) or as a child (the first digit twice:
  // never the sum, whose digits differ).
  std::vector<eng::Object*> right, wrong;
  // Key k stands for digit k. For 24 + 7 = 31 the right taps are 3, 1, OK and the wrong ones 3, 3,
  // OK.
  if (keys.size() == 10 && ok) {
    eng::Object* tens = keys[static_cast<size_t>(puzzle_.tens())].get();
    eng::Object* ones = keys[static_cast<size_t>(puzzle_.ones())].get();
    right = {tens, ones, ok.get()};
    wrong = {tens, tens, ok.get()};
  }
  world().system<eng::ParentalGates>().opened(object(), right, wrong);
}

void ParentalGatePanel::wait() {
  asking_ = false;
  const bool japanese = is_japanese(world());
  if (question)
    question->text = japanese ? "答えがちがいます。少し待ってから、もう一度どうぞ。"
                              : "Not quite. Please wait a moment, then try again.";
  if (hint) hint->text.clear();
  if (eng::Object* p = pad.get()) p->set_shown(false);
  place_back(false);
  // No question is on show, so there are no taps to offer as an answer.
  world().system<eng::ParentalGates>().opened(object(), {}, {});
}

void ParentalGatePanel::place_back(bool beside_pad) {
  eng::Object* b = back.get();
  if (!b) return;
  // Saved on the first call, before the button is ever moved: wait puts it at x 0, and a later ask
  // needs the template's place back.
  if (!back_x_) back_x_ = b->local_position().x;
  eng::Vec3 p = b->local_position();
  p.x = beside_pad ? *back_x_ : 0.0f;
  b->set_local_position(p);
}

void ParentalGatePanel::show_entry() {
  if (!entry) return;
  std::string shown;
  // One typed digit 3 shows as "3 ?", and an empty entry as "? ?".
  for (size_t k = 0; k < 2; ++k) {
    if (k) shown += " ";
    shown += k < typed_.size() ? typed_.substr(k, 1) : "?";
  }
  entry->text = shown;
}

void ParentalGatePanel::onClickKey(int digit) {
  if (answered_ || !asking_ || digit < 0 || digit > 9) return;
  if (typed_.size() < 2) typed_ += static_cast<char>('0' + digit);  // a third digit is not taken
  show_entry();
}

void ParentalGatePanel::onClickOk() {
  if (answered_ || !asking_) return;
  // Compared as text, so an unfinished entry is a wrong answer too: when 31 is wanted, a lone 3
  // and OK refuses the gate and starts the pause.
  if (typed_ != std::to_string(puzzle_.answer())) return refuse(true);
  close();
  if (on_pass_) on_pass_();
}

void ParentalGatePanel::onClickMiss() {
  // During the wait a tap beside the keys does nothing, so it neither refuses the gate nor
  // lengthens the pause.
  if (!answered_ && asking_) refuse(true);
}

void ParentalGatePanel::onClickBack() {
  if (!answered_) refuse(false);
}

void ParentalGatePanel::refuse(bool pause) {
  // The pause is kept by the world's system and so outlives this panel. A wrong answer at time 100
  // holds gates back until 120.
  if (pause) world().system<eng::ParentalGates>().pause_until(time() + kPauseSeconds);
  close();
  if (on_refuse_) on_refuse_();
}

void ParentalGatePanel::close() {
  // From here on the tap handlers and Update do nothing, so one gate gives one answer.
  answered_ = true;
  destroy(&object());
}

REGISTER_BEHAVIOUR(ParentalGatePanel) {
  // ask indexes the keys by digit, hence the minimum of ten. The title, hint, back text and way
  // back are not required, and each is checked before use.
  c.field("title", &ParentalGatePanel::title)
      .field("question", &ParentalGatePanel::question)
      .field("hint", &ParentalGatePanel::hint)
      .field("entry", &ParentalGatePanel::entry)
      .field("back_text", &ParentalGatePanel::back_text)
      .field("back", &ParentalGatePanel::back)
      .field("pad", &ParentalGatePanel::pad)
      .field("keys", &ParentalGatePanel::keys)
      .field("ok", &ParentalGatePanel::ok)
      .require_min_size("keys", 10)
      .require_object("question")
      .require_object("entry")
      .require_object("pad")
      .require_object("ok")
      .method("onClickKey", &ParentalGatePanel::onClickKey)
      .method("onClickOk", &ParentalGatePanel::onClickOk)
      .method("onClickMiss", &ParentalGatePanel::onClickMiss)
      .method("onClickBack", &ParentalGatePanel::onClickBack)
      .partner(kLanguageFlag)
      .partner(kParentalGate);
}

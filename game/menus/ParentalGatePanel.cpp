/*
 * Holds a link and a callback while a sum is on screen. Hold() stores them, Start() draws the sum
 * and fills the labels, and a button press ends in close(), with the link opened only if the index
 * matches.
 */
#include "game/menus/ParentalGatePanel.h"

#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "engine/system/system_info.h"
#include "game/common/language.h"
#include "game/common/number_words.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGate.h"

void ParentalGatePanel::Hold(std::string url, std::function<void()> after_open) {
  url_ = std::move(url);
  after_open_ = std::move(after_open);
}

void ParentalGatePanel::Start() {
  sum = eng::make_gate_sum(random());
  const bool japanese = is_japanese(world());
  if (title) title->text = japanese ? "おうちの方へ" : "For grown-ups";
  if (question) question->text = gate_question(sum.a, sum.b, japanese);
  if (back_text) back_text->text = japanese ? "もどる" : "Back";
  // Stops at the shorter of the two lists, so spare buttons keep their text.
  for (size_t k = 0; k < answers.size() && k < sum.answers.size(); ++k)
    if (eng::Object* b = answers[k].get(); b && b->text()) b->text()->text = std::to_string(sum.answers[k]);
  if (answers.size() == 3) {
    eng::Object* right = answers[static_cast<size_t>(sum.right)].get();
    // The next index, wrapped round, is a wrong answer: right = 2 gives (2 + 1) % 3 = 0.
    eng::Object* wrong = answers[static_cast<size_t>((sum.right + 1) % 3)].get();
    if (right && wrong) world().system<eng::ParentalGates>().opened(object(), *right, *wrong);
  }
}

void ParentalGatePanel::onClickAnswer(int k) {
  if (answered_) return;
  const bool solved = k == sum.right;
  // Closing first sets answered_, so a second press is ignored. url_ and after_open_ are still
  // read below, which relies on destroy() keeping the panel alive until this call ends.
  close();
  if (!solved) return;
  eng::SystemInfo* system = world().services().system;
  // A missing system service counts as a link that could not be opened, so the notice appears.
  const bool opened = system && system->open_url(url_);
  if (!opened)
    if (ParentalGate* gate = find_partner(world(), kParentalGate)) gate->ShowLinkNotice();
  if (after_open_) after_open_();
}

void ParentalGatePanel::onClickBack() {
  if (!answered_) close();
}

void ParentalGatePanel::close() {
  answered_ = true;
  destroy(&object());
}

REGISTER_BEHAVIOUR(ParentalGatePanel) {
  c.field("title", &ParentalGatePanel::title)
      .field("question", &ParentalGatePanel::question)
      .field("back_text", &ParentalGatePanel::back_text)
      .field("answers", &ParentalGatePanel::answers)
      .require_min_size("answers", 3)
      .require_object("question")
      .method("onClickAnswer", &ParentalGatePanel::onClickAnswer)
      .method("onClickBack", &ParentalGatePanel::onClickBack)
      .partner(kLanguageFlag)
      .partner(kParentalGate);
}

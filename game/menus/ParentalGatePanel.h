#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/menus/ParentalGatePuzzle.h"

// The drawn parental gate: "What is twenty-four plus seven?" in the player's language, a number pad with
// the typed answer above it, an OK key and a way back. The right two digits and OK pass the gate. A wrong
// answer, or a tap on the panel beside the keys (where a child's random taps mostly land), refuses it and
// pauses every gate for a while: one that opens meanwhile waits, then asks a new question. The way back
// refuses it too, without the pause.
class ParentalGatePanel : public eng::Behaviour {
 public:
  static constexpr double kPauseSeconds = 20;

  eng::TextLabel* title = nullptr;
  eng::TextLabel* question = nullptr;
  eng::TextLabel* hint = nullptr;
  eng::TextLabel* entry = nullptr;  // the digits typed so far
  eng::TextLabel* back_text = nullptr;
  eng::WeakRef pad;                // the keys, OK and the typed answer, put away while the gate waits
  std::vector<eng::WeakRef> keys;  // ten keys, key k bound to onClickKey(k)
  eng::WeakRef ok;                 // bound to onClickOk
  eng::WeakRef back;               // the way back: beside the pad while asking, in the middle while waiting

  // What to run once passed or refused (given by ParentalGate before the gate starts).
  void Hold(std::function<void()> on_pass, std::function<void()> on_refuse);

  void Start() override;
  void Update() override;
  void onClickKey(int digit);
  void onClickOk();
  void onClickMiss();
  void onClickBack();

  bool waiting() const { return !asking_; }
  const GatePuzzle& puzzle() const { return puzzle_; }

 private:
  void ask();
  void wait();
  void show_entry();
  void place_back(bool beside_pad);
  void refuse(bool pause);
  void close();

  GatePuzzle puzzle_;
  std::string typed_;
  std::function<void()> on_pass_;
  std::function<void()> on_refuse_;
  std::optional<float> back_x_;  // the way back's place beside the pad, from its template
  bool asking_ = false;
  bool answered_ = false;
};

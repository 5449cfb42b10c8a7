#pragma once

#include "engine/core/behaviour.h"

// The language flag: Japanese on a Japanese device, English otherwise. Decided once, on creation.
class LocalizationController : public eng::Behaviour {
 public:
  bool ForceEnglish = false;

  void Awake() override;
  bool IsJapanese() const { return _isJapanese; }

 private:
  bool _isJapanese = false;
};

// Asked through is_japanese() and in_language() of game/common/language.h.

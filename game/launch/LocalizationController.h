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

// The flag on the named scene object ("_ScriptFolder" or "Localization"); English when there is none.
bool is_japanese(eng::World& world, const std::string& holder = "_ScriptFolder");

/*
 * Compares the platform's language with "Japanese" and lets the editor switch override the answer.
 */
#include "game/launch/LocalizationController.h"

#include "engine/core/world.h"
#include "engine/system/system_info.h"

void LocalizationController::Awake() {
  const eng::SystemInfo* system = world().services().system;
  // A world without a platform counts as not Japanese.
  if (system && system->language() == "Japanese") {
    _isJapanese = true;
    log().info("******************** ローカリゼーション自動　日本語だ");
  } else {
    _isJapanese = false;
    log().info("******************** ローカリゼーション自動　外国語だ");
  }
  // Checked last so that it wins on a Japanese device too.
  if (ForceEnglish) {
    _isJapanese = false;
    log().info("******************** ローカリゼーション　強制的に英語にする");
  }
}

REGISTER_BEHAVIOUR(LocalizationController) {
  c.field("ForceEnglish", &LocalizationController::ForceEnglish);
}

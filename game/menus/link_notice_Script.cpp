/*
 * Fills in the notice's caption, swells it in and sets its own removal, all in Start; a tap only
 * brings the removal forward.
 */
#include "game/menus/link_notice_Script.h"

#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "game/common/language.h"
#include "game/common/popup_swell.h"
#include "game/launch/LocalizationController.h"

void link_notice_Script::Start() {
  if (caption)
    caption->text =
        in_language<const char*>(world(), "リンクを ひらけませんでした", "The link could not be opened.");
  // Without a panel, or once it is gone, the root itself swells.
  play_popup_swell(panel ? *panel.get() : object());
  // The removal is delayed: with the default, the notice goes 3 seconds after Start.
  destroy(&object(), seconds);
}

void link_notice_Script::onClickAct() {
  destroy(&object());
}

REGISTER_BEHAVIOUR(link_notice_Script) {
  c.field("caption", &link_notice_Script::caption)
      .field("panel", &link_notice_Script::panel)
      .field("seconds", &link_notice_Script::seconds)
      .method("onClickAct", &link_notice_Script::onClickAct)
      .partner(kLanguageFlag);
}

/*
 * Fills the alert's labels once and then watches the connection each frame. When the network is
 * reachable again, it sets the check's netOff back to 0 and removes the alert after a delay of one
 * second.
 */
#include "game/launch/net_alt_Script.h"

#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/launch/NetCheckScript.h"

void net_alt_Script::Awake() {
  NetCheck = find_partner(world(), kNetCheck);
}

void net_alt_Script::Start() {
  const bool ja = is_japanese(world());
  // Each label may be left unset in the editor; its text is then skipped and the others are still
  // filled.
  auto set = [](eng::TextLabel* label, const char* text) {
    if (label) label->text = text;
  };
  if (ja) {
    set(TitleText, "ネットワークエラー");
    set(Main_L_Text,
        "ネットワークにつながっていないようです。<BR>通信環境の良いところで再度おためし下さい。");
    set(Main_android_Text,
        "広告費用により運営されている為、通信により<br>"
        "広告を表示する必要があります。ご了承の上、ご利用下さい。");
  } else {
    set(TitleText, "network error");
    set(Main_L_Text,
        "It seems like you are not connected to the network.<BR>Please try again in a place with a good "
        "communication environment.");
    set(Main_android_Text,
        "Since it is operated by advertising expenses, it is necessary to display advertisements through "
        "communication. <br>Please understand this before using.");
  }
}

void net_alt_Script::Update() {
  if (!network_reachable(world())) return;
  // Stands before the guard below, so netOff is written again on each online frame until the alert
  // is gone.
  if (NetCheckScript* check = NetCheck.get()) check->SetNetOff(0);
  if (removal_scheduled) return;  // one delayed removal is enough
  // The alert keeps updating during the delay: at 60 frames per second, about 60 further calls
  // would each ask for a removal. Once scheduled, it stands even if the connection drops again.
  removal_scheduled = true;
  destroy(&object(), 1.0);
}

REGISTER_BEHAVIOUR(net_alt_Script) {
  c.field("TitleText", &net_alt_Script::TitleText)
      .field("Main_L_Text", &net_alt_Script::Main_L_Text)
      .field("Main_android_Text", &net_alt_Script::Main_android_Text)
      .partner(kNetCheck)
      .partner(kLanguageFlag);
}

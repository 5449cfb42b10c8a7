/*
 * Decides in Start how the intro ends: test mode first, then the iOS stop, then the launch flag
 * "kidou". Both values of the flag lead to the title scene; they differ in what is stored and
 * logged.
 */
#include "game/launch/intro_controller_Script.h"

#include "engine/store/preference_store.h"
#include "engine/system/system_info.h"
#include "game/common/partners.h"
#include "game/launch/scene_loading.h"

void intro_controller_Script::LoadScene(std::string sceneName) {
  start_routine(load_scene_routine(*this, std::move(sceneName), LoadPanel.get(), async));
}

void intro_controller_Script::Start() {
  const eng::SystemInfo* system = world().services().system;
  const eng::Platform platform = system ? system->platform() : eng::Platform::Other;
  // 1 is iOS, 2 the editor and 0 everything else, including a world without a platform.
  oscheck = platform == eng::Platform::IOS ? 1 : platform == eng::Platform::Editor ? 2 : 0;
  // Must come before the LoadScene calls below, which pass the panel on.
  LoadPanel = find_load_panel(world());
  eng::PreferenceStore* prefs = world().services().preferences;

  // Tested before the platform, so test mode loads the title on iOS too.
  if (ForceTest) {
    Kidou_num = 0;
    if (prefs) {
      prefs->SetInt("kidou", 0);
      prefs->Save();
    }
    LoadScene("TitleScene");
    log().info("テストモードで起動");
    return;
  }
  // Returns before "kidou" is read or written.
  if (oscheck == 1) {
    log().info("iOSだにゃー");
    return;
  }
  // Without a store every launch counts as the first.
  Kidou_num = prefs ? prefs->GetInt("kidou", 0) : 0;
  if (Kidou_num != 0) {
    LoadScene("TitleScene");
    log().info("2回目以降" + eng::number_text(Kidou_num));
  } else {
    log().info("1回目" + eng::number_text(Kidou_num));
    Kidou_num = 1;
    log().info("起動回数追加" + eng::number_text(Kidou_num));
    if (prefs) {
      // A mark, not a counter: later launches find 1 and write nothing.
      prefs->SetInt("kidou", 1);
      prefs->Save();
    }
    LoadScene("TitleScene");
  }
  if (oscheck == 0) log().info("androidだにゃー");
}

REGISTER_BEHAVIOUR(intro_controller_Script) {
  c.field("Kidou_num", &intro_controller_Script::Kidou_num)
      .field("ForceTest", &intro_controller_Script::ForceTest)
      .method("LoadScene", &intro_controller_Script::LoadScene)
      .partner(kLoadPanel);
}

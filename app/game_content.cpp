/*
 * Prepares what a run needs before its world exists: loaded content, a start scene known to be in
 * it, the data folder and the templates for the desktop looks. Failures become one line on err and
 * exit code 1.
 */
#include "app/game_content.h"

#include "engine/store/data_dir.h"

namespace app {

int load_game_content(const Options& options, eng::Content& content, std::string& scene, std::ostream& err) {
  if (!content.load(options.content_dir)) {
    // Only the first problem is printed, so a failed load must have recorded at least one.
    err << "train-ride: " << content.problems().front().text() << '\n';
    return 1;
  }
  // The scene is stored before it is checked, so the message can name it.
  scene = options.scene.empty() ? content.first_scene() : options.scene;
  if (!content.scene(scene)) {
    err << "train-ride: no scene named \"" << scene << "\" in " << options.content_dir << '\n';
    return 1;
  }
  return 0;
}

std::filesystem::path data_dir_of(const Options& options) {
  return options.data_dir.empty() ? eng::user_data_dir() : std::filesystem::path(options.data_dir);
}

eng::DesktopLooks desktop_looks(const eng::Content& content) {
  eng::DesktopLooks looks;
  looks.house_banner = content.template_by_id("house_banner");
  looks.break_card_ja = content.template_by_id("ad_break_j");
  looks.break_card_en = content.template_by_id("ad_break_e");
  looks.consent_form_ja = content.template_by_id("consent_form_j");
  looks.consent_form_en = content.template_by_id("consent_form_e");
  return looks;
}

}  // namespace app

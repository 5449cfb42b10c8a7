/*
 * Picks a caption by language, fills in the developer's name and moves the text into the label; a
 * null label is skipped.
 */
#include "game/menus/menu_captions.h"

#include "engine/media/text_label.h"
#include "engine/scene/settings.h"
#include "game/ads/ad_settings.h"
#include "game/common/language.h"

void set_menu_caption(eng::World& world, eng::TextLabel* label, std::string_view japanese,
                      std::string_view english) {
  if (!label) return;
  std::string text(in_language(world, japanese, english));
  constexpr std::string_view kName = "{developer}";
  // Only the first placeholder is replaced: with the name "Abc", "{developer} Website" becomes
  // "Abc Website".
  if (const size_t at = text.find(kName); at != std::string::npos)
    text.replace(at, kName.size(), app_settings(world).developer);
  label->text = std::move(text);
}

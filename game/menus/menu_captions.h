#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace eng {
class TextLabel;
}

// Sets a menu caption in the player's language; "{developer}" stands for the developer's name from the
// settings file.
void set_menu_caption(eng::World& world, eng::TextLabel* label, std::string_view japanese,
                      std::string_view english);

// The menus' captions: the title, then the buttons.
inline constexpr std::string_view kSupportJ = "サポート", kSupportE = "Support";
inline constexpr std::string_view kPrivacyJ = "プライバシーポリシー", kPrivacyE = "Privacy Policy";
inline constexpr std::string_view kInquiryJ = "お問い合わせ", kInquiryE = "Inquiry";

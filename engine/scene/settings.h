#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/problem.h"

namespace eng {

// The app's settings file (content/settings.json): the developer's name, its outbound links, its ad unit ids,
// the switch for test ads, the ad keywords and the consent service's test devices. Read with the content; the
// behaviours reach it through the world's services.
//
//   {"developer": "QUILBO", "links": {"PP_j_link": "https://..."}, "ad_units": {"banner":
//   "ca-app-pub-.../..."},
//    "test_ads": false, "keywords": {"banner_ja": ["..."]}, "consent_test_devices": ["<32 hex digits>"]}
struct Settings {
  std::string developer;                                  // the name the menus' captions give the developer
  std::map<std::string, std::string, std::less<>> links;  // https, or a store application's own link
  std::map<std::string, std::string, std::less<>> ad_units;  // production ad unit ids
  bool test_ads = false;  // request the ad network's sample units instead of the production ones
  std::map<std::string, std::vector<std::string>, std::less<>> keywords;
  std::vector<std::string> consent_test_devices;  // hashed ids of the developers' test devices

  // An entry, or empty when there is none.
  std::string link(std::string_view name) const;
  std::string ad_unit(std::string_view name) const;
  std::vector<std::string> keyword_list(std::string_view name) const;
};

// The longest link the game opens. Far above any real page or store address, far below what a command line
// or an intent can carry.
inline constexpr size_t kMaxLinkLength = 2048;

// True for "https://host..." and for the store applications' own schemes ("market://", "itms-apps://"), up to
// kMaxLinkLength characters, with no user information before the host ("https://a.example@b.example/" opens
// b.example while it reads as a.example).
bool is_outbound_link(std::string_view link);
// Why a link is not an outbound link ("not an https link or a store link", "longer than ...", "not a plain
// link: user information ..."), or empty when it is one.
std::string outbound_link_problem(std::string_view link);
// An ad unit id as the ad network issues them: "ca-app-pub-" 16 digits "/" 10 digits.
bool is_ad_unit_id(std::string_view id);
// A name to show in a caption: 1 to 40 bytes of UTF-8 text without control characters or markup (< >).
bool is_display_name(std::string_view name);
// A hashed test device id: 32 hexadecimal digits.
bool is_test_device_id(std::string_view id);

// Reads a settings document; every entry that is not well formed is a problem under `file` and is left out.
Settings read_settings(std::string_view json, const std::string& file, std::vector<Problem>& problems);

}  // namespace eng

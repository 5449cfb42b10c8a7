/*
 * Turns the settings text into a Settings value, keeping an entry only when its form passes a
 * check. read_settings takes the keys one after another; an entry that fails adds a Problem and is
 * dropped while the rest still load. The link and ad unit maps share one reader, which is given
 * the check to apply. The lookups answer an unknown name with an empty value.
 */
#include "engine/scene/settings.h"

#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

namespace {

// The last line makes an empty string fail, although the loop finds nothing wrong in it.
bool all_of(std::string_view s, bool (*ok)(char)) {
  for (char ch : s)
    if (!ok(ch)) return false;
  return !s.empty();
}
bool is_digit(char ch) {
  return ch >= '0' && ch <= '9';
}
bool is_hex(char ch) {
  return is_digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
// What a link may hold: printable ASCII without spaces, quotes or angle brackets.
bool is_link_char(char ch) {
  // Bytes of 0x80 and above fail either way: as negative values where char is signed, by the upper
  // bound where it is not.
  return ch > ' ' && ch < 0x7f && ch != '"' && ch != '<' && ch != '>' && ch != '\\';
}

// An absent key is no problem and leaves `out` as it was. `what` completes the message after "not
// ".
void read_string_map(const json& root, const char* key, const std::string& file,
                     std::vector<Problem>& problems, std::map<std::string, std::string, std::less<>>& out,
                     bool (*check)(std::string_view), const char* what) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (!it->is_object()) {
    problems.push_back({file, "", key, "not an object"});
    return;
  }
  for (const auto& [name, value] : it->items()) {
    // The type is tested first because get<std::string>() throws on any other kind of value.
    if (!value.is_string() || !check(value.get<std::string>())) {
      problems.push_back({file, key, name, std::string("not ") + what});
      continue;
    }
    out[name] = value.get<std::string>();
  }
}

}  // namespace

std::string Settings::link(std::string_view name) const {
  auto it = links.find(name);
  return it == links.end() ? std::string() : it->second;
}

std::string Settings::ad_unit(std::string_view name) const {
  auto it = ad_units.find(name);
  return it == ad_units.end() ? std::string() : it->second;
}

// read_settings refuses empty lists, so for its result an empty answer means the name is missing.
std::vector<std::string> Settings::keyword_list(std::string_view name) const {
  auto it = keywords.find(name);
  return it == keywords.end() ? std::vector<std::string>() : it->second;
}

bool is_outbound_link(std::string_view link) {
  if (!all_of(link, is_link_char)) return false;
  for (std::string_view scheme : {"https://", "market://", "itms-apps://"}) {
    if (!link.starts_with(scheme)) continue;
    const std::string_view rest = link.substr(scheme.size());
    // A web page needs a host; a store link needs something to open.
    return !rest.empty() && rest.front() != '/';
  }
  return false;
}

bool is_ad_unit_id(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  if (!id.starts_with(prefix)) return false;
  id.remove_prefix(prefix.size());
  // The length test must come first: it keeps id[16] and substr(17) within the text.
  return id.size() == 16 + 1 + 10 && id[16] == '/' && all_of(id.substr(0, 16), is_digit) &&
         all_of(id.substr(17), is_digit);
}

bool is_test_device_id(std::string_view id) {
  return id.size() == 32 && all_of(id, is_hex);
}

Settings read_settings(std::string_view text, const std::string& file, std::vector<Problem>& problems) {
  Settings settings;
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    problems.push_back({file, "", "", "not a JSON object"});
    return settings;
  }
  // An unknown key is only reported; the known ones are still read below.
  for (const auto& [key, value] : root.items())
    if (key != "links" && key != "ad_units" && key != "test_ads" && key != "keywords" &&
        key != "consent_test_devices")
      problems.push_back({file, "", key, "not a key of the settings"});

  read_string_map(root, "links", file, problems, settings.links, is_outbound_link,
                  "an https link or a store link");
  read_string_map(root, "ad_units", file, problems, settings.ad_units, is_ad_unit_id, "an ad unit id");

  // Only a JSON boolean counts: 1 or "true" is reported and the default false stays.
  if (auto it = root.find("test_ads"); it != root.end()) {
    if (it->is_boolean())
      settings.test_ads = it->get<bool>();
    else
      problems.push_back({file, "", "test_ads", "not true or false"});
  }

  if (auto it = root.find("keywords"); it != root.end()) {
    if (!it->is_object()) {
      problems.push_back({file, "", "keywords", "not an object"});
    } else {
      for (const auto& [name, list] : it->items()) {
        // One bad word drops the whole list: ["a", ""] stores nothing. The && chain stops before
        // get<std::string>() on a non-string.
        bool good = list.is_array() && !list.empty();
        if (good)
          for (const auto& word : list) good = good && word.is_string() && !word.get<std::string>().empty();
        if (!good) {
          problems.push_back({file, "keywords", name, "not a list of words"});
          continue;
        }
        settings.keywords[name] = list.get<std::vector<std::string>>();
      }
    }
  }

  if (auto it = root.find("consent_test_devices"); it != root.end()) {
    if (!it->is_array()) {
      problems.push_back({file, "", "consent_test_devices", "not a list"});
    } else {
      // Unlike a keyword list, ids are judged singly, so a bad one does not cost the others.
      for (const auto& id : *it) {
        if (id.is_string() && is_test_device_id(id.get<std::string>()))
          settings.consent_test_devices.push_back(id.get<std::string>());
        else
          problems.push_back({file, "", "consent_test_devices", "not a test device id (32 hex digits)"});
      }
    }
  }
  return settings;
}

}  // namespace eng

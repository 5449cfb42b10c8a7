/*
 * Turns the text of a settings document into a Settings value and holds the rules its entries must
 * pass. The reader parses the text once, reports keys it does not know, then takes each section on
 * its own, so a bad entry costs only itself or its list and adds a Problem. The link and ad unit
 * sections share one map reader that takes the rule as a function. The lookups at the top answer a
 * missing name with an empty result, which is also what callers see for an entry that was dropped.
 */
#include "engine/scene/settings.h"

#include <functional>

#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

namespace {

// Empty text fails, so callers need no separate test for it; an empty link is refused this way.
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
  // The backslash is barred too, since browsers read it as "/" in a web address and would end the
  // host elsewhere than the check below does. Bytes of 0x80 and above fail whether char is signed
  // or not.
  return ch > ' ' && ch < 0x7f && ch != '"' && ch != '<' && ch != '>' && ch != '\\';
}

// `check` gives why a value is not good, or empty when it is.
void read_string_map(const json& root, const char* key, const std::string& file,
                     std::vector<Problem>& problems, std::map<std::string, std::string, std::less<>>& out,
                     const std::function<std::string(std::string_view)>& check) {
  auto it = root.find(key);
  // An absent section is not a problem; the map stays empty.
  if (it == root.end()) return;
  if (!it->is_object()) {
    problems.push_back({file, "", key, "not an object"});
    return;
  }
  for (const auto& [name, value] : it->items()) {
    // A value that is not a string borrows the message `check` gives for empty text. So `check`
    // must refuse empty text, or the get below would throw on a number or an object.
    const std::string why = value.is_string() ? check(value.get<std::string>()) : check("");
    if (!why.empty()) {
      problems.push_back({file, key, name, why});
      continue;
    }
    out[name] = value.get<std::string>();
  }
}

}  // namespace

std::string Settings::link(std::string_view name) const {
  // The maps compare with std::less<>, so a string_view is looked up without building a string.
  auto it = links.find(name);
  return it == links.end() ? std::string() : it->second;
}

std::string Settings::ad_unit(std::string_view name) const {
  auto it = ad_units.find(name);
  return it == ad_units.end() ? std::string() : it->second;
}

std::vector<std::string> Settings::keyword_list(std::string_view name) const {
  auto it = keywords.find(name);
  return it == keywords.end() ? std::vector<std::string>() : it->second;
}

std::string outbound_link_problem(std::string_view link) {
  if (link.size() > kMaxLinkLength)
    return "longer than the " + std::to_string(kMaxLinkLength) + " characters a link may have (it has " +
           std::to_string(link.size()) + ")";
  const std::string not_a_link = "not an https link or a store link";
  if (!all_of(link, is_link_char)) return not_a_link;
  for (std::string_view scheme : {"https://", "market://", "itms-apps://"}) {
    if (!link.starts_with(scheme)) continue;
    const std::string_view rest = link.substr(scheme.size());
    // A web page needs a host; a store link needs something to open.
    if (rest.empty() || rest.front() == '/') return not_a_link;
    // The authority ends at the first "/", "?" or "#"; an "@" inside it puts a user name before the host.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
      return "not a plain link: user information (\"" +
             std::string(authority.substr(0, authority.rfind('@') + 1)) +
             "\") stands before the host, so it opens " +
             std::string(authority.substr(authority.rfind('@') + 1)) + ", not what it seems to name";
    return "";
  }
  return not_a_link;
}

bool is_outbound_link(std::string_view link) {
  return outbound_link_problem(link).empty();
}

bool is_ad_unit_id(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  if (!id.starts_with(prefix)) return false;
  id.remove_prefix(prefix.size());
  // The length is tested first, which keeps id[16] and substr(17) inside the text: 16 digits at 0
  // to 15, "/" at 16, 10 digits from 17 to 26.
  return id.size() == 16 + 1 + 10 && id[16] == '/' && all_of(id.substr(0, 16), is_digit) &&
         all_of(id.substr(17), is_digit);
}

bool is_display_name(std::string_view name) {
  // The limit counts bytes, so a name in three-byte UTF-8 characters may have at most 13 of them.
  if (name.empty() || name.size() > 40) return false;
  for (char ch : name) {
    // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and be taken
    // for control characters.
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f || ch == '<' || ch == '>') return false;
  }
  return true;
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
  for (const auto& [key, value] : root.items())
    if (key != "developer" && key != "links" && key != "ad_units" && key != "test_ads" && key != "keywords" &&
        key != "consent_test_devices")
      problems.push_back({file, "", key, "not a key of the settings"});

  if (auto it = root.find("developer"); it != root.end()) {
    if (it->is_string() && is_display_name(it->get<std::string>()))
      settings.developer = it->get<std::string>();
    else
      problems.push_back({file, "", "developer", "not a name (1 to 40 characters, no < or >)"});
  }

  read_string_map(root, "links", file, problems, settings.links, outbound_link_problem);
  read_string_map(root, "ad_units", file, problems, settings.ad_units, [](std::string_view id) {
    return is_ad_unit_id(id) ? std::string() : std::string("not an ad unit id");
  });

  if (auto it = root.find("test_ads"); it != root.end()) {
    // Only a JSON boolean counts; 1 or "true" is reported and the default, false, stays.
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
        bool good = list.is_array() && !list.empty();
        // One bad word drops the whole list: ["a", 3] leaves no entry under that name. `good` is
        // tested first, and is_string before get, so get never meets a value that is not a string.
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
      // Unlike keywords, ids are judged one by one, and the good ones are kept.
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

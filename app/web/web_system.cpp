#include "app/web/web_system.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

namespace app {

namespace {

// clang-format off
EM_JS(char*, browser_language, (), {
  return allocateUTF8((navigator.languages && navigator.languages[0]) || navigator.language || "");
});

EM_JS(int, browser_online, (), {
  return navigator.onLine ? 1 : 0;
});

// With noopener the browser hands back no window even when the tab opened: only an error counts as failure.
EM_JS(int, open_in_new_tab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

bool is_web_link(const std::string& url) {
  std::string scheme;
  for (char c : url.substr(0, url.find("://")))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return eng::DesktopSystem::is_openable_url(url) && (scheme == "http" || scheme == "https");
}

}  // namespace

WebSystem::WebSystem() {
  char* language = browser_language();
  // "ja-JP" reads as the locale "ja_JP" does.
  language_ = eng::DesktopSystem::language_from_locale(language ? language : "");
  std::free(language);
}

eng::Reachability WebSystem::reachability() const {
  return browser_online() ? eng::Reachability::ViaLocalArea : eng::Reachability::NotReachable;
}

bool WebSystem::open_url(const std::string& url) {
  if (!is_web_link(url)) return false;
  return open_in_new_tab(url.c_str()) != 0;
}

}  // namespace app

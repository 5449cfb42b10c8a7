#include "engine/system/desktop_system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>
#include <utility>

extern char** environ;

namespace eng {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string locale_from_env() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

DesktopSystem::DesktopSystem(std::string opener, std::chrono::milliseconds verdict_wait)
    : opener_(std::move(opener)),
      verdict_wait_(verdict_wait),
      language_(language_from_locale(locale_from_env())) {}

DesktopSystem::~DesktopSystem() {
  reap_finished_openers();
}

std::string DesktopSystem::language_from_locale(std::string_view locale) {
  // "ll_CC.codeset@modifier": the language code is what comes before the first separator.
  const std::string code = lower(locale.substr(0, locale.find_first_of("_.@-")));
  if (code.empty() || code == "c" || code == "posix") return "English";
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"ar", "Arabic"},   {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
      {"el", "Greek"},    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},
      {"fr", "French"},   {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"},
      {"it", "Italian"},  {"ja", "Japanese"},  {"ko", "Korean"},     {"nb", "Norwegian"},
      {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
      {"ro", "Romanian"}, {"ru", "Russian"},   {"sv", "Swedish"},    {"th", "Thai"},
      {"tr", "Turkish"},  {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
  };
  for (const auto& [iso, name] : kNames)
    if (code == iso) return std::string(name);
  return "Unknown";
}

bool DesktopSystem::is_openable_url(std::string_view url) {
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep + 3 >= url.size()) return false;
  const std::string scheme = lower(url.substr(0, sep));
  return scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms-apps";
}

bool DesktopSystem::open_url(const std::string& url) {
  reap_finished_openers();
  if (!is_openable_url(url)) return false;
  // An argument vector, no shell: the link reaches the opener as one word, whatever it holds.
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open exits at once with a failure when nothing can open the link; when it has handed the link to a
  // browser it exits with success, or keeps running with the browser.
  const auto until = std::chrono::steady_clock::now() + verdict_wait_;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0) return false;
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  openers_.push_back(pid);
  return true;
}

void DesktopSystem::reap_finished_openers() {
  std::erase_if(openers_, [](pid_t pid) {
    const pid_t r = waitpid(pid, nullptr, WNOHANG);
    return r != 0;  // reaped, or no longer ours to wait for
  });
}

}  // namespace eng

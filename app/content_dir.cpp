#include "app/content_dir.h"

#include <system_error>

namespace app {

namespace {

bool holds_content(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_regular_file(dir / "game.json", ec);
}

}  // namespace

std::filesystem::path find_content_dir(const std::filesystem::path& binary_dir,
                                       const std::filesystem::path& installed,
                                       const std::filesystem::path& built_in) {
  if (!binary_dir.empty()) {
    if (holds_content(binary_dir / "content")) return binary_dir / "content";
    if (!installed.empty() && holds_content(binary_dir / installed))
      return (binary_dir / installed).lexically_normal();
  }
  return built_in;
}

std::filesystem::path running_binary_dir() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The kernel's link to the binary, whatever path it was started by (a symbolic link to it included).
  std::error_code ec;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && binary.is_absolute()) return binary.parent_path();
#endif
  // Under node the running binary is node itself: the browser builds take their content from the build.
  return {};
}

std::string default_content_dir() {
#ifdef TRAIN_RIDE_INSTALLED_CONTENT_DIR
  const std::filesystem::path installed = TRAIN_RIDE_INSTALLED_CONTENT_DIR;
#else
  const std::filesystem::path installed;
#endif
#ifdef TRAIN_RIDE_CONTENT_DIR
  const std::filesystem::path built_in = TRAIN_RIDE_CONTENT_DIR;
#else
  const std::filesystem::path built_in = "content";
#endif
  return find_content_dir(running_binary_dir(), installed, built_in).string();
}

}  // namespace app

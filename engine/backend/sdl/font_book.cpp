#include "engine/backend/sdl/font_book.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts";
constexpr const char* kPreferredFile = "MTLmr3m.ttf";
constexpr const char* kPreferredFolder = "motoya-l-maruberi";

// Tried in order when the rounded font is missing: the first two draw Japanese too.
const char* const kFallbacks[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

bool is_font_file(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::vector<fs::path> font_files_under(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && is_font_file(it->path())) out.push_back(it->path());
  std::sort(out.begin(), out.end());  // directory order is not stable across machines
  return out;
}

struct FontChoice {
  fs::path file;
  bool preferred = false;
};

FontChoice choose_font(const fs::path& content_dir) {
  if (!content_dir.empty()) {
    auto bundled = font_files_under(content_dir / "fonts");
    if (!bundled.empty()) return {bundled.front(), true};
  }
  const auto system = font_files_under(kSystemFonts);
  for (const auto& p : system)
    if (p.filename() == kPreferredFile) return {p, true};
  for (const auto& p : system)
    if (p.string().find(kPreferredFolder) != std::string::npos) return {p, true};
  std::error_code ec;
  for (const char* f : kFallbacks)
    if (fs::is_regular_file(f, ec)) return {f, false};
  if (!system.empty()) return {system.front(), false};
  return {};
}

// The search walks the font folders: done once per content folder, and the warning is said once per run.
const FontChoice& cached_choice(const fs::path& content_dir, Log& log) {
  static fs::path searched_for;
  static FontChoice choice;
  static bool searched = false;
  static bool warned = false;
  if (!searched || searched_for != content_dir) {
    choice = choose_font(content_dir);
    searched_for = content_dir;
    searched = true;
  }
  if (!choice.preferred && !warned) {
    warned = true;
    if (choice.file.empty())
      log.warning("text: no font found (install fonts-motoya-l-maruberi); text labels are not drawn");
    else
      log.warning("text: the rounded font of fonts-motoya-l-maruberi was not found; using " +
                  choice.file.string());
  }
  return choice;
}

}  // namespace

FontBook::FontBook(Log& log, const fs::path& content_dir) {
  file_ = cached_choice(content_dir, log).file;
  if (file_.empty()) return;
  if (TTF_Init() != 0) {
    log.warning(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    file_.clear();
    return;
  }
  ttf_ready_ = true;
  // The line height grows in proportion to the point size; measure it once on a large size.
  constexpr int kProbe = 100;
  if (TTF_Font* probe = open(kProbe)) height_per_point_ = static_cast<float>(TTF_FontHeight(probe)) / kProbe;
  if (height_per_point_ <= 0) {
    log.warning("text: cannot open font " + file_.string() + ": " + TTF_GetError());
    file_.clear();
  }
}

FontBook::~FontBook() {
  for (auto& [size, font] : by_point_size_)
    if (font) TTF_CloseFont(font);
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* FontBook::open(int point_size) {
  auto it = by_point_size_.find(point_size);
  if (it != by_point_size_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.string().c_str(), point_size);
  by_point_size_[point_size] = font;
  return font;
}

TTF_Font* FontBook::at_line_height(int pixels) {
  if (file_.empty() || height_per_point_ <= 0 || pixels <= 0) return nullptr;
  const int points =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) / height_per_point_)));
  return open(points);
}

}  // namespace eng

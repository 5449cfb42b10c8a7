/*
 * Picks a main font from the content folder or the system, and a Latin face from the system, and
 * opens them at the point size that gives a wanted line height in pixels. Text is cut into runs by
 * script, each run is measured with the face that suits it, and the widths are added up. Search
 * results are kept in statics for the whole process, while opened fonts belong to the book and are
 * closed with it. Without a usable font the lookups return null and widths come out as 0.
 */
#include "engine/backend/sdl/font_book.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/media/utf8.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts";
constexpr const char* kPreferredFile = "MTLmr3m.ttf";
constexpr const char* kPreferredFolder = "motoya-l-maruberi";
constexpr const char* kLatinFile = "Comfortaa-Bold.ttf";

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

// A missing folder gives an empty list, and an error while moving through the tree ends the walk
// with the files found so far.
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

// The system's font files, walked once: both faces are looked for among them.
const std::vector<fs::path>& system_font_files() {
  static const std::vector<fs::path> files = font_files_under(kSystemFonts);
  return files;
}

struct FontChoice {
  fs::path file;
  bool preferred = false;
};

// The first file by path in the content's fonts folder wins and counts as preferred, so it brings
// no warning. Then come the preferred file name, the preferred folder, the fallbacks, and last
// whatever font the system lists first.
FontChoice choose_font(const fs::path& content_dir) {
  if (!content_dir.empty()) {
    auto bundled = font_files_under(content_dir / "fonts");
    if (!bundled.empty()) return {bundled.front(), true};
  }
  const auto& system = system_font_files();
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
  // Only the latest folder is remembered. Asking for another one searches again and overwrites the
  // choice that earlier callers hold by reference.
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

// An empty path means that the face is not installed; that answer is kept as well.
const fs::path& latin_choice() {
  static const fs::path found = [] {
    for (const auto& p : system_font_files())
      if (p.filename() == kLatinFile) return p;
    return fs::path();
  }();
  return found;
}

// Letters and signs of the Latin scripts (Basic Latin to Latin Extended-B, and the general punctuation).
bool is_latin(char32_t c) {
  // Digits and ASCII signs count as Latin, and so do dashes, curly quotes and the ellipsis
  // (0x2026), even in the middle of Japanese text.
  return c < 0x250 || (c >= 0x2010 && c <= 0x2027);
}

}  // namespace

// The path is set first because open() reads it. An empty path afterwards marks the face as
// unusable. The probe font stays in the cache under its size until close().
bool FontBook::Face::open_file(const fs::path& f) {
  file = f;
  // The line height grows in proportion to the point size; measure it once on a large size.
  constexpr int kProbe = 100;
  if (TTF_Font* probe = open(kProbe)) height_per_point = static_cast<float>(TTF_FontHeight(probe)) / kProbe;
  if (height_per_point <= 0) file.clear();
  return !file.empty();
}

TTF_Font* FontBook::Face::open(int point_size) {
  auto it = by_point_size.find(point_size);
  if (it != by_point_size.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), point_size);
  // A failed open is stored as null too, so the file is not tried again at that size.
  by_point_size[point_size] = font;
  return font;
}

TTF_Font* FontBook::Face::at_line_height(int pixels) {
  if (file.empty() || height_per_point <= 0 || pixels <= 0) return nullptr;
  // A face 120 pixels high at 100 points has 1.2 pixels per point, so a line of 30 pixels asks for
  // 25 points. Very small heights are raised to 1 point.
  const int points =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) / height_per_point)));
  return open(points);
}

void FontBook::Face::close() {
  for (auto& [size, font] : by_point_size)
    if (font) TTF_CloseFont(font);
  by_point_size.clear();
}

FontBook::FontBook(Log& log, const fs::path& content_dir) {
  const fs::path file = cached_choice(content_dir, log).file;
  if (file.empty()) return;
  if (TTF_Init() != 0) {
    log.warning(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  // Set before any font is opened, so that the destructor balances TTF_Init even when the
  // constructor gives up below.
  ttf_ready_ = true;
  if (!main_.open_file(file)) {
    log.warning("text: cannot open font " + file.string() + ": " + TTF_GetError());
    return;
  }
  static bool warned = false;
  if (!latin_choice().empty()) latin_.open_file(latin_choice());
  if (latin_.file.empty() && !warned) {
    warned = true;
    log.warning("text: the rounded Latin face of fonts-comfortaa was not found; Latin letters in " +
                file.string());
  }
}

FontBook::~FontBook() {
  // The fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  main_.close();
  latin_.close();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* FontBook::for_run(bool latin, int pixels) {
  // A Latin face that was not found or did not open has an empty path, and its runs fall back to
  // the main font.
  if (latin && !latin_.file.empty()) return latin_.at_line_height(pixels);
  return main_.at_line_height(pixels);
}

std::vector<FontBook::Run> FontBook::runs(const std::string& text) {
  std::vector<Run> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    const char32_t c = decode_utf8(text, i, n);
    const bool neutral = c == U' ';
    const bool latin = is_latin(c);
    // A space joins whichever run is open: "A あ" gives "A " as Latin and "あ" as the other kind. A
    // space at the very start opens a Latin run.
    if (out.empty() || (!neutral && out.back().latin != latin)) {
      // A space at the end of the previous run moves no glyph; it may stay there.
      out.push_back({"", latin});
    }
    // The original bytes are copied, not the decoded character, so a run stays in the text's own
    // encoding.
    out.back().text.append(text, i, n);
    i += n;
  }
  return out;
}

int FontBook::width(const std::string& text, int pixels) {
  int total = 0;
  for (const Run& run : runs(text)) {
    int w = 0, h = 0;
    // A run whose font is missing or cannot be measured adds nothing, and the rest still count.
    if (TTF_Font* font = for_run(run.latin, pixels);
        font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0)
      total += w;
  }
  return total;
}

}  // namespace eng

#include "app/options.h"

#include <charconv>

#include "app/content_dir.h"

namespace app {

namespace {

bool whole_number(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "WxH" with each side in the allowed range.
bool screen_size(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!whole_number(text.substr(0, x), w) || !whole_number(text.substr(x + 1), h)) return false;
  auto fits = [](uint64_t side) { return side >= kMinScreenSide && side <= kMaxScreenSide; };
  if (!fits(w) || !fits(h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The value's entry in a table of names, or a message that lists the names.
template <class T, size_t N>
bool one_of(const std::pair<const char*, T> (&table)[N], const std::string& value, T& out,
            std::string& names) {
  for (const auto& [name, mode] : table) {
    if (value == name) {
      out = mode;
      return true;
    }
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return false;
}

constexpr std::pair<const char*, AdsMode> kAdsModes[] = {
    {"fill", AdsMode::Fill},
    {"fail", AdsMode::Fail},
    {"no-fill", AdsMode::NoFill},
    {"closed-early", AdsMode::ClosedEarly},
};
constexpr std::pair<const char*, ConsentMode> kConsentModes[] = {
    {"not-required", ConsentMode::NotRequired}, {"required", ConsentMode::Required},
    {"obtained", ConsentMode::Obtained},        {"update-error", ConsentMode::UpdateError},
    {"form-error", ConsentMode::FormError},
};

}  // namespace

const char* version() {
#ifdef TRAIN_RIDE_VERSION
  return TRAIN_RIDE_VERSION;
#else
  return "unknown";
#endif
}

const char* usage() {
  return "usage:\n"
         "  train-ride --help | --version\n"
         "  train-ride --check [--content DIR]\n"
         "  train-ride --headless --frames N [--seed S] [--scene NAME] [--data-dir DIR] [--lang ja|en]\n"
         "             [--platform android|ios|editor] [--offline] [--today YYYY-MM-DD] [--script FILE]\n"
         "             [--desktop-services]\n"
         "             [--dump-state FILE] [--events FILE] [--size WxH] [--content DIR]\n"
         "             [--ads fill|fail|no-fill|closed-early]\n"
         "             [--consent not-required|required|obtained|update-error|form-error]\n"
         "             [--screenshot FILE [--screenshot-frame N]]...\n"
         "  train-ride [--data-dir DIR] [--content DIR] [--ads MODE] [--consent MODE]   (the game in a "
         "window)\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool content_given = false;
  bool check = false, headless = false, frames_given = false;
  std::vector<std::string> headless_only;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inline_value;
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      inline_value = flag.substr(eq + 1);
      flag.resize(eq);
    }
    auto value = [&](std::string& out) {
      if (inline_value) {
        out = *inline_value;
        return true;
      }
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
      out = args[++i];
      return true;
    };
    auto no_value = [&] { return !inline_value; };
    std::string v;

    if (flag == "--help" || flag == "-h") {
      o.mode = Options::Mode::Help;
      return parsed;
    }
    if (flag == "--version") {
      o.mode = Options::Mode::Version;
      return parsed;
    }
    if (flag == "--check" || flag == "--headless" || flag == "--offline" || flag == "--desktop-services") {
      if (!no_value()) return fail(flag + " takes no value");
      if (flag == "--check") check = true;
      if (flag == "--headless") headless = true;
      if (flag == "--offline") o.offline = true;
      if (flag == "--desktop-services") o.desktop_services = true;
      if (flag == "--offline" || flag == "--desktop-services") headless_only.push_back(flag);
      continue;
    }
    const bool known = flag == "--content" || flag == "--frames" || flag == "--seed" || flag == "--scene" ||
                       flag == "--data-dir" || flag == "--lang" || flag == "--platform" ||
                       flag == "--today" || flag == "--script" || flag == "--dump-state" ||
                       flag == "--screenshot" || flag == "--screenshot-frame" || flag == "--events" ||
                       flag == "--ads" || flag == "--consent" || flag == "--size";
    if (!known) return fail("unknown option " + flag);
    if (!value(v)) return fail(flag + " needs a value");
    // The window game plays against the desktop services, which --ads and --consent set as well.
    if (flag != "--content" && flag != "--data-dir" && flag != "--ads" && flag != "--consent")
      headless_only.push_back(flag);

    if (flag == "--content") {
      o.content_dir = v;
      content_given = true;
    } else if (flag == "--frames") {
      if (!whole_number(v, o.frames)) return fail("--frames: \"" + v + "\" is not a whole number");
      frames_given = true;
    } else if (flag == "--seed") {
      if (!whole_number(v, o.seed)) return fail("--seed: \"" + v + "\" is not a whole number");
    } else if (flag == "--scene") {
      o.scene = v;
    } else if (flag == "--data-dir") {
      o.data_dir = v;
    } else if (flag == "--lang") {
      if (v == "ja")
        o.language = "Japanese";
      else if (v == "en")
        o.language = "English";
      else
        return fail("--lang: expected ja or en, found \"" + v + "\"");
    } else if (flag == "--platform") {
      if (v == "android")
        o.platform = eng::Platform::Android;
      else if (v == "ios")
        o.platform = eng::Platform::IOS;
      else if (v == "editor")
        o.platform = eng::Platform::Editor;
      else
        return fail("--platform: expected android, ios or editor, found \"" + v + "\"");
    } else if (flag == "--today") {
      o.today = eng::parse_iso(v);
      if (!o.today) return fail("--today: \"" + v + "\" is not a date YYYY-MM-DD");
    } else if (flag == "--script") {
      o.script = v;
    } else if (flag == "--dump-state") {
      o.dump_state = v;
    } else if (flag == "--events") {
      o.events = v;
    } else if (flag == "--ads") {
      std::string names;
      if (!one_of(kAdsModes, v, o.ads, names))
        return fail("--ads: expected " + names + ", found \"" + v + "\"");
    } else if (flag == "--consent") {
      std::string names;
      if (!one_of(kConsentModes, v, o.consent, names))
        return fail("--consent: expected " + names + ", found \"" + v + "\"");
    } else if (flag == "--size") {
      if (!screen_size(v, o.width, o.height))
        return fail("--size: \"" + v + "\" is not WxH with each side from " + std::to_string(kMinScreenSide) +
                    " to " + std::to_string(kMaxScreenSide));
    } else if (flag == "--screenshot") {
      o.screenshots.push_back({0, v});
    } else if (flag == "--screenshot-frame") {
      // Names the frame of the --screenshot just before it.
      if (o.screenshots.empty() || o.screenshots.back().frame != 0)
        return fail("--screenshot-frame needs a --screenshot FILE before it");
      if (!whole_number(v, o.screenshots.back().frame) || o.screenshots.back().frame == 0)
        return fail("--screenshot-frame: \"" + v + "\" is not a frame number from 1");
    }
    if (v.empty()) return fail(flag + " needs a value");
  }

  // Looked for only when not given: the lookup reads the file system.
  if (!content_given) o.content_dir = default_content_dir();
  if (check && headless) return fail("--check and --headless cannot be used together");
  if (headless) {
    o.mode = Options::Mode::Headless;
    if (!frames_given) return fail("--headless needs --frames N");
    for (auto& shot : o.screenshots) {
      if (shot.frame == 0) shot.frame = o.frames;
      if (shot.frame == 0) return fail("--screenshot needs --frames 1 or more: no frame would be taken");
      if (shot.frame > o.frames)
        return fail("--screenshot-frame " + std::to_string(shot.frame) + " is past --frames");
    }
  } else {
    if (!headless_only.empty()) return fail(headless_only.front() + " is only for --headless");
    if (check) o.mode = Options::Mode::Check;
  }
  return parsed;
}

}  // namespace app

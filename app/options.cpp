#include "app/options.h"

#include <charconv>

namespace app {

namespace {

bool whole_number(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

const char* usage() {
  return "usage:\n"
         "  train-ride --check [--content DIR]\n"
         "  train-ride --headless --frames N [--seed S] [--scene NAME] [--data-dir DIR] [--lang ja|en]\n"
         "             [--platform android|ios|editor] [--offline] [--today YYYY-MM-DD] [--script FILE]\n"
         "             [--dump-state FILE] [--content DIR] [--screenshot FILE [--screenshot-frame N]]...\n"
         "  train-ride [--data-dir DIR] [--content DIR]     (the game in a window)\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
#ifdef TRAIN_RIDE_CONTENT_DIR
  o.content_dir = TRAIN_RIDE_CONTENT_DIR;
#else
  o.content_dir = "content";
#endif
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
    if (flag == "--check" || flag == "--headless" || flag == "--offline") {
      if (!no_value()) return fail(flag + " takes no value");
      if (flag == "--check") check = true;
      if (flag == "--headless") headless = true;
      if (flag == "--offline") {
        o.offline = true;
        headless_only.push_back(flag);
      }
      continue;
    }
    const bool known = flag == "--content" || flag == "--frames" || flag == "--seed" || flag == "--scene" ||
                       flag == "--data-dir" || flag == "--lang" || flag == "--platform" ||
                       flag == "--today" || flag == "--script" || flag == "--dump-state" ||
                       flag == "--screenshot" || flag == "--screenshot-frame";
    if (!known) return fail("unknown option " + flag);
    if (!value(v)) return fail(flag + " needs a value");
    if (flag != "--content" && flag != "--data-dir") headless_only.push_back(flag);

    if (flag == "--content") {
      o.content_dir = v;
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

/*
 * Turns the command line into Options and builds the usage text, both from one table. Each row of
 * kOptions holds a name, a value name, a handler and traits: parse_options finds the row for a
 * flag, works out its value and runs the handler, which writes through ParseState into the result,
 * while make_usage walks the same rows. Checks that need the whole line, such as --check against
 * --headless or a screenshot's frame against --frames, wait until the loop is over. The first
 * error found ends the parse, and --help or --version ends it early without one.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

#include "app/content_dir.h"

namespace app {

namespace {

// Decimal digits only, up to the end of the text: "", "-1", "+1", "12x" and a number past 64 bits
// all fail. On failure out may still have changed ("12x" leaves 12 in it), so it counts only when
// this returns true.
bool whole_number(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "WxH" with each side in the allowed range.
bool screen_size(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "1280x720x2" leaves "720x2" for the height, which is no whole
  // number. The sides are compared as 64-bit values before the casts to int, so a huge side cannot
  // wrap into the range, and width and height are written only when both fit.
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
    // The list is complete only when nothing matched; after a match it holds just the names before
    // it, so callers use it only for the error message.
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return false;
}

// These names are written out again as the value text of --ads in kOptions, which the usage shows,
// while the error message is built from this table. A new mode has to go into both; the same holds
// for kConsentModes and --consent.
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

// What the parse has seen so far, beside the options themselves.
struct ParseState {
  // Refers to the options inside the result that parse_options is building, so the state must not
  // outlive that result.
  Options& o;
  // Lets parse_options skip the default folder lookup.
  bool content_given = false;
  // Kept apart from Options::mode, so that giving both --check and --headless is noticed in either
  // order.
  bool check = false;
  bool headless = false;
  // Tells --frames 0, which is accepted, from no --frames at all: Options::frames is 0 in both
  // cases.
  bool frames_given = false;
};

// How an option shows in the headless line of the usage.
enum class UsageShape {
  Optional,     // [--name VALUE]
  Required,     // --name VALUE
  OpensRepeat,  // [--name VALUE ... (closed by the next entry)
  ClosesRepeat  // [--name VALUE]]...
};

// Where an option is taken and how the usage shows it.
struct OptionTraits {
  bool headless_only = false;  // otherwise the window game (and --check) takes it too
  bool exits = false;          // --help and --version: the rest of the line is not read
  bool in_check_usage = false;
  const char* window_value = nullptr;  // its value's name in the window line, where it differs
  UsageShape shape = UsageShape::Optional;
  bool starts_usage_line = false;  // begins a new line of the headless usage
};

// One option of the command line: everything the usage, the checks and the parse know of it.
struct OptionSpec {
  const char* name;
  const char* value;  // the value's name in the usage; null: the option takes no value
  // Sets the options from the value (empty for an option without one); returns an error, or "".
  std::string (*apply)(ParseState&, const std::string& value);
  OptionTraits traits = {};
};

// The handlers in kOptions are lambdas with a deduced return type, so every return in one of them
// has to be a std::string. A bare "" beside a built message would not compile.
std::string no_error() {
  return {};
}

// In the order the headless usage lists them. A test holds the README's runner block to this table.
const OptionSpec kOptions[] = {
    {"--help",
     nullptr,
     [](ParseState& s, const std::string&) {
       s.o.mode = Options::Mode::Help;
       return no_error();
     },
     {.exits = true}},
    {"--version",
     nullptr,
     [](ParseState& s, const std::string&) {
       s.o.mode = Options::Mode::Version;
       return no_error();
     },
     {.exits = true}},
    {"--check", nullptr,
     [](ParseState& s, const std::string&) {
       s.check = true;
       return no_error();
     }},
    {"--headless", nullptr,
     [](ParseState& s, const std::string&) {
       s.headless = true;
       return no_error();
     }},
    {"--frames",
     "N",
     [](ParseState& s, const std::string& v) {
       if (!whole_number(v, s.o.frames)) return "--frames: \"" + v + "\" is not a whole number";
       s.frames_given = true;
       return no_error();
     },
     {.headless_only = true, .shape = UsageShape::Required}},
    {"--seed",
     "S",
     [](ParseState& s, const std::string& v) {
       if (!whole_number(v, s.o.seed)) return "--seed: \"" + v + "\" is not a whole number";
       return no_error();
     },
     {.headless_only = true}},
    {"--scene",
     "NAME",
     [](ParseState& s, const std::string& v) {
       s.o.scene = v;
       return no_error();
     },
     {.headless_only = true}},
    {"--data-dir", "DIR",
     [](ParseState& s, const std::string& v) {
       s.o.data_dir = v;
       return no_error();
     }},
    {"--lang",
     "ja|en",
     [](ParseState& s, const std::string& v) {
       if (v == "ja")
         s.o.language = "Japanese";
       else if (v == "en")
         s.o.language = "English";
       else
         return "--lang: expected ja or en, found \"" + v + "\"";
       return no_error();
     },
     {.headless_only = true}},
    {"--platform",
     "android|ios|editor",
     [](ParseState& s, const std::string& v) {
       if (v == "android")
         s.o.platform = eng::Platform::Android;
       else if (v == "ios")
         s.o.platform = eng::Platform::IOS;
       else if (v == "editor")
         s.o.platform = eng::Platform::Editor;
       else
         return "--platform: expected android, ios or editor, found \"" + v + "\"";
       return no_error();
     },
     {.headless_only = true, .starts_usage_line = true}},
    {"--offline",
     nullptr,
     [](ParseState& s, const std::string&) {
       s.o.offline = true;
       return no_error();
     },
     {.headless_only = true}},
    {"--today",
     "YYYY-MM-DD",
     [](ParseState& s, const std::string& v) {
       s.o.today = eng::parse_iso(v);
       if (!s.o.today) return "--today: \"" + v + "\" is not a date YYYY-MM-DD";
       return no_error();
     },
     {.headless_only = true}},
    {"--script",
     "FILE",
     [](ParseState& s, const std::string& v) {
       s.o.script = v;
       return no_error();
     },
     {.headless_only = true}},
    {"--desktop-services",
     nullptr,
     [](ParseState& s, const std::string&) {
       s.o.desktop_services = true;
       return no_error();
     },
     {.headless_only = true, .starts_usage_line = true}},
    {"--dump-state",
     "FILE",
     [](ParseState& s, const std::string& v) {
       s.o.dump_state = v;
       return no_error();
     },
     {.headless_only = true, .starts_usage_line = true}},
    {"--events",
     "FILE",
     [](ParseState& s, const std::string& v) {
       s.o.events = v;
       return no_error();
     },
     {.headless_only = true}},
    {"--size",
     "WxH",
     [](ParseState& s, const std::string& v) {
       if (!screen_size(v, s.o.width, s.o.height))
         return "--size: \"" + v + "\" is not WxH with each side from " + std::to_string(kMinScreenSide) +
                " to " + std::to_string(kMaxScreenSide);
       return no_error();
     },
     {.headless_only = true}},
    {"--content",
     "DIR",
     [](ParseState& s, const std::string& v) {
       s.o.content_dir = v;
       s.content_given = true;
       return no_error();
     },
     {.in_check_usage = true}},
    // The window game plays against the desktop services, which --ads and --consent set as well.
    {"--ads",
     "fill|fail|no-fill|closed-early",
     [](ParseState& s, const std::string& v) {
       std::string names;
       if (!one_of(kAdsModes, v, s.o.ads, names)) return "--ads: expected " + names + ", found \"" + v + "\"";
       return no_error();
     },
     {.window_value = "MODE", .starts_usage_line = true}},
    {"--consent",
     "not-required|required|obtained|update-error|form-error",
     [](ParseState& s, const std::string& v) {
       std::string names;
       if (!one_of(kConsentModes, v, s.o.consent, names))
         return "--consent: expected " + names + ", found \"" + v + "\"";
       return no_error();
     },
     {.window_value = "MODE", .starts_usage_line = true}},
    {"--screenshot",
     "FILE",
     [](ParseState& s, const std::string& v) {
       // Frame 0 is a placeholder: a --screenshot-frame that follows replaces it, or else
       // parse_options does once --frames is known.
       s.o.screenshots.push_back({0, v});
       return no_error();
     },
     {.headless_only = true, .shape = UsageShape::OpensRepeat, .starts_usage_line = true}},
    {"--screenshot-frame",
     "N",
     [](ParseState& s, const std::string& v) {
       // Names the frame of the --screenshot just before it.
       auto& shots = s.o.screenshots;
       // A frame other than 0 means that this screenshot already has its own, so a second
       // --screenshot-frame for the same file is refused too.
       if (shots.empty() || shots.back().frame != 0)
         return std::string("--screenshot-frame needs a --screenshot FILE before it");
       // 0 is refused because it would read as the placeholder and turn into the last frame.
       if (!whole_number(v, shots.back().frame) || shots.back().frame == 0)
         return "--screenshot-frame: \"" + v + "\" is not a frame number from 1";
       return no_error();
     },
     {.headless_only = true, .shape = UsageShape::ClosesRepeat}},
};

// The one other spelling the command line takes.
constexpr const char* kHelpShort = "-h";

// Returns a pointer into the static table, or null for an unknown name. The name has to match in
// full: no shortened forms are taken.
const OptionSpec* find_option(const std::string& name) {
  for (const OptionSpec& spec : kOptions)
    if (name == spec.name || (name == kHelpShort && std::string_view(spec.name) == "--help")) return &spec;
  return nullptr;
}

std::string with_value(const OptionSpec& spec, const char* value) {
  return value ? std::string(spec.name) + " " + value : std::string(spec.name);
}

// Builds four pieces in one pass over the table: the options that exit, the --check line, the
// headless lines and the window line. A row can land in several: --content shows in the last
// three, --seed in the headless lines alone.
std::string make_usage() {
  constexpr const char* kIndent = "             ";  // under the first option of "train-ride --headless"
  std::string exits, check = "  train-ride --check", window = "  train-ride",
                     headless = "  train-ride --headless";
  for (const OptionSpec& spec : kOptions) {
    if (spec.traits.exits) {
      exits += (exits.empty() ? "  train-ride " : " | ") + std::string(spec.name);
      continue;
    }
    if (spec.traits.in_check_usage) check += " [" + with_value(spec, spec.value) + "]";
    // The shorter value name keeps the window line readable: --ads shows there as [--ads MODE],
    // and with its full list of modes in the headless usage.
    if (!spec.traits.headless_only && spec.value)
      window +=
          " [" + with_value(spec, spec.traits.window_value ? spec.traits.window_value : spec.value) + "]";
    if (!spec.value && !spec.traits.headless_only) continue;  // a mode of its own: --check, --headless
    headless += spec.traits.starts_usage_line ? "\n" + std::string(kIndent) : std::string(" ");
    const std::string text = with_value(spec, spec.value);
    switch (spec.traits.shape) {
      case UsageShape::Optional:
        headless += "[" + text + "]";
        break;
      case UsageShape::Required:
        headless += text;
        break;
      case UsageShape::OpensRepeat:
        // The bracket stays open for the next row, so an OpensRepeat row and its ClosesRepeat row
        // must be neighbours in kOptions. Together they give [--screenshot FILE
        // [--screenshot-frame N]]...
        headless += "[" + text;
        break;
      case UsageShape::ClosesRepeat:
        // Takes off one character, so a ClosesRepeat row must not set starts_usage_line, whose
        // separator is longer.
        headless.pop_back();  // the separator: it nests in the option before
        headless += " [" + text + "]]...";
        break;
    }
  }
  return exits + "\n" + check + "\n" + headless + "\n" + window + "   (the game in a window)\n";
}

}  // namespace

std::vector<std::string_view> option_names() {
  // The views point at the string literals of kOptions, so they stay valid for the whole run.
  std::vector<std::string_view> names;
  for (const OptionSpec& spec : kOptions) names.emplace_back(spec.name);
  return names;
}

const char* version() {
#ifdef TRAIN_RIDE_VERSION
  return TRAIN_RIDE_VERSION;
#else
  return "unknown";
#endif
}

const char* usage() {
  // Built on the first call and kept, so the returned pointer stays valid after the function
  // returns.
  static const std::string text = "usage:\n" + make_usage();
  return text.c_str();
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  ParseState state{parsed.options};
  Options& o = parsed.options;
  std::vector<std::string> headless_only;
  // Hands back the result with the options read so far still in it, so a caller has to look at
  // error before using them.
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inline_value;
    // Splits --name=value at the first =, so --script=a=b gives the value "a=b". From here on flag
    // is the bare name, which is also what the messages show.
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      inline_value = flag.substr(eq + 1);
      flag.resize(eq);
    }
    const OptionSpec* spec = find_option(flag);
    if (spec && spec->traits.exits) {
      // Errors further along the line go unseen, but one before this point has already ended the
      // parse. The checks after the loop and the content lookup are skipped, so content_dir may be
      // empty in these modes.
      spec->apply(state, {});
      return parsed;
    }
    if (!spec) return fail("unknown option " + flag);
    std::string v;
    if (!spec->value) {
      if (inline_value) return fail(flag + " takes no value");
    } else if (inline_value) {
      v = *inline_value;
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // Steps i past the value so that the loop does not take it for an option. Only a leading
      // "--" keeps an argument from being a value: "-h" is taken as one here, and a value that
      // starts with "--" has to be written as --name=value.
      v = args[++i];
    } else {
      return fail(flag + " needs a value");
    }
    // Only noted for now, as --headless may still come later on the line: "--frames 10 --headless"
    // is good.
    if (spec->traits.headless_only) headless_only.push_back(flag);
    if (std::string error = spec->apply(state, v); !error.empty()) return fail(std::move(error));
    // Comes after the handler, so an option that checks its own value gives its more exact message
    // first: --frames= says that "" is not a whole number, while --scene= ends here.
    if (spec->value && v.empty()) return fail(flag + " needs a value");
  }

  // Looked for only when not given: the lookup reads the file system.
  if (!state.content_given) o.content_dir = default_content_dir();
  if (state.check && state.headless) return fail("--check and --headless cannot be used together");
  if (state.headless) {
    o.mode = Options::Mode::Headless;
    if (!state.frames_given) return fail("--headless needs --frames N");
    for (auto& shot : o.screenshots) {
      // Placeholders are filled in before the range checks. With --frames 600 a plain --screenshot
      // gets frame 600; with --frames 0 it stays at 0 and the next line refuses it.
      if (shot.frame == 0) shot.frame = o.frames;
      if (shot.frame == 0) return fail("--screenshot needs --frames 1 or more: no frame would be taken");
      if (shot.frame > o.frames)
        return fail("--screenshot-frame " + std::to_string(shot.frame) + " is past --frames");
    }
  } else {
    // Reached for --check as well as for the window game, and names the first such option on the
    // line. Without --check the mode keeps its default, Window.
    if (!headless_only.empty()) return fail(headless_only.front() + " is only for --headless");
    if (state.check) o.mode = Options::Mode::Check;
  }
  return parsed;
}

}  // namespace app

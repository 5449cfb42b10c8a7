/*
 * Parses a script of input events, one to a line, each a frame number, an action and its
 * arguments. The text is cut into lines, and each line is taken apart word by word through views
 * into the caller's text, which must stay alive during the call. A good line becomes an event and
 * a bad one an error with its line number, so a single pass reports every bad line. The events are
 * finally put in frame order for a runner that walks through them once.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// The carriage return is dropped only at the end, where lines ending in CR LF leave one.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next word of `s` (split at spaces or tabs), removed from it.
std::string_view next_word(std::string_view& s) {
  // What remains is trimmed as well, so callers can test for surplus words with empty(). When no
  // word is left, the result is empty.
  s = trim(s);
  size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s = trim(s.substr(end));
  return word;
}

// A word as a message shows it: control characters and the invisible byte-order mark spelled out.
std::string shown(std::string_view word) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    // Made unsigned because a plain char may be negative for bytes from 0x80 up, which would then
    // pass as control characters.
    const auto c = static_cast<unsigned char>(word[i]);
    if (word.substr(i).starts_with(kBom)) {
      out += "<U+FEFF>";
      // The loop's own increment skips the last byte of the mark.
      i += kBom.size() - 1;
    } else if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      // One hex digit for each half of the byte: 0x1B gives 1 and B, shown as \x1B.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The whole text must be a number, so "12px" fails. from_chars also accepts "inf" and "nan", which
// the finite test refuses. The output may have been changed even when the result is false.
bool number(std::string_view text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// Reads one event line; returns an error message, empty on success.
std::string parse_line(std::string_view rest, ScriptEvent& e) {
  const std::string_view frame = next_word(rest);
  auto [end, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), e.frame);
  // Frame 0 is refused because the run counts from 1 and would wait at such an event forever.
  if (ec != std::errc() || end != frame.data() + frame.size() || e.frame == 0)
    return "\"" + shown(frame) + "\" is not a frame number (1 or more)";
  const std::string_view verb = next_word(rest);
  using Kind = ScriptEvent::Kind;

  if (verb == "tap") {
    // Takes all the rest of the line, not one word, so "tap name=Play now" looks for "Play now".
    // Only the first equals sign splits, so the value may contain others.
    const std::string_view arg = rest;
    const size_t eq = arg.find('=');
    const std::string_view key = eq == std::string_view::npos ? arg : arg.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : arg.substr(eq + 1);
    if (eq == std::string_view::npos || value.empty())
      return "tap needs tag=TAG, name=NAME, class=CLASS or px=X,Y";
    if (key == "tag" || key == "name" || key == "class") {
      e.kind = key == "tag" ? Kind::TapTag : key == "name" ? Kind::TapName : Kind::TapClass;
      e.text = std::string(value);
      return "";
    }
    if (key == "px") {
      e.kind = Kind::TapPixel;
      // Both parts are trimmed, so "px=100, 200" is accepted as well as "px=100,200".
      const size_t comma = value.find(',');
      if (comma == std::string_view::npos || !number(trim(value.substr(0, comma)), e.x) ||
          !number(trim(value.substr(comma + 1)), e.y))
        return "tap px needs two numbers X,Y";
      return "";
    }
    return "tap needs tag=TAG, name=NAME, class=CLASS or px=X,Y";
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
    // A missing word comes back empty and number() refuses it, so "down 100" gets the usage
    // message.
    const std::string_view x = next_word(rest);
    const std::string_view y = next_word(rest);
    const std::string_view finger = next_word(rest);
    const std::string usage = std::string(verb) + " needs two numbers X Y and optionally finger=N (0 to 9)";
    if (!number(x, e.x) || !number(y, e.y) || !rest.empty()) return usage;
    if (!finger.empty()) {
      // Eight characters are "finger=" and one digit: "finger=3" gives 3, while "finger=12" is too
      // long. Without this word the event keeps its default finger.
      if (finger.size() != 8 || finger.substr(0, 7) != "finger=" || finger[7] < '0' || finger[7] > '9')
        return usage;
      e.finger = finger[7] - '0';
    }
    return "";
  }
  if (verb == "offline" || verb == "focus") {
    const std::string_view state = next_word(rest);
    const bool offline = verb == "offline";
    const char* yes = offline ? "on" : "gained";
    const char* no = offline ? "off" : "lost";
    if ((state != yes && state != no) || !rest.empty())
      return std::string(verb) + " needs " + (offline ? "on or off" : "lost or gained");
    e.kind = offline ? Kind::Offline : Kind::Focus;
    // On is true for "offline on" and for "focus gained".
    e.on = state == yes;
    return "";
  }
  if (verb == "gate") {
    const std::string_view answer = next_word(rest);
    if ((answer != "pass" && answer != "fail") || !rest.empty()) return "gate needs pass or fail";
    e.kind = Kind::Gate;
    e.on = answer == "pass";
    return "";
  }
  if (verb == "heading") {
    e.kind = Kind::Heading;
    // The word is taken out before the rest is tested, as the left side of || runs first.
    if (!number(next_word(rest), e.x) || !rest.empty()) return "heading needs a number of degrees";
    return "";
  }
  return verb.empty() ? "an event needs a frame and an action" : "unknown action \"" + shown(verb) + "\"";
}

}  // namespace

ParsedScript parse_script(std::string_view text) {
  ParsedScript out;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line_number = 0;
  size_t at = 0;
  // A last line without a line break sets the position to size + 1, which ends the loop. If the
  // text ends in a line break, one more empty line is read and skipped.
  while (at <= text.size()) {
    const size_t newline = text.find('\n', at);
    const std::string_view line =
        trim(text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at));
    // Blank lines and # comments are counted too, so the numbers match what an editor shows.
    ++line_number;
    at = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
    if (line.empty() || line.front() == '#') continue;
    ScriptEvent e;
    e.line = line_number;
    const std::string error = parse_line(line, e);
    if (error.empty())
      out.events.push_back(std::move(e));
    else
      out.errors.push_back("line " + std::to_string(line_number) + ": " + error);
  }
  // A stable sort keeps events of the same frame in file order, so a down written before an up is
  // still applied first.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return out;
}

}  // namespace app

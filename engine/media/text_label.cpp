#include "engine/media/text_label.h"
#include "engine/media/utf8.h"

namespace eng {

namespace {

bool is_cjk(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}
// Marks that never begin a line, and marks that never end one.
bool closes(char32_t c) {
  static const std::u32string kClosing =
      U"、。，．・：；！？ー〜…」』）】〉》ぁぃぅぇぉっゃゅょァィゥェォッャュョ!?,.:;)]";
  return kClosing.find(c) != std::u32string::npos;
}
bool opens(char32_t c) {
  static const std::u32string kOpening = U"「『（【〈《([";
  return kOpening.find(c) != std::u32string::npos;
}

// A piece of a line that is never broken, and whether a space stood before it.
struct Word {
  std::string text;
  bool space_before = false;
};

// The pieces of a line between its breaks. Breaks fall at spaces and, within a run too wide for a whole
// line (Japanese written without spaces), on either side of a Japanese character, never before a closing
// mark or after an opening one. Japanese for children is written with spaces between phrases: those are
// kept whole where they fit.
std::vector<Word> words_of(const std::string& line, float width, const TextLabel::Measure& measure) {
  std::vector<Word> out;
  std::vector<Word> runs;
  bool space = false;
  for (size_t i = 0; i < line.size();) {
    size_t n = 1;
    const char32_t c = decode_utf8(line, i, n);
    if (c == U' ' || c == U'\u3000') {
      space = true;
    } else {
      if (runs.empty() || space) runs.push_back({"", space && !runs.empty()});
      runs.back().text.append(line, i, n);
      space = false;
    }
    i += n;
  }
  for (const Word& run : runs) {
    if (measure(run.text) <= width) {
      out.push_back(run);
      continue;
    }
    char32_t last = 0;
    bool first = true;
    for (size_t i = 0; i < run.text.size();) {
      size_t n = 1;
      const char32_t c = decode_utf8(run.text, i, n);
      if (first || ((is_cjk(c) || is_cjk(last)) && !closes(c) && !opens(last)))
        out.push_back({"", first && run.space_before});
      out.back().text.append(run.text, i, n);
      first = false;
      last = c;
      i += n;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> TextLabel::lines() const {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      out.emplace_back();
      ++i;
      continue;
    }
    if (rich && text.compare(i, 4, "<BR>") == 0) {
      out.emplace_back();
      i += 4;
      continue;
    }
    if (rich && text.compare(i, 4, "<br>") == 0) {
      out.emplace_back();
      i += 4;
      continue;
    }
    out.back() += text[i++];
  }
  return out;
}

TextLabel::Layout TextLabel::layout(const Measure& measure) const {
  const std::vector<std::string> written = lines();
  if (box_width <= 0 || size <= 0) return {written, {}, size, true};
  // Each step down is a twelfth smaller; the last step is the floor.
  Layout out;
  for (float s = size;; s *= 11.0f / 12.0f) {
    const bool last = s * 11.0f / 12.0f < size * kMinShrink;
    const float width = box_width / s;  // the box across, at a line height of 1
    out = {{}, {}, s, true};
    for (const std::string& paragraph : written) {
      const std::vector<Word> words = words_of(paragraph, width, measure);
      out.lines.emplace_back();
      for (const Word& w : words) {
        std::string& line = out.lines.back();
        const std::string longer = line.empty() ? w.text : line + (w.space_before ? " " : "") + w.text;
        if (line.empty() || measure(longer) <= width) {
          line = longer;
        } else {
          out.lines.push_back(w.text);
        }
        if (measure(out.lines.back()) > width) out.fits = false;
      }
    }
    if (box_height > 0 && static_cast<float>(out.lines.size()) * s > box_height * 1.001f) out.fits = false;
    if (out.fits || last) {
      for (const std::string& line : out.lines) out.widths.push_back(measure(line));
      return out;
    }
  }
}

}  // namespace eng

#include "engine/media/text_label.h"

namespace eng {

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

}  // namespace eng

#pragma once

#include <string>

namespace eng {

// A picture from the content: an art file (or recipe) drawn at a size in world units.
struct Image {
  std::string name;
  std::string file;  // path relative to the content folder
  float width = 1;   // world units
  float height = 1;
  void* backend = nullptr;  // the backend's texture, once uploaded
};

}  // namespace eng

#pragma once

#include <string>

namespace eng {

// One thing wrong with the content, named by where it is. Loading goes on past every problem.
struct Problem {
  std::string file;    // relative to the content folder: "scenes/MainScene.json"
  std::string object;  // the object inside the file: "Canvas/LoadPanel", or a template id and a path below it
  std::string field;   // "sprite.image", "GameControllerScript.zairaisen", a key of the file
  std::string message;

  // "FILE: OBJECT: FIELD: message", with "-" for a part that does not apply.
  std::string text() const {
    auto part = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    return part(file) + ": " + part(object) + ": " + part(field) + ": " + message;
  }
};

}  // namespace eng

#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/options.h"
#include "engine/scene/content.h"

namespace app {

// Loads the content folder and picks the scene to start in (the content's first scene unless --scene names
// one). Returns 0, or the exit code after writing why to err.
int load_game_content(const Options& options, eng::Content& content, std::string& scene, std::ostream& err);

// Where the window game keeps its stores: --data-dir, else the user's data folder. (A headless run without
// --data-dir uses a temporary folder of its own.)
std::filesystem::path data_dir_of(const Options& options);

}  // namespace app

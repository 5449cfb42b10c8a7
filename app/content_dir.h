#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the game's content is when --content does not say. The first of these that holds a game.json:
// the folder "content" beside the binary (a game unpacked or copied with its content), the installed data
// folder seen from the binary's folder (`installed`, as bin/ to share/train-ride/content), then `built_in`
// (the source tree the binary was built from). When none holds one, `built_in`, so that the error names it.
std::filesystem::path find_content_dir(const std::filesystem::path& binary_dir,
                                       const std::filesystem::path& installed,
                                       const std::filesystem::path& built_in);

// The folder of the running binary, empty where it cannot be known.
std::filesystem::path running_binary_dir();

// find_content_dir for this binary and this build's folders.
std::string default_content_dir();

}  // namespace app

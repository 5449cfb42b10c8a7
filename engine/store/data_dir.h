#pragma once

#include <filesystem>

namespace eng {

// Where the stores keep their files: $TRAIN_RIDE_DATA_DIR if set, else $XDG_DATA_HOME/train-ride (when it is
// an absolute path, as the XDG rules require), else ~/.local/share/train-ride.
std::filesystem::path user_data_dir();

}  // namespace eng

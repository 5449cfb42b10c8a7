#pragma once

#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"

namespace artgen {

// The art list (content/art/README.md): how the pictures fit the game, then every name and what it shows.
std::string art_list(const std::vector<ArtPiece>& pieces);

}  // namespace artgen

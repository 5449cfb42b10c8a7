#include "engine/backend/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

// A screenshot read back gives the very pixels written, alpha included, from rows with padding at their
// ends (a surface's pitch); a file that cannot be written says why.
TEST(PngFile, WritesThePixelsItIsGivenAndSaysWhyItCannot) {
  constexpr int kWidth = 37, kHeight = 11, kPitch = kWidth * 4 + 12;
  std::vector<uint8_t> argb(static_cast<size_t>(kPitch * kHeight), 0xEE);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &argb[static_cast<size_t>(y * kPitch + x * 4)];  // B, G, R, A in memory
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 23);
      p[2] = static_cast<uint8_t>(x * y);
      p[3] = static_cast<uint8_t>(255 - x * 3);
    }
  const fs::path file = fs::temp_directory_path() / ("png-file-test-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(write_png(argb.data(), kWidth, kHeight, kPitch, file, error)) << error;

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(back->w, kWidth);
  ASSERT_EQ(back->h, kHeight);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth * 4; ++x)
      differing += static_cast<const uint8_t*>(back->pixels)[y * back->pitch + x] != argb[y * kPitch + x];
  SDL_FreeSurface(back);
  fs::remove(file);
  EXPECT_EQ(differing, 0);

  EXPECT_FALSE(write_png(argb.data(), kWidth, kHeight, kPitch, "/no/such/folder/shot.png", error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(write_png(argb.data(), kWidth, kHeight, kPitch, "/dev/full", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace eng

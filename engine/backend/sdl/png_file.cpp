#include "engine/backend/sdl/png_file.h"

#ifndef __EMSCRIPTEN__  // the browser build saves through SDL_image, which has no libpng there

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

struct Failure {
  char text[256] = "";
};

void on_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
  std::snprintf(failure->text, sizeof failure->text, "%s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// libpng leaves by longjmp on an error: nothing with a destructor may live between the setjmp and the
// calls, so the file and the pointers are plain.
bool write(std::FILE* out, const void* pixels, int width, int height, int pitch, Failure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_error, on_warning);
  if (!png) {
    std::snprintf(failure.text, sizeof failure.text, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    if (!failure.text[0]) std::snprintf(failure.text, sizeof failure.text, "out of memory");
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_set_bgr(png);  // the bytes are B, G, R, A
  for (int y = 0; y < height; ++y)
    png_write_row(png, static_cast<png_const_bytep>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const void* pixels, int width, int height, int pitch, const std::filesystem::path& file,
               std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  Failure failure;
  const bool written = write(out, pixels, width, height, pitch, failure);
  const bool flushed = std::ferror(out) == 0;
  // Closed here so that a write that fails only when flushed (a full disk) is seen too.
  const bool closed = std::fclose(out) == 0;
  if (!written) {
    error = failure.text;
    return false;
  }
  if (!flushed || !closed) {
    error = std::strerror(errno);
    if (error.empty()) error = "write failed";
    return false;
  }
  return true;
}

}  // namespace eng

#endif

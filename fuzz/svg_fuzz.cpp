// The SVG readers: the loader's size reader and the document the renderer cuts into tiles.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backend/sdl/svg_document.h"
#include "engine/scene/media_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)eng::read_svg_info(text);
  const eng::SvgDocument doc(std::move(text));
  if (doc.croppable()) {
    const float w = doc.width(), h = doc.height();
    size_t kept = 0;
    (void)doc.region(0, 0, w / 2, h / 2, 1, &kept);
    (void)doc.region(w / 2, h / 3, w, h, 0, &kept);
    (void)doc.opaque_rectangles();
    (void)doc.solid_colour(w / 4, h / 4, w / 2, h / 2, 1);
  }
  return 0;
}

// artgen_preview: renders the pictures through SDL2_image (nanosvg, the game's own rasteriser) into PNG
// files, so a contact sheet shows exactly what the game will draw.
//
//   artgen_preview OUT_DIR [--only PREFIX] [--scale S]    one PNG per picture
//   artgen_preview --scene V OUT.png [--scale S]          a ride view of landscape variant V: every layer
//   where the
//                                                         ride puts it, trains and cars in place, x from -24
//                                                         to 24 so both joins of every layer are in view
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/validate.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> g_art;

SDL_Surface* render(const std::string& name, double scale) {
  const auto it = g_art.find(name);
  if (it == g_art.end()) return nullptr;
  const artgen::SvgSize size = artgen::svg_size(it->second);
  SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
  SDL_Surface* s =
      IMG_LoadSizedSVG_RW(rw, static_cast<int>(size.width * scale), static_cast<int>(size.height * scale));
  SDL_RWclose(rw);
  return s;
}

// Draws a picture centred on a world position, as the game's sprites are.
void place(SDL_Surface* target, const std::string& name, double x, double y, double ppu, double left,
           double top, bool flip = false) {
  SDL_Surface* s = render(name, ppu / 100);
  if (!s) {
    std::fprintf(stderr, "no picture %s\n", name.c_str());
    return;
  }
  if (flip) {
    SDL_LockSurface(s);
    for (int row = 0; row < s->h; ++row) {
      auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + row * s->pitch);
      for (int i = 0, j = s->w - 1; i < j; ++i, --j) std::swap(p[i], p[j]);
    }
    SDL_UnlockSurface(s);
  }
  SDL_Rect r{static_cast<int>((x - left) * ppu - s->w / 2.0), static_cast<int>((top - y) * ppu - s->h / 2.0),
             s->w, s->h};
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(s, nullptr, target, &r);
  SDL_FreeSurface(s);
}

int scene(int variant, const std::string& out, double ppu) {
  const double left = -24, right = 24, top = 5, bottom = -5;
  SDL_Surface* t =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>((right - left) * ppu),
                                     static_cast<int>((top - bottom) * ppu), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(t, nullptr, SDL_MapRGBA(t->format, 255, 0, 255, 255));
  const std::string v = "landscape/v" + std::to_string(variant) + "/";
  place(t, v + "sky", 0, -0.8, ppu, left, top);
  struct L {
    const char* tag;
    double y;
  };
  const L layers[6] = {{"bg05", 2.2},  {"bg04", 2.5}, {"bg03", 0.55},
                       {"bg02", 0.55}, {"bg01", 1.0}, {"bg00", 1.1}};
  const double w = 31.97;
  for (int k = 0; k < 6; ++k) {
    const std::string tag = layers[k].tag;
    // piece 2 | piece 1 | piece 2: both joins are visible.
    place(t, v + tag + "_2", -w, layers[k].y, ppu, left, top);
    place(t, v + tag + "_1", 0, layers[k].y, ppu, left, top);
    place(t, v + tag + "_2", w, layers[k].y, ppu, left, top);
    if (tag == "bg03") {
      place(t, "trains/rear_shinkansen_05", -12, 2.4, ppu, left, top);
      place(t, "trains/rear_zairaisen_11", 10, 2.4, ppu, left, top);
    }
    if (tag == "bg01") {
      place(t, variant == 1 ? "trains/shinkansen_05" : "trains/zairaisen_09", 0.9, -0.8, ppu, left, top);
      place(t, "trains/zairaisen_02", -14, -0.8, ppu, left, top);
    }
  }
  // Cars in their lanes: far lanes drive right (mirrored), near lanes drive left.
  place(t, "cars/car_0_03", -6, -1.0, ppu, left, top, true);
  place(t, "cars/car_1_07", 4, -1.6, ppu, left, top, true);
  place(t, "cars/car_2_11", 12, -1.1, ppu, left, top, true);
  place(t, "cars/car_0_20", -2, -2.4, ppu, left, top);
  place(t, "cars/car_1_30", -11, -2.2, ppu, left, top);
  place(t, "cars/car_2_40", 8, -2.3, ppu, left, top);
  place(t, "items/acorn", 5, -2.5, ppu, left, top);
  const int rc = IMG_SavePNG(t, out.c_str());
  SDL_FreeSurface(t);
  return rc == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: artgen_preview OUT_DIR [--only PREFIX] [--scale S] | --scene V OUT.png [--scale S]\n");
    return 2;
  }
  std::string only;
  double s = 1;
  const bool scene_mode = std::string(argv[1]) == "--scene";
  const int first_option = scene_mode ? 4 : 2;
  for (int i = first_option; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--only") only = argv[i + 1];
    if (a == "--scale") s = std::stod(argv[i + 1]);
  }
  for (const auto& piece : artgen::catalogue()) {
    if (!scene_mode && !only.empty() && piece.name.rfind(only, 0) != 0) continue;
    g_art[piece.name] = piece.draw();
  }
  if (scene_mode) {
    if (argc < 4) return 2;
    return scene(std::stoi(argv[2]), argv[3], 100 * s);
  }
  const fs::path out = argv[1];
  int failed = 0;
  for (const auto& [name, text] : g_art) {
    SDL_Surface* surface = render(name, s);
    if (!surface) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), IMG_GetError());
      ++failed;
      continue;
    }
    fs::path file = out / (name + ".png");
    fs::create_directories(file.parent_path());
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
  }
  return failed == 0 ? 0 : 1;
}

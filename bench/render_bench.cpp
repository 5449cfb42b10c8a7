// Frame time of drawing a ride-like scene with SDL's software renderer at 1280 x 720: three full-width
// landscape layers, ~300 vehicle-sized sprites at several depths (some tinted, some half faded) and a few
// labels. The argument is how many of the sprites are turned (a rotated sprite takes the renderer's slow
// path).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace {

namespace fs = std::filesystem;

// Each picture's pixel size is 100 times the world size add_image gives it: this 160 x 100 drawing
// is shown as 1.6 x 1.0 units, and the 3197-wide layers as 31.97.
const char* const kCar =
    "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='100' viewBox='0 0 160 100'>"
    "<rect x='8' y='20' width='144' height='56' rx='18' fill='#e8554e'/>"
    "<rect x='30' y='28' width='40' height='22' rx='6' fill='#bfe6ff'/>"
    "<rect x='84' y='28' width='40' height='22' rx='6' fill='#bfe6ff'/>"
    "<circle cx='40' cy='80' r='16' fill='#333'/><circle cx='120' cy='80' r='16' fill='#333'/>"
    "<circle cx='40' cy='80' r='6' fill='#ccc'/><circle cx='120' cy='80' r='6' fill='#ccc'/></svg>";
const char* const kTree =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='140' viewBox='0 0 100 140'>"
    "<rect x='42' y='90' width='16' height='50' fill='#8a5a2b'/>"
    "<circle cx='50' cy='55' r='45' fill='#4caf50'/><circle cx='35' cy='40' r='12' fill='#6fcf72'/></svg>";
const char* const kHills =
    "<svg xmlns='http://www.w3.org/2000/svg' width='3197' height='1000' viewBox='0 0 3197 1000'>"
    "<rect width='3197' height='1000' fill='#aee3ff'/>"
    "<path d='M0 700 Q400 450 800 700 T1600 700 T2400 700 T3197 700 V1000 H0 Z' fill='#7cc576'/>"
    "<circle cx='2600' cy='200' r='90' fill='#ffe066'/></svg>";
const char* const kRoad =
    "<svg xmlns='http://www.w3.org/2000/svg' width='3197' height='300' viewBox='0 0 3197 300'>"
    "<rect width='3197' height='300' fill='#777'/>"
    "<rect y='140' width='3197' height='12' fill='#fff' opacity='0.8'/></svg>";

class RenderScene {
 public:
  // Builds everything once, so that draw() repeats the same frame. rotated_per_hundred works on
  // the index: with 10, sprites 0-9, 100-109 and 200-209 are turned, 30 of the 297.
  explicit RenderScene(int rotated_per_hundred) {
    // The process id keeps two runs at the same time from writing to, and later deleting, each
    // other's folder.
    dir_ = fs::temp_directory_path() / ("train_ride_render_bench_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    add_image("car", kCar, 1.6f, 1.0f);
    add_image("tree", kTree, 1.0f, 1.4f);
    add_image("hills", kHills, 31.97f, 10.0f);
    add_image("road", kRoad, 31.97f, 3.0f);

    // The name must already have gone through add_image: images_[image] would otherwise quietly
    // insert an empty picture and point the sprite at it.
    auto layer = [&](const char* image, float y, float z) {
      eng::Object& o = world_.create_object(image);
      o.set_local_position({0, y, z});
      o.add_sprite().image = &images_[image];
    };
    layer("hills", 0, 100);
    layer("road", -3.2f, 50);
    layer("hills", 1, 90);
    // 27 columns by 11 rows, with x from -8.5 to 8.4 and y from -4.0 to 3.0. Every third sprite is
    // a tree, which makes 99 trees and 198 cars.
    for (int i = 0; i < 297; ++i) {
      const bool car = i % 3 != 0;
      eng::Object& o = world_.create_object(car ? "car" : "tree");
      o.set_local_position({-8.5f + static_cast<float>(i % 27) * 0.65f,
                            -4.0f + static_cast<float>(i / 27) * 0.7f, static_cast<float>(i % 11)});
      if (i % 100 < rotated_per_hundred) o.set_local_rotation({0, 0, 15});
      eng::Sprite& s = o.add_sprite();
      s.image = &images_[car ? "car" : "tree"];
      if (i % 7 == 0) s.color = {0.6f, 0.8f, 1.0f, 1.0f};
      // Has to follow the tint, which sets alpha back to 1. Sprites 0, 91, 182 and 273 get both,
      // and would lose their fading if the two lines were swapped.
      if (i % 13 == 0) s.color.a = 0.5f;
      s.flip_x = i % 2 == 0;
    }
    eng::Object& canvas = world_.create_object("Canvas");
    canvas.set_canvas(true);
    for (int i = 0; i < 4; ++i) {
      eng::Object& label = world_.create_object("Label", &canvas);
      label.set_local_position({-6.0f + static_cast<float>(i) * 4, 4.3f, 0});
      eng::TextLabel& t = label.add_text();
      t.text = i % 2 ? "在来線" : "ハート 88";
      t.size = 0.6f;
    }

    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into surface_, so the surface has to outlive it.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    eng::RenderOptions options;
    options.content_dir = dir_;
    drawer_ = std::make_unique<eng::SdlRenderer>(renderer_, world_.log(), options);
  }
  // The drawer was given renderer_, so it is reset by hand first; left to the member destructors,
  // it would go only after SDL_DestroyRenderer had run.
  ~RenderScene() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    fs::remove_all(dir_);
  }

  void draw() {
    drawer_->draw(world_, kWidth, kHeight);
    // SDL may queue drawing calls; flushing carries them out here, so that their cost falls inside
    // the timed frame.
    SDL_RenderFlush(renderer_);
  }
  // Counts the sprites in the scene, not those drawn: three layers and 297 cars and trees. The
  // labels carry text instead.
  size_t sprite_count() const {
    size_t n = 0;
    for (const eng::Object* o : world_.objects()) n += o->sprite() ? 1 : 0;
    return n;
  }

 private:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void add_image(const std::string& name, const char* svg, float width, float height) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // drawer is created with dir_ as its content folder.
    std::ofstream(dir_ / (name + ".svg")) << svg;
    eng::Image& image = images_[name];
    image.name = name;
    image.file = name + ".svg";
    image.width = width;
    image.height = height;
  }

  fs::path dir_;
  // Sprites keep pointers to these images. A std::map does not move its elements when more are
  // added, and being declared before world_ it is destroyed after it.
  std::map<std::string, eng::Image> images_;
  eng::World world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlRenderer> drawer_;
};

void BM_DrawRideScene(benchmark::State& state) {
  RenderScene scene(static_cast<int>(state.range(0)));
  scene.draw();  // rasterising the art happens once, before the timing
  for (auto _ : state) scene.draw();
  state.counters["sprites"] = static_cast<double>(scene.sprite_count());
  // kIsRate divides the count by the measured time: 500 frames in 10 s are reported as 50.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawRideScene)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

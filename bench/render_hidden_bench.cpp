// What drawing costs when much of it is hidden, against what it is compared with, all measured in one run
// (the rides take turns frame by frame, so that a busy machine slows each of them alike):
// - HiddenPopups: the ride scene at 1280 x 720 with 0, 1 and 20 how-to popups stacked (the permanent how-to
//   button stacks a new one on every tap), each drawn with hidden copies left out (the default) and with
//   everything drawn (skip_hidden off, as before). Counters: the median drawing time of a frame (world step
//   not included) of each, "popups20_vs_1" and "popups20_vs_1_all" (drawing with 20 popups against one, with
//   and without leaving out), the copies and the hidden sprites of a frame with 20, and the median world
//   step with 20 popups and with none ("logic20_us", "logic0_us"). The calls of each frame with hidden copies
//   left out are replayed with SDL alone too (see BareReplay): "bare20_vs_1" is the replay of the frame with
//   20 popups against that with one, the least "popups20_vs_1" can come to while the calls stay the same.
// - BareReplay (arguments: the frame's width and height): the ride without popups against a bare SDL loop
// that makes the same calls (the calls of
//   each frame recorded, then replayed with SDL_RenderClear and SDL_RenderCopy(Ex)(F) alone, no engine): the
//   limit drawing can reach. "ride_vs_bare" is the ride's drawing time against the replay of its calls;
//   "ride_all_vs_bare_all" the same with everything drawn (as before), and "ride_vs_bare_all" the ride
//   against the replay of the calls it made before hidden copies were left out.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/ride_scene.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace {

using bench_ride::ms_since;
using bench_ride::Ride;
using Call = eng::SdlRenderer::Call;

constexpr int kSettleFrames = 240;  // the last popup has swelled to its size long before
constexpr int kFrames = 600;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The ride with its first start's daily popup closed and `popups` how-to popups stacked by taps on the
// how-to button, one every 10 frames, then left to settle.
std::unique_ptr<Ride> ride_with_popups(int popups, bool skip_hidden, int width = bench_ride::kWidth,
                                       int height = bench_ride::kHeight) {
  auto ride = std::make_unique<Ride>(-1, skip_hidden, width, height);
  for (int frame = 0; frame < 20 + 10 * popups + kSettleFrames; ++frame) {
    if (frame == 10)
      if (eng::Object* close = ride->world.find("CloseBtn")) ride->world.queue_tap(*close);
    if (frame >= 20 && frame < 20 + 10 * popups && frame % 10 == 0)
      if (eng::Behaviour* button = ride->world.find_behaviour("howtoBtnScript"))
        ride->world.queue_tap(button->object());
    ride->frame();
  }
  return ride;
}

// One frame's calls with SDL alone, as a program without the engine would make them: the clear, when the
// frame had one, then the copies, each sent by the renderer's own call (so the replay sends what it sends).
void replay(SDL_Renderer* renderer, const std::vector<Call>& calls, bool clear) {
  if (clear) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  for (const Call& c : calls) eng::SdlRenderer::send_call(renderer, c);
  SDL_RenderFlush(renderer);
}

struct Timed {
  std::vector<double> draw_ms, step_us, bare_ms;
  std::vector<Call> last;  // the calls of the frame before
  bool last_cleared = true;
};

// Steps the ride (timed apart) and draws it (timed); with `bare`, replays its calls with SDL alone (timed),
// every other frame before the drawing (see BareReplay).
void timed_frame(Ride& ride, Timed& t, bool bare, int frame) {
  auto start = std::chrono::steady_clock::now();
  ride.world.step();
  t.step_us.push_back(ms_since(start) * 1000);
  const bool replay_first = bare && frame % 2 == 1 && !t.last.empty();
  if (replay_first) {
    start = std::chrono::steady_clock::now();
    replay(ride.renderer, t.last, t.last_cleared);
    t.bare_ms.push_back(ms_since(start));
  }
  start = std::chrono::steady_clock::now();
  ride.draw();
  t.draw_ms.push_back(ms_since(start));
  if (!bare) return;
  t.last = ride.drawer->last_calls();
  t.last_cleared = ride.drawer->last_frame().cleared;
  if (!replay_first) {
    start = std::chrono::steady_clock::now();
    replay(ride.renderer, t.last, t.last_cleared);
    t.bare_ms.push_back(ms_since(start));
  }
}

void HiddenPopups(benchmark::State& state) {
  const int counts[] = {0, 1, 20};
  std::vector<std::unique_ptr<Ride>> rides;  // skipping: 0, 1, 20; drawing all: 0, 1, 20
  for (const bool skip : {true, false})
    for (const int n : counts) rides.push_back(ride_with_popups(n, skip));
  std::vector<Timed> timed(rides.size());
  for (auto _ : state)
    for (int frame = 0; frame < kFrames; ++frame)
      for (size_t i = 0; i < rides.size(); ++i) timed_frame(*rides[i], timed[i], i < 3, frame);
  const eng::SdlRenderer::FrameStats& with20 = rides[2]->drawer->last_frame();
  const eng::SdlRenderer::FrameStats& all20 = rides[5]->drawer->last_frame();
  for (size_t i = 0; i < rides.size(); ++i)
    state.counters[std::string(i < 3 ? "popups" : "all_popups") + std::to_string(counts[i % 3]) + "_ms"] =
        median(timed[i].draw_ms);
  state.counters["popups20_vs_1"] = median(timed[2].draw_ms) / median(timed[1].draw_ms);
  state.counters["popups20_vs_1_all"] = median(timed[5].draw_ms) / median(timed[4].draw_ms);
  state.counters["popups1_vs_0"] = median(timed[1].draw_ms) / median(timed[0].draw_ms);
  state.counters["bare20_vs_1"] = median(timed[2].bare_ms) / median(timed[1].bare_ms);
  state.counters["popups0_vs_bare"] = median(timed[0].draw_ms) / median(timed[0].bare_ms);
  state.counters["copies20"] = static_cast<double>(with20.copies);
  state.counters["copies20_all"] = static_cast<double>(all20.copies);
  state.counters["covered20"] = static_cast<double>(with20.sprites_covered + with20.labels_covered);
  state.counters["sprites20"] = static_cast<double>(all20.sprites_drawn);
  state.counters["logic20_us"] = median(timed[2].step_us);
  state.counters["logic0_us"] = median(timed[0].step_us);
  state.counters["objects20"] = static_cast<double>(rides[2]->world.objects().size());
  state.counters["objects0"] = static_cast<double>(rides[0]->world.objects().size());
}
BENCHMARK(HiddenPopups)->Unit(benchmark::kSecond)->Iterations(1);

void BareReplay(benchmark::State& state) {
  std::vector<std::unique_ptr<Ride>> rides;
  for (const bool skip : {true, false})
    rides.push_back(
        ride_with_popups(0, skip, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  std::vector<double> ride_ms[2], bare_ms[2];
  std::vector<Call> last[2];
  bool cleared[2] = {true, true};
  for (auto _ : state)
    for (int frame = 0; frame < kFrames; ++frame)
      for (size_t i = 0; i < rides.size(); ++i) {
        Ride& ride = *rides[i];
        ride.world.step();
        // Every other frame the replay goes first (the calls of the frame before, whose textures the
        // drawer still holds), so that neither finds the textures warm from the other more often.
        const bool replay_first = frame % 2 == 1;
        auto start = std::chrono::steady_clock::now();
        if (replay_first) {
          replay(ride.renderer, last[i], cleared[i]);
          bare_ms[i].push_back(ms_since(start));
          start = std::chrono::steady_clock::now();
        }
        ride.draw();
        ride_ms[i].push_back(ms_since(start));
        last[i] = ride.drawer->last_calls();
        cleared[i] = ride.drawer->last_frame().cleared;
        if (!replay_first) {
          start = std::chrono::steady_clock::now();
          replay(ride.renderer, last[i], cleared[i]);
          bare_ms[i].push_back(ms_since(start));
        }
      }
  state.counters["ride_ms"] = median(ride_ms[0]);
  state.counters["bare_ms"] = median(bare_ms[0]);
  state.counters["ride_vs_bare"] = median(ride_ms[0]) / median(bare_ms[0]);
  state.counters["ride_all_ms"] = median(ride_ms[1]);
  state.counters["bare_all_ms"] = median(bare_ms[1]);
  state.counters["ride_all_vs_bare_all"] = median(ride_ms[1]) / median(bare_ms[1]);
  state.counters["ride_vs_bare_all"] = median(ride_ms[0]) / median(bare_ms[1]);
  state.counters["copies"] = static_cast<double>(rides[0]->drawer->last_frame().copies);
  state.counters["cleared"] = rides[0]->drawer->last_frame().cleared ? 1 : 0;
  state.counters["copies_all"] = static_cast<double>(rides[1]->drawer->last_frame().copies);
}
BENCHMARK(BareReplay)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({2560, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

// Lookups by name and by tag are indexed: the time should not grow with the number of objects in the scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"

namespace {

// A scene of n objects, each with its own name, and tags shared by ten objects each.
void fill(eng::World& world, int n) {
  for (int i = 0; i < n; ++i) {
    eng::Object& o = world.create_object("object_" + std::to_string(i));
    o.set_tag("tag_" + std::to_string(i / 10));
  }
}

void BM_FindByName(benchmark::State& state) {
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  fill(world, n);
  const std::string name = "object_" + std::to_string(n - 1);  // the last created
  for (auto _ : state) benchmark::DoNotOptimize(world.find(name));
}
BENCHMARK(BM_FindByName)->Arg(10)->Arg(10000);

void BM_FindByTag(benchmark::State& state) {
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  fill(world, n);
  const std::string tag = "tag_" + std::to_string((n - 1) / 10);
  for (auto _ : state) benchmark::DoNotOptimize(world.find_with_tag(tag));
}
BENCHMARK(BM_FindByTag)->Arg(10)->Arg(10000);

void BM_FindMissingName(benchmark::State& state) {
  eng::World world;
  fill(world, static_cast<int>(state.range(0)));
  const std::string name = "nobody";
  for (auto _ : state) benchmark::DoNotOptimize(world.find(name));
}
BENCHMARK(BM_FindMissingName)->Arg(10)->Arg(10000);

}  // namespace

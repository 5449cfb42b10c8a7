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

// The landscape looks its pieces up by literal tags every frame ("bg05_1"). A literal is looked up as it is;
// the second shows what a lookup cost when it first had to make a std::string of the literal. Tags of the
// landscape's length (6) and a long one, beyond a string's inline buffer.
// A world of 100 objects and the two tagged ones; the tag to look up, by the benchmark's argument.
const char* with_literal_tags(eng::World& world, const benchmark::State& state) {
  fill(world, 100);
  world.create_object("piece").set_tag("bg05_1");
  world.create_object("long").set_tag("a_tag_longer_than_inline_text");
  const char* tag = state.range(0) ? "a_tag_longer_than_inline_text" : "bg05_1";
  benchmark::DoNotOptimize(tag);
  return tag;
}

void BM_FindByLiteralTag(benchmark::State& state) {
  eng::World world;
  const char* tag = with_literal_tags(world, state);
  for (auto _ : state) benchmark::DoNotOptimize(world.find_with_tag(tag));
}
BENCHMARK(BM_FindByLiteralTag)->Arg(0)->Arg(1);

void BM_FindByLiteralTagThroughATemporaryString(benchmark::State& state) {
  eng::World world;
  const char* tag = with_literal_tags(world, state);
  for (auto _ : state) benchmark::DoNotOptimize(world.find_with_tag(std::string(tag)));
}
BENCHMARK(BM_FindByLiteralTagThroughATemporaryString)->Arg(0)->Arg(1);

}  // namespace

// Cost of stepping running actions per frame, and heap allocations in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "engine/motion.h"

// The counting allocator below pairs malloc with free on purpose; gcc cannot see that through
// the replaced global operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace engine;

struct World {
  Engine engine{Services{}};
  Layer* layer = nullptr;
  explicit World(int nodes) {
    auto scene = std::make_unique<Scene>();
    layer = scene->add(std::make_unique<Layer>());
    engine.director().runWithScene(std::move(scene));
    for (int i = 0; i < nodes; ++i) layer->add(std::make_unique<Node>());
  }
};

void runFrames(benchmark::State& state, World& w, long actions) {
  for (int i = 0; i < 10; ++i) w.engine.frame();  // actions take their first step
  long before = allocations.load();
  for (auto _ : state) w.engine.frame();
  long allocs = allocations.load() - before;
  state.counters["ns_per_action"] =
      benchmark::Counter(double(state.iterations()) * double(actions),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}

// A move-by inside a repeat forever, on each of N nodes.
void BM_SimpleForever(benchmark::State& state) {
  World w(int(state.range(0)));
  for (const auto& n : w.layer->children()) n->run(forever(moveBy(0.5, {10, 0})));
  runFrames(state, w, state.range(0));
}
BENCHMARK(BM_SimpleForever)->Arg(32000)->Unit(benchmark::kMicrosecond);

// Nested sequences: the shape of the scenes' wobble-and-bob idles.
void BM_NestedSequences(benchmark::State& state) {
  World w(int(state.range(0)));
  for (const auto& n : w.layer->children())
    n->run(forever(seq(together(rotateTo(0.5, 4), moveBy(0.5, {0, 5})),
                       together(rotateTo(0.5, -4), moveBy(0.5, {0, -5})), delay(0.1))));
  runFrames(state, w, state.range(0));
}
BENCHMARK(BM_NestedSequences)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of stepping running actions per frame at 1k to 128k running actions, beside its floor: a
// plain loop over tween structs doing the same node updates as the simplest action. Each figure
// is reported with that floor (measured in the same run) and the ratio; sizes after the first
// also report their cost against the 1k figure (flat is at most 1.5). Also: heap allocations per
// steady frame, and the cost of destroying a scene against destroying the same tree without
// actions. Targets: simple action within 3x the floor, nested wobble within 6x.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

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
using Clock = std::chrono::steady_clock;

constexpr double kDt = 1.0 / 60;
constexpr int kWarmFrames = 10;      // every action has taken its first step
constexpr int kFloorMinFrames = 20;  // frames of the floor loop at least
constexpr double kFloorSeconds = 0.2;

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

// The floor: what a repeated move-by does to its node each frame, as a plain loop over structs.
struct Tween {
  Node* node;
  Vec2 by, done;
  double elapsed, duration;
};

void stepTweens(std::vector<Tween>& tweens, double dt) {
  for (Tween& t : tweens) {
    t.elapsed += dt;
    const bool end = t.elapsed + 1e-6 >= t.duration;
    const Vec2 now = t.by * (end ? 1.0f : float(t.elapsed / t.duration));
    t.node->setPosition(t.node->position() + (now - t.done));
    t.done = now;
    if (end) t.elapsed -= t.duration, t.done = {};
  }
}

// Nanoseconds per tween per frame of the floor loop over the nodes of w.
double floorNanoseconds(World& w) {
  std::vector<Tween> tweens;
  tweens.reserve(w.layer->children().size());
  for (const auto& n : w.layer->children()) tweens.push_back({n.get(), {10, 0}, {}, 0, 0.5});
  long frames = 0;
  const auto start = Clock::now();
  std::chrono::duration<double> took{};
  while (frames < kFloorMinFrames || took.count() < kFloorSeconds) {
    stepTweens(tweens, kDt);
    benchmark::ClobberMemory();
    ++frames;
    took = Clock::now() - start;
  }
  return took.count() * 1e9 / double(frames) / double(tweens.size());
}

// ns per action at 1k, by benchmark name, for the flatness figure of the larger sizes.
std::map<std::string, double>& firstFigures() {
  static std::map<std::string, double> figures;
  return figures;
}

void report(benchmark::State& state, const std::string& name, double nsPerAction, double floorNs) {
  state.counters["ns_per_action"] = nsPerAction;
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = nsPerAction / floorNs;
  if (state.range(0) == 1000) {
    firstFigures()[name] = nsPerAction;
  } else if (auto it = firstFigures().find(name); it != firstFigures().end()) {
    state.counters["vs_1k"] = nsPerAction / it->second;
  }
}

void runFrames(benchmark::State& state, World& w, const std::string& name) {
  for (int i = 0; i < kWarmFrames; ++i) w.engine.frame();
  const long before = allocations.load();
  const auto start = Clock::now();
  for (auto _ : state) w.engine.frame();
  const std::chrono::duration<double> took = Clock::now() - start;
  const long allocs = allocations.load() - before;
  const double actions = double(state.range(0));
  const double iterations = double(state.iterations());
  state.counters["allocs_per_frame"] = double(allocs) / iterations;
  report(state, name, took.count() * 1e9 / iterations / actions, floorNanoseconds(w));
}

ActionPtr wobbleAndBob() {
  return forever(seq(together(rotateTo(0.5, 4), moveBy(0.5, {0, 5})),
                     together(rotateTo(0.5, -4), moveBy(0.5, {0, -5})), delay(0.1)));
}

// A move-by inside a repeat forever, on each of N nodes.
void BM_SimpleForever(benchmark::State& state) {
  World w(int(state.range(0)));
  for (const auto& n : w.layer->children()) n->run(forever(moveBy(0.5, {10, 0})));
  runFrames(state, w, "simple");
}

// Nested sequences: the shape of the scenes' wobble-and-bob idles.
void BM_NestedWobble(benchmark::State& state) {
  World w(int(state.range(0)));
  for (const auto& n : w.layer->children()) n->run(wobbleAndBob());
  runFrames(state, w, "nested");
}

// Destroying a scene whose nodes all run the nested action, beside destroying the same tree
// without actions (the floor).
void BM_DestroyScene(benchmark::State& state) {
  const int nodes = int(state.range(0));
  double withActions = 0, without = 0;
  for (auto _ : state) {
    for (bool actions : {true, false}) {
      state.PauseTiming();
      auto w = std::make_unique<World>(nodes);
      if (actions)
        for (const auto& n : w->layer->children()) n->run(wobbleAndBob());
      w->engine.frame();
      state.ResumeTiming();
      const auto start = Clock::now();
      w->engine.director().clear();
      const std::chrono::duration<double> took = Clock::now() - start;
      (actions ? withActions : without) += took.count();
      state.PauseTiming();
      w.reset();
      state.ResumeTiming();
    }
  }
  const double perNode = 1e9 / double(state.iterations()) / double(nodes);
  report(state, "destroy", withActions * perNode, without * perNode);
}

}  // namespace

BENCHMARK(BM_SimpleForever)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedWobble)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyScene)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();

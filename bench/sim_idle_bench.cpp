// Frames per second of the headless host on an idle scene: 200 nodes, 100 of them running a
// forever action, the game launched as the host launches it and then replaced by that scene.
// The target is at least 20,000 frames per second on one core.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "hosts/sim/host.h"

namespace {

constexpr int kNodes = 200;
constexpr int kAnimated = 100;
constexpr double kTargetFramesPerSecond = 20000;
constexpr int kMaxFramesToEnter = 600;

// Discards the trace.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class IdleLayer final : public engine::Layer {
 public:
  std::string_view className() const override { return "Bench_Idle"; }
};

std::unique_ptr<engine::Scene> idleScene() {
  auto scene = std::make_unique<engine::Scene>();
  auto* layer = scene->add(std::make_unique<IdleLayer>());
  layer->setContentSize({640, 1096});
  for (int i = 0; i < kNodes; ++i) {
    engine::Node* n = i % 2 == 0
                          ? static_cast<engine::Node*>(layer->add(engine::Sprite::create("x.png")))
                          : layer->add(std::make_unique<engine::Node>());
    n->setPosition({float(i % 20) * 32, float(i / 20) * 100});
    if (i < kAnimated) {
      // The idle motions of the scenes: a wobble and a bob, forever.
      n->run(i % 2 == 0
                 ? engine::forever(engine::seq(engine::rotateBy(0.5, 8), engine::rotateBy(0.5, -8)))
                 : engine::forever(
                       engine::seq(engine::moveBy(0.75, {0, 6}), engine::moveBy(0.75, {0, -6}))));
    }
  }
  return scene;
}

void BM_SimIdleScene(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream trace(&nothing), err(&nothing);
  sim::Options options;
  sim::Host host(options, trace, err);
  if (!host.start() || !host.launch()) {
    state.SkipWithError("the host did not start");
    return;
  }
  engine::Director& director = host.engine().director();
  for (int i = 0; i < kMaxFramesToEnter; ++i) {
    engine::Scene* running = director.runningScene();
    if (running && running->className() == "Bench_Idle") break;
    if (running) director.replaceStack(idleScene());
    host.frame();
  }
  engine::Scene* running = director.runningScene();
  if (!running || running->className() != "Bench_Idle") {
    state.SkipWithError("the idle scene never became the running scene");
    return;
  }
  for (auto _ : state) host.frame();
  state.counters["frames_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["target_frames_per_second"] = kTargetFramesPerSecond;
}
BENCHMARK(BM_SimIdleScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

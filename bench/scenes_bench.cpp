// Build time of each front-end scene with a warm picture cache: the cost a scene change pays
// on the frame it is asked for. Each scene is built and released again per iteration; measure
// an optimised build (-DCMAKE_BUILD_TYPE=Release).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "game/frame/scene_daily_bonus.h"
#include "game/front/scene_age.h"
#include "game/front/scene_home.h"
#include "game/front/scene_loading.h"
#include "game/front/scene_selection.h"

namespace {

// One engine for the whole program: the scenes reach it through engine::get().
engine::Engine& theEngine() {
  static engine::Engine e{engine::Services{}, MINICHORES_TEST_ASSETS};
  return e;
}

template <class L>
void buildScene(benchmark::State& state) {
  theEngine();
  L::createScene();  // warms the picture cache and the particle files
  for (auto _ : state) {
    std::unique_ptr<engine::Scene> scene = L::createScene();
    benchmark::DoNotOptimize(scene.get());
    scene.reset();
    // The engine tidies its particle list once a frame; in play a frame passes between builds.
    state.PauseTiming();
    theEngine().frame();
    state.ResumeTiming();
  }
}

constexpr int kRepetitions = 9;

}  // namespace

BENCHMARK(buildScene<Scene_Home>)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(buildScene<Scene_Age>)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(buildScene<Scene_Selection>)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(buildScene<Scene_Loading>)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(buildScene<Scene_DailyBonus>)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

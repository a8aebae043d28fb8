// The game scene's data files, read and checked at once (what a load in one
// frame costs that frame) against the largest single frame step of the
// background load, which reads one file a frame and checks the scene last.
// Compare the two wall times of one run; the scene file itself is the
// largest step, so the gain grows with the number of files a scene names.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/runner/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace {

void Prepare() {
    engine::Debug::SetQuiet(true);
    engine::Resources::SetRoot(GAME_RESOURCES_DIR);
    app::RegisterAllComponents();
}

void BM_GameSceneReadAtOnce(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        engine::Resources::Unload();
        benchmark::DoNotOptimize(engine::Resources::Load("Scenes/Game"));
    }
}
BENCHMARK(BM_GameSceneReadAtOnce)->Unit(benchmark::kMicrosecond);

void BM_GameSceneLargestBackgroundStep(benchmark::State& state) {
    Prepare();
    engine::Engine engine;
    int steps = 0;
    for (auto _ : state) {
        engine::Resources::Unload();
        auto op = engine.scenes().LoadSceneAsync("Game");
        op->allowSceneActivation = false;
        double largest = 0;
        for (steps = 0; op->progress() < 0.9f; ++steps) {
            auto start = std::chrono::steady_clock::now();
            engine.scenes().SwapIfDue();
            largest = std::max(largest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(largest);
        op->allowSceneActivation = true;
        engine.scenes().SwapIfDue();  // made, so the next round starts from a loaded scene
    }
    state.counters["frames"] = steps;
}
BENCHMARK(BM_GameSceneLargestBackgroundStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

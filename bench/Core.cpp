// Engine core costs: frame dispatch against a plain loop of virtual calls,
// heap allocations of a steady frame, and template instantiation per object.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"


namespace {

using namespace engine;

/// A component with the smallest real per-frame work.
struct BenchTicker : Component {
    float speed = 1;
    // Not listed in Describe, unlike speed. It is a running sum that BM_PlainVirtualLoop reads
    // back after timing.
    float value = 0;
    static void Describe(Fields<BenchTicker>& f) { f.Field("speed", &BenchTicker::speed); }
    void OnFrame() override { value += speed; }
};

constexpr int kObjects = 10000;

// Create takes no scene argument, so each benchmark constructs its Engine before calling this.
// Pointers are appended to out, in creation order.
void FillScene(std::vector<BenchTicker*>& out) {
    for (int i = 0; i < kObjects; ++i) out.push_back(GameObject::Create("o")->AddComponent<BenchTicker>());
}

void BM_FrameDispatch(benchmark::State& state) {
    Engine engine;
    std::vector<BenchTicker*> tickers;
    FillScene(tickers);
    // One untimed frame gets the components' starts out of the way, so the loop below measures
    // only repeated dispatch.
    engine.RunFrame(1 / 60.0f);  // starts
    for (auto _ : state) engine.scene().RunFrameHooks();
    // One item is one component's turn: 100 iterations count as 1,000,000 items, the same unit as
    // in BM_PlainVirtualLoop, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameDispatch);

void BM_PlainVirtualLoop(benchmark::State& state) {
    Engine engine;
    std::vector<BenchTicker*> tickers;
    FillScene(tickers);
    // Holding base pointers makes each OnFrame below a virtual call, without the scene's own
    // dispatch around it.
    std::vector<Component*> components(tickers.begin(), tickers.end());
    for (auto _ : state)
        for (Component* c : components) c->OnFrame();
    benchmark::DoNotOptimize(tickers[0]->value);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    Engine engine;
    std::vector<BenchTicker*> tickers;
    FillScene(tickers);
    engine.RunFrame(1 / 60.0f);
    // The counter covers the whole program and is never reset, so only the difference from this
    // point counts. Reading it after the first frame leaves out setup and starts.
    long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1 / 60.0f);
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations);

void BM_InstantiateTemplate(benchmark::State& state) {
    Debug::SetQuiet(true);
    ComponentRegistry::Add<BenchTicker>("BenchTicker");
    Resources::SetRoot(BENCH_DATA_DIR);
    Engine engine;
    const Template* crowd = Resources::Load("Templates/Crowd");
    if (!crowd) {
        state.SkipWithError("the benchmark template did not load");
        return;
    }
    long objects = 0;
    for (auto _ : state) {
        // One Instantiate may add several objects, so they are counted by difference: 3 before and
        // 10 after adds 7.
        size_t before = engine.scene().objectCount();
        GameObject* g = crowd->Instantiate({0, 0, 0}, Quaternion::identity(), nullptr);
        objects += static_cast<long>(engine.scene().objectCount() - before);
        // Teardown runs with the clock stopped, so it stays out of the rate. Removing each copy
        // also keeps the scene from growing with the iterations.
        state.PauseTiming();
        Destroy(g);
        engine.scene().RemoveDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(objects);  // items/s is objects per second
    state.counters["objectsPerTemplate"] = static_cast<double>(objects) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace

BENCHMARK_MAIN();

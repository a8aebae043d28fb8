// Tween costs: one frame of 10,000 running tweens against a plain loop that
// eases and sets the same values by hand, and the heap allocations of a
// frame once the tweens run (there should be none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"


namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;
constexpr float kLongDuration = 1e6f;  // never ends while measured

/// A float a game component would tween through a getter and a setter.
struct Speed : Component {
    float value = 0;
};

/// 10,000 objects, each with one of the kinds of tween the game runs most:
/// a world-x move, a uniform scale, a float through getter and setter.
struct TweenScene {
    TweenScene() {
        auto& system = engine.AddSystem<TweenSystem>();
        manager = &system.manager();
        for (int i = 0; i < kTweens; ++i) {
            GameObject* o = GameObject::Create("o");
            transforms.push_back(&o->transform());
            switch (i % 3) {
                case 0: Tween::MoveX(o->transform(), 10, kLongDuration).SetEase(Ease::InOutSine); break;
                case 1: Tween::Scale(o->transform(), 2, kLongDuration); break;
                default: {
                    auto* s = o->AddComponent<Speed>();
                    Tween::To(s, [s] { return s->value; }, [s](float v) { s->value = v; }, 5.0f, kLongDuration)
                        .SetId("speed");
                }
            }
        }
    }
    Engine engine;
    TweenManager* manager;
    std::vector<Transform*> transforms;
};

void BM_TweenFrame(benchmark::State& state) {
    TweenScene scene;
    for (auto _ : state) scene.manager->Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);  // items/s: tweens moved per second
    state.counters["running"] = static_cast<double>(scene.manager->runningCount());
}
BENCHMARK(BM_TweenFrame);

/// The same value changes written by hand: elapsed time, ease, lerp, set.
void BM_HandWrittenEasingLoop(benchmark::State& state) {
    TweenScene scene;
    std::vector<Speed*> speeds(kTweens, nullptr);
    for (int i = 0; i < kTweens; ++i) speeds[i] = scene.transforms[i]->gameObject().GetComponent<Speed>();
    std::vector<float> elapsed(kTweens, 0);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += kFrame;
            Transform* t = scene.transforms[i];
            switch (i % 3) {
                case 0: {
                    Vector3 p = t->position();
                    p.x = 10 * EvaluateEase(Ease::InOutSine, elapsed[i] / kLongDuration);
                    t->SetPosition(p);
                    break;
                }
                case 1: t->SetLocalScale(Vector3::one() * (1 + EvaluateEase(Ease::OutQuad, elapsed[i] / kLongDuration))); break;
                default: speeds[i]->value = 5 * EvaluateEase(Ease::OutQuad, elapsed[i] / kLongDuration);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_HandWrittenEasingLoop);

void BM_TweenFrameAllocations(benchmark::State& state) {
    TweenScene scene;
    scene.engine.RunFrame(kFrame);  // the first frame (starts) may allocate
    long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        scene.engine.RunFrame(kFrame);
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["running"] = static_cast<double>(scene.manager->runningCount());
}
BENCHMARK(BM_TweenFrameAllocations);

}  // namespace

BENCHMARK_MAIN();

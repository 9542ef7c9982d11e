// Frame cost of the engine core: components updated, routines resumed, tweens advanced.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Also serves as the owner of the routines in BM_FrameOfRoutines, so one of these updates is part
// of each frame timed there.
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        transform().SetLocalRotation(angle);
    }
};

// Never returns: each resume adds one and suspends until the next frame, so the number of live
// routines stays at n throughout the measurement. `counter` must stay valid for as long as frames
// are ticked.
Routine Blink(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

// One frame with `range(0)` objects, each with one updating component.
void BM_FrameOfUpdatingObjects(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < n; ++i) GameObject::Create("o", &root->transform())->AddComponent<Spinner>();
    rt.Tick(1.0 / 60);  // Start everything
    for (auto _ : state) rt.Tick(1.0 / 60);
    // Counts one item per object per frame, so the reported rate is per component: 200 frames of
    // 10000 objects make 2,000,000 items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfRoutines(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    auto* owner = GameObject::Create("owner")->AddComponent<Spinner>();
    for (int i = 0; i < n; ++i) owner->StartRoutine(Blink(&counter));
    for (auto _ : state) rt.Tick(1.0 / 60);
    // Keeps the routines' increments observable, so the optimiser can't drop them.
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTweens(benchmark::State& state) {
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("t", &root->transform());
        // Endless loops keep the load constant. A single pass of 1 s would end after about 60
        // frames, leaving later iterations with nothing to advance.
        DOMoveX(go->transform(), 10.0f, 1.0f)->SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) rt.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// A busy frame: 2,000 shape sprites, 200 interface texts and 50 lines at the
// reference resolution (1080 x 1920), drawn offscreen by our rasteriser and, for
// comparison, by SDL's software renderer; and the parts of it measured apart
// (building the draw list alone; a whole headless frame on the null backend).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameStartup.h"
#include "engine/backend/BackendServices.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

namespace {

constexpr int SPRITES = 2000;
constexpr int TEXTS = 200;
constexpr int LINES = 50;
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

struct Scene {
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<BackendServices> services;

    Scene() {
        Log::SetEcho(false);
        pw::GameStartup::Run({.stages = pw::StartupStage::Art});
        rt = std::make_unique<Runtime>();
        services = std::make_unique<BackendServices>();
        Screen::SetSize(WIDTH, HEIGHT);
        Random::Seed(1234);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;

        const char* art[] = {"Shapes/Plank", "Shapes/Pin", "Shapes/Gem", "Shapes/Balloon", "Shapes/Key",
                             "Shapes/Chest", "Shapes/Circle", "Shapes/RoundedRect"};
        for (int i = 0; i < SPRITES; ++i) {
            GameObject* go = GameObject::Create("sprite");
            go->transform().SetLocalPosition({Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f),
                                              Random::Range(-1.0f, 1.0f)});
            go->transform().SetLocalRotation(Random::Range(0.0f, 360.0f));
            go->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Load(art[i % 8]);
            sr->SetProperty(PROPERTY_LOAD, Random::value());
        }
        for (int i = 0; i < LINES; ++i) {
            GameObject* go = GameObject::Create("line");
            auto* line = go->AddComponent<LineRenderer>();
            std::vector<Vector3> pts;
            for (int k = 0; k < 8; ++k) pts.push_back({Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f), 0.0f});
            line->SetPositions(pts);
            line->startWidth = 0.08f;
            line->endWidth = 0.02f;
        }
        Canvas* canvas = UIFactory::CreateCanvas("Canvas");
        for (int i = 0; i < TEXTS; ++i) {
            RectTransform* r = UIFactory::CreateElement("text", &canvas->transform(), {0.0f, 0.0f},
                                                        {Random::Range(150.0f, 930.0f), Random::Range(60.0f, 1860.0f)},
                                                        {300.0f, 60.0f});
            UIFactory::AddText(r->gameObject(), Str("Label ", i, " 气球"), 36, Color::black());
        }
        rt->Tick(1.0 / 60);
    }
    ~Scene() {
        rt.reset();
        services.reset();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Report(benchmark::State& state) {
    const auto& s = RenderSystem::Get().stats();
    state.counters["triangles"] = s.triangles;
    state.counters["backend_calls"] = s.backendCalls;
}

// Everything: the draw list and our rasteriser into a 1080 x 1920 surface.
void BM_FrameOffscreen(benchmark::State& state) {
    TheScene();
    OffscreenRenderer offscreen(WIDTH, HEIGHT);
    offscreen.Render(RenderSystem::Get());  // upload textures, rasterise the texts once
    for (auto _ : state) offscreen.Render(RenderSystem::Get());
    Report(state);
}

// The same frame through SDL's own software renderer, for comparison.
void BM_FrameSdlSoftware(benchmark::State& state) {
    TheScene();
    OffscreenRenderer offscreen(WIDTH, HEIGHT, OffscreenRenderer::Mode::SdlSoftware);
    offscreen.Render(RenderSystem::Get());  // upload textures, rasterise the texts once
    for (auto _ : state) offscreen.Render(RenderSystem::Get());
    Report(state);
}

// The engine's share: collecting, tessellating and sorting the frame.
void BM_BuildDrawList(benchmark::State& state) {
    TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(RenderSystem::Get().Build().items.size());
    RenderSystem::Get().RenderFrame(RenderSystem::Get().nullBackend());
    Report(state);
}

// A whole headless frame (updates, layout, draw list on the null backend).
void BM_HeadlessFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.rt->Tick(1.0 / 60);
    Report(state);
}

// Wall-clock time per frame ("Time", milliseconds): the rasteriser uses several threads.
BENCHMARK(BM_FrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FrameSdlSoftware)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

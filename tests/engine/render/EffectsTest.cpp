// Particles, trails and lines over time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterRenderer.h"

using namespace engine;

namespace {

// Steps particles, trails, lines and water through simulated time, then checks their counts,
// states or built geometry. Burst prepares the emitter that several particle tests share: it
// releases all its particles at time 0, emits for half a second, gives each particle one second to
// live and waits for an explicit Play. Tests create a Runtime first, attach components, and move
// time on with Tick for one frame or Advance for a span of seconds.
ParticleSystem* Burst(GameObject* go, int count) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, count, count}};
    ps->startLifetime = {1.0f};
    ps->randomSeed = 42;
    return ps;
}

TEST(ParticleSystemTest, ABurstLivesItsLifetimeThenTheSystemStops) {
    Runtime rt;
    GameObject* go = GameObject::Create("burst");
    ParticleSystem* ps = Burst(go, 12);
    // A frame passes before Play to show that the system does not start by itself with playOnAwake
    // off.
    rt.Tick(1.0 / 60);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    rt.Tick(1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 12);
    // About 0.62 s since Play: beyond the 0.5 s duration, but short of the 1 s lifetime.
    rt.Advance(0.6);
    EXPECT_FALSE(ps->isEmitting());  // past its duration
    EXPECT_TRUE(ps->isPlaying());    // particles still alive
    EXPECT_EQ(ps->particleCount(), 12);
    // Now about 1.12 s, so the burst has outlived its lifetime.
    rt.Advance(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, LoopingEmitterStopsWithItsChildrenAndClears) {
    Runtime rt;
    GameObject* parent = GameObject::Create("emitter");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* a = parent->AddComponent<ParticleSystem>();
    auto* b = child->AddComponent<ParticleSystem>();
    for (ParticleSystem* ps : {a, b}) {
        ps->rateOverTime = 30.0f;
        ps->startLifetime = {2.0f};
    }
    rt.Advance(1.0);  // playOnAwake starts both
    EXPECT_TRUE(a->isPlaying());
    // 30 per second for one second gives 30, and none has expired as they live for 2 s; the margin
    // absorbs frame rounding.
    EXPECT_NEAR(a->particleCount(), 30, 2);
    a->Stop(false);
    EXPECT_FALSE(a->isEmitting());
    EXPECT_TRUE(b->isEmitting());  // not asked to stop its children
    a->Play();
    // Passing true reaches the child as well, which was still emitting after the first Stop.
    a->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_EQ(b->particleCount(), 0);
    EXPECT_FALSE(b->isEmitting());
    rt.Tick(1.0 / 60);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST(ParticleSystemTest, DestroyStopActionRemovesTheEffectWhenDone) {
    Runtime rt;
    GameObject* go = GameObject::Create("one-off");
    ParticleSystem* ps = Burst(go, 3);
    ps->stopAction = ParticleStopAction::Destroy;
    ps->Play();
    // The Ref tests false once its object is destroyed; the raw pointers go and ps must not be
    // used after the Advance.
    Ref<GameObject> ref(go);
    rt.Advance(2.0);
    EXPECT_FALSE(ref);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameEffect) {
    auto run = [] {
        Runtime rt;
        GameObject* go = GameObject::Create("fx");
        ParticleSystem* ps = Burst(go, 20);
        // A range of speeds makes the positions depend on the random numbers, so equal results say
        // something about the seed.
        ps->startSpeed = {1.0f, 5.0f};
        ps->Play();
        rt.Advance(0.3);
        return RenderSystem::Get().Build().mesh.vertices.front().x;
    };
    EXPECT_EQ(run(), run());
}

TEST(TrailRendererTest, PointsLiveForTheTrailTime) {
    Runtime rt;
    GameObject* go = GameObject::Create("comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 30; ++i) {
        // Each step of 0.1 exceeds minVertexDistance, so every frame adds a point.
        go->transform().SetLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        rt.Tick(1.0 / 60);
    }
    // Half a second of points at 60 per second.
    EXPECT_NEAR(trail->positionCount(), 30, 1);
    trail->emitting = false;
    rt.Advance(0.25);
    // With no new points, 0.25 s of ageing removes the older half of a 0.5 s trail.
    EXPECT_NEAR(trail->positionCount(), 15, 2);
    rt.Advance(0.3);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(RenderSystem::Get().Build().items.empty());
}

TEST(LineRendererTest, WidthFollowsTheLengthFromStartToEnd) {
    Runtime rt;
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    line->startWidth = 0.4f;
    line->endWidth = 0.0f;
    line->roundCaps = false;
    const DrawList& list = RenderSystem::Get().Build();
    ASSERT_EQ(list.items.size(), 1u);
    float ppu = RenderSystem::Get().view().pixelsPerUnit;
    // Four vertices per point; the outer pair spans the width plus the soft edge.
    auto span = [&](int point) {
        const auto& v = list.mesh.vertices;
        // Vertices are in pixels, so the difference is divided back into world units. For point 1
        // it is taken between vertices 4 and 7.
        return (v[static_cast<std::size_t>(point * 4 + 3)].y - v[static_cast<std::size_t>(point * 4)].y) / ppu;
    };
    float feather = 1.0f / ppu;
    EXPECT_NEAR(std::fabs(span(0)), 0.4f + feather, 1e-3f);
    // The middle point lies halfway along the line, so its width is halfway between 0.4 and 0. The
    // absolute value makes the side on which the strip starts irrelevant.
    EXPECT_NEAR(std::fabs(span(1)), 0.2f + feather, 1e-3f);
    EXPECT_EQ(line->GetPosition(7), (Vector3{}));  // out of range: the origin, no crash
}

TEST(WaterRendererTest, SurfaceMovesAndSplashesFade) {
    Runtime rt;
    GameObject* go = GameObject::Create("water");
    auto* water = go->AddComponent<WaterRenderer>();
    // Flattens the idle waves, leaving the splash as the only thing that can move the surface.
    water->waveHeight = 0.0f;
    rt.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(water->SurfaceHeight(1.0f), 0.0f);
    water->Splash(0.0f, 0.5f);
    rt.Advance(0.1);
    EXPECT_GT(std::fabs(water->SurfaceHeight(0.2f)), 0.01f);
    rt.Advance(3.0);
    // The comparison leaves practically no room around zero, so a splash has to end completely,
    // not just become small.
    EXPECT_FLOAT_EQ(water->SurfaceHeight(0.2f), 0.0f);
    EXPECT_EQ(RenderSystem::Get().Build().items.size(), 1u);
}

}  // namespace

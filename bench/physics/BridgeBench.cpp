// Cost of a physics step on a 300-bar bridge: our world (transform sync, step, pose
// write-back, reaction forces and break checks, callbacks) against raw Box2D
// stepping the same bodies and joints. After the Google Benchmark runs, a summary
// prints milliseconds per step and the ratio, then how far joints stretch under a
// heavy load for a few solver iteration counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int PANELS = 75;   // 4 bars per panel: 300 bars, 600 hinges, 152 pins
constexpr int STEPS = 500;   // per measured run
constexpr int BAR_LAYER = 8;
constexpr float STEP = 0.02f;

struct BridgeOptions {
    int panels = PANELS;
    float barMass = 1.0f;
    float pinMass = 0.2f;
    float loadMass = 5.0f;
    int loads = 15;
    float loadSpacing = 5.0f;
    float firstLoad = 2.5f;
    int fixedEvery = 5;  // every fifth bottom pin stands on a pier
};

// The bridge as the game builds one: bars in slots under a board, pins on anchors,
// each bar hinged at both ends to the pins there, colliders on child objects.
void BuildBridge(const BridgeOptions& o) {
    Physics2D::IgnoreLayerCollision(BAR_LAYER, BAR_LAYER);
    GameObject* board = GameObject::Create("board");
    GameObject* anchors = GameObject::Create("anchors", &board->transform());
    GameObject* slots = GameObject::Create("slots", &board->transform());

    std::vector<Rigidbody2D*> bottom, top;
    for (int i = 0; i <= o.panels; ++i) {
        for (int row = 0; row < 2; ++row) {
            GameObject* anchor = GameObject::Create("anchor", &anchors->transform());
            anchor->transform().SetPosition({static_cast<float>(i), static_cast<float>(row)});
            GameObject* pin = GameObject::Create("joint", &anchor->transform());
            pin->transform().SetLocalPosition({0, 0});
            auto* rb = pin->AddComponent<Rigidbody2D>();
            rb->SetMass(o.pinMass);
            if (row == 0 && i % o.fixedEvery == 0) rb->SetBodyType(RigidbodyType2D::Static);
            (row == 0 ? bottom : top).push_back(rb);
        }
    }
    auto addBar = [&](Rigidbody2D* from, Rigidbody2D* to, bool road) {
        Vector2 a = from->position(), b = to->position();
        Vector2 d = b - a;
        float length = d.magnitude();
        GameObject* slot = GameObject::Create("slot", &slots->transform());
        slot->transform().SetPosition((a + b) * 0.5f);
        slot->transform().SetRotation(std::atan2(d.y, d.x) * 57.2957795f);
        GameObject* bar = GameObject::Create("bar", &slot->transform());
        auto* rb = bar->AddComponent<Rigidbody2D>();
        rb->SetMass(o.barMass);
        GameObject* colliderObject = GameObject::Create("collider", &bar->transform());
        colliderObject->SetLayer(BAR_LAYER);
        colliderObject->AddComponent<BoxCollider2D>()->SetSize({length, road ? 0.12f : 0.08f});
        for (int end = 0; end < 2; ++end) {
            auto* hinge = bar->AddComponent<HingeJoint2D>();
            hinge->SetAnchor({end == 0 ? -length * 0.5f : length * 0.5f, 0});
            hinge->SetBreakForce(1e6f);  // checked every step, never reached here
            hinge->SetConnectedBody(end == 0 ? from : to);
        }
    };
    for (int i = 0; i < o.panels; ++i) {
        addBar(bottom[i], bottom[i + 1], true);
        addBar(top[i], top[i + 1], false);
        addBar(bottom[i], top[i], false);
        if (i % 2 == 0) {
            addBar(bottom[i], top[i + 1], false);
        } else {
            addBar(top[i], bottom[i + 1], false);
        }
    }
    for (int k = 0; k < o.loads; ++k) {
        GameObject* load = GameObject::Create("load");
        load->transform().SetPosition({o.firstLoad + o.loadSpacing * static_cast<float>(k), 0.4f});
        auto* rb = load->AddComponent<Rigidbody2D>();
        rb->SetMass(o.loadMass);
        load->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    // Awake all the time, as while the stickman walks: a sleeping bridge costs nothing.
    PhysicsWorld::Get().box2dWorld().SetAllowSleeping(false);
}

// Copies every body, fixture and joint of `src` into a plain Box2D world, with the
// layer rule expressed as Box2D filter bits.
std::unique_ptr<b2World> CloneToRaw(b2World& src) {
    auto dst = std::make_unique<b2World>(src.GetGravity());
    dst->SetAllowSleeping(false);
    dst->SetAutoClearForces(false);
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());  // Box2D lists the newest first
    std::unordered_map<const b2Body*, b2Body*> map;
    for (b2Body* b : bodies) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = dst->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (collider && collider->gameObject().layer() == BAR_LAYER) {
                fd.filter.categoryBits = 0x0002;
                fd.filter.maskBits = 0xFFFF & ~0x0002;
            }
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
        map[b] = copy;
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    std::reverse(joints.begin(), joints.end());
    for (b2Joint* j : joints) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef def;
        def.bodyA = map[j->GetBodyA()];
        def.bodyB = map[j->GetBodyB()];
        def.localAnchorA = r->GetLocalAnchorA();
        def.localAnchorB = r->GetLocalAnchorB();
        def.referenceAngle = r->GetReferenceAngle();
        def.collideConnected = j->GetCollideConnected();
        dst->CreateJoint(&def);
    }
    return dst;
}

// One fixed step the way the world takes it: the same sub-steps and iterations,
// optionally reading every joint's reaction force after each sub-step as it does.
float RawFixedStep(b2World& world, int substeps, int velocityIterations, int positionIterations, bool readForces) {
    const float dt = STEP / static_cast<float>(substeps);
    float sum = 0.0f;
    for (int i = 0; i < substeps; ++i) {
        world.Step(dt, velocityIterations, positionIterations);
        if (!readForces) continue;
        for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) sum += j->GetReactionForce(1.0f / dt).Length();
    }
    world.ClearForces();
    return sum;
}

float RawFixedStep(b2World& world, bool readForces) {
    return RawFixedStep(world, PhysicsWorld::SUBSTEPS, PhysicsWorld::VELOCITY_ITERATIONS,
                        PhysicsWorld::POSITION_ITERATIONS, readForces);
}

// One fresh bridge per measurement, settled for a second first.
struct Rig {
    Runtime rt;
    Rig() {
        Log::SetEcho(false);
        BuildBridge({});
        for (int i = 0; i < 50; ++i) rt.Tick(STEP);
    }
    PhysicsWorld& world() { return PhysicsWorld::Get(); }
};

void BM_WrapperStep(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        for (int i = 0; i < STEPS; ++i) rig.world().OnFixedStep();
    }
    state.SetItemsProcessed(state.iterations() * STEPS);
    state.counters["bodies"] = rig.world().bodyCount();
    state.counters["joints"] = rig.world().jointCount();
}
BENCHMARK(BM_WrapperStep)->Unit(benchmark::kMillisecond);

// The whole frame of the engine at one fixed step per frame, for comparison.
void BM_EngineFrameOneStep(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        for (int i = 0; i < STEPS; ++i) rig.rt.Tick(STEP);
    }
    state.SetItemsProcessed(state.iterations() * STEPS);
}
BENCHMARK(BM_EngineFrameOneStep)->Unit(benchmark::kMillisecond);

void BM_RawStep(benchmark::State& state) {
    Rig rig;
    auto raw = CloneToRaw(rig.world().box2dWorld());
    for (auto _ : state) {
        for (int i = 0; i < STEPS; ++i) RawFixedStep(*raw, false);
    }
    state.SetItemsProcessed(state.iterations() * STEPS);
}
BENCHMARK(BM_RawStep)->Unit(benchmark::kMillisecond);

void BM_RawStepReadingForces(benchmark::State& state) {
    Rig rig;
    auto raw = CloneToRaw(rig.world().box2dWorld());
    float sink = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < STEPS; ++i) sink += RawFixedStep(*raw, true);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * STEPS);
}
BENCHMARK(BM_RawStepReadingForces)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- summary

template <class Fn>
double MsPerStep(Fn&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / STEPS;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintSummary() {
    Rig rig;
    auto raw = CloneToRaw(rig.world().box2dWorld());
    float sink = 0.0f;
    std::vector<double> wrapperRuns, rawRuns, rawForceRuns;
    // Interleaved, so that both see the same machine state.
    for (int rep = 0; rep < 9; ++rep) {
        wrapperRuns.push_back(MsPerStep([&] {
            for (int i = 0; i < STEPS; ++i) rig.world().OnFixedStep();
        }));
        rawRuns.push_back(MsPerStep([&] {
            for (int i = 0; i < STEPS; ++i) RawFixedStep(*raw, false);
        }));
        rawForceRuns.push_back(MsPerStep([&] {
            for (int i = 0; i < STEPS; ++i) sink += RawFixedStep(*raw, true);
        }));
    }
    double wrapper = Median(wrapperRuns), rawMs = Median(rawRuns), rawForces = Median(rawForceRuns);
    benchmark::DoNotOptimize(sink);
    std::printf("\nBridge of 300 bars, %d hinges, %d bodies; %d sub-steps of %d/%d iterations; "
                "median of 9 interleaved runs of %d steps\n",
                rig.world().jointCount(), rig.world().bodyCount(), PhysicsWorld::SUBSTEPS,
                PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS, STEPS);
    std::printf("  wrapper step (sync, step, write-back, reaction forces, break checks): %.3f ms\n", wrapper);
    std::printf("  raw Box2D step:                                                     %.3f ms\n", rawMs);
    std::printf("  raw Box2D step + reading every reaction force:                      %.3f ms\n", rawForces);
    std::printf("  ratio wrapper / raw step: %.3f   wrapper / raw step with forces: %.3f\n", wrapper / rawMs,
                wrapper / rawForces);
}

// How far hinges pull apart on a board-sized truss (6 panels between two piers,
// bars of 1 kg, pins of 0.2 kg): under a 5 kg weight in the middle, and under a
// 40 kg weight with a top pin made 100 kg (as after a neighbouring support breaks);
// and what each setting costs on the 300-bar bridge.
void PrintIterationStudy() {
    struct Setting {
        int substeps, velocity, position;
    };
    const Setting settings[] = {{1, 8, 3}, {1, 10, 4}, {1, 20, 10}, {2, 8, 3}, {2, 10, 4}, {3, 8, 3}, {4, 8, 3}};
    std::printf("\nJoint gaps (max / mean over 4 s, mm) and cost, by sub-steps x velocity/position iterations:\n");
    std::printf("  %-10s %22s %22s %18s\n", "setting", "5 kg weight", "40 kg + 100 kg pin", "300 bars ms/step");
    for (const Setting& s : settings) {
        double gaps[2][2];
        for (int heavy = 0; heavy < 2; ++heavy) {
            Runtime rt;
            BridgeOptions o;
            o.panels = 6;
            o.fixedEvery = 6;
            o.loads = 1;
            o.firstLoad = 3.0f;
            o.loadMass = heavy ? 40.0f : 5.0f;
            BuildBridge(o);
            PhysicsWorld& world = PhysicsWorld::Get();
            world.SetSubsteps(s.substeps);
            world.SetIterations(s.velocity, s.position);
            for (b2Body* b = world.box2dWorld().GetBodyList(); b && heavy; b = b->GetNext()) {
                auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
                if (rb && rb->gameObject().name() == "joint" && std::fabs(rb->position().x - 3.0f) < 0.01f &&
                    rb->position().y > 0.5f) {
                    rb->SetMass(100.0f);
                }
            }
            double maxGap = 0.0, sumGap = 0.0;
            int samples = 0;
            for (int i = 0; i < 200; ++i) {
                world.OnFixedStep();
                for (b2Joint* j = world.box2dWorld().GetJointList(); j; j = j->GetNext()) {
                    double gap = (j->GetAnchorA() - j->GetAnchorB()).Length();
                    maxGap = std::max(maxGap, gap);
                    sumGap += gap;
                    ++samples;
                }
            }
            gaps[heavy][0] = maxGap * 1000.0;
            gaps[heavy][1] = sumGap / samples * 1000.0;
        }
        double ms;
        {
            Runtime rt;
            BuildBridge({});
            PhysicsWorld& world = PhysicsWorld::Get();
            world.SetSubsteps(s.substeps);
            world.SetIterations(s.velocity, s.position);
            for (int i = 0; i < 50; ++i) world.OnFixedStep();
            std::vector<double> runs;
            for (int rep = 0; rep < 5; ++rep) {
                runs.push_back(MsPerStep([&] {
                    for (int i = 0; i < STEPS; ++i) world.OnFixedStep();
                }));
            }
            ms = Median(runs);
        }
        std::printf("  %d x %2d/%-3d %13.1f / %5.2f %13.1f / %5.2f %18.3f\n", s.substeps, s.velocity, s.position,
                    gaps[0][0], gaps[0][1], gaps[1][0], gaps[1][1], ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    PrintIterationStudy();
    return 0;
}

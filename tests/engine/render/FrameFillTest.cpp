// A busy frame's sprites are filled in after the frame is collected, on several
// threads, and its batches are copied in parallel: the frame must come out as if
// every sprite had been drawn on the spot. Also the worker pool doing it, and the
// strips convex fills are cut into.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeMeshCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorkerPool.h"

using namespace engine;

namespace {

TEST(WorkerPoolTest, EveryJobOfEveryBatchRunsOnceBeforeRunReturns) {
    for (int threads : {0, 1, 5}) {
        SCOPED_TRACE(Str(threads, " threads"));
        WorkerPool pool(threads);
        EXPECT_EQ(pool.count(), threads);
        for (int jobs : {0, 1, 2, 7, 3000}) {
            for (int batch = 0; batch < 20; ++batch) {
                std::vector<std::atomic<int>> runs(static_cast<std::size_t>(jobs));
                pool.Run(jobs, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
                int wrong = 0;
                for (auto& r : runs) wrong += r.load() != 1 ? 1 : 0;
                ASSERT_EQ(wrong, 0) << jobs << " jobs, batch " << batch;
            }
        }
    }
}

// A job may start a batch of its own, and two threads may start batches at once:
// those run on their callers, and every job still runs once.
TEST(WorkerPoolTest, NestedAndConcurrentBatchesRunEveryJobOnce) {
    WorkerPool pool(4);
    std::atomic<int> inner{0}, outer{0};
    std::thread other([&] {
        for (int batch = 0; batch < 50; ++batch) pool.Run(40, [&](int) { outer.fetch_add(1); });
    });
    for (int batch = 0; batch < 50; ++batch) {
        pool.Run(8, [&](int) { pool.Run(5, [&](int) { inner.fetch_add(1); }); });
    }
    other.join();
    EXPECT_EQ(inner.load(), 50 * 8 * 5);
    EXPECT_EQ(outer.load(), 50 * 40);
}

// Enough sprites for the parallel paths, of more distinct sizes than the shape
// cache holds (its entries are replaced while their fills are still queued), some
// off screen, one dissolving.
std::vector<SpriteRenderer*> BusyScene() {
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 600; ++i) {
        GameObject* go = GameObject::Create("piece");
        float x = static_cast<float>(i % 20) - 10.0f, y = static_cast<float>(i / 20) * 1.1f - 8.0f;
        if (i % 37 == 0) x += 500.0f;  // culled
        go->transform().SetLocalPosition({x, y, static_cast<float>(i % 3) * 0.1f});
        go->transform().SetLocalRotation(static_cast<float>(i) * 7.3f);
        auto* sr = go->AddComponent<SpriteRenderer>();
        if (i % 2 == 0) {
            sr->sprite = Sprite::Load("Shapes/Button");
            sr->drawMode = SpriteDrawMode::Sliced;
            sr->size = {0.6f + 0.01f * static_cast<float>(i), 0.2f};
            sr->SetProperty(PROPERTY_LOAD, static_cast<float>(i % 10) / 10.0f);
        } else {
            sr->sprite = Sprite::Load("Shapes/Panel");
        }
        if (i == 51) sr->SetProperty(PROPERTY_LEVEL, 0.4f);
        sprites.push_back(sr);
    }
    return sprites;
}

TEST(FrameFillTest, AFrameFilledLaterEqualsOneDrawnOnTheSpot) {
    Runtime rt;
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 10.0f;
    std::vector<SpriteRenderer*> sprites = BusyScene();
    // The triangles' way of drawing art, the one whose fills wait.
    RenderSystem::Get().bakeShapeArt = false;
    const DrawList& later = RenderSystem::Get().Build();

    DrawList now;
    CameraView view = RenderSystem::Get().view();
    RenderContext ctx(now, view);
    for (SpriteRenderer* sr : sprites) sr->Render(ctx);
    ctx.EndItem();
    EXPECT_TRUE(now.mesh.deferred.empty());
    now.Sort();

    EXPECT_TRUE(later.mesh.deferred.empty());
    ASSERT_GT(later.mesh.vertexCount(), 16384);
    ASSERT_LT(now.items.size(), sprites.size());  // some were culled
    // Culling a sprite still to be filled goes by a box around it, so one just off
    // screen may be kept; it then has nothing on screen. The rest are the same
    // triangles with the same corners and colours, in the same order.
    auto corner = [](const DrawList& list, const DrawItem& item, int k) {
        return list.mesh.vertices[static_cast<std::size_t>(list.mesh.indices[static_cast<std::size_t>(item.firstIndex + k)])];
    };
    std::size_t matched = 0;
    int differing = 0;
    for (const DrawItem& a : later.items) {
        if (matched < now.items.size() && now.items[matched].source == a.source) {
            const DrawItem& b = now.items[matched++];
            ASSERT_EQ(a.indexCount, b.indexCount);
            for (int k = 0; k < a.indexCount; ++k) {
                Vertex va = corner(later, a, k), vb = corner(now, b, k);
                differing += (va.x != vb.x || va.y != vb.y || !(va.color == vb.color)) ? 1 : 0;
            }
            // Items filled later carry a box that holds all their vertices.
            EXPECT_LE(a.bounds.x, b.bounds.x + 1e-3f);
            EXPECT_LE(a.bounds.y, b.bounds.y + 1e-3f);
            EXPECT_GE(a.bounds.xMax(), b.bounds.xMax() - 1e-3f);
            EXPECT_GE(a.bounds.yMax(), b.bounds.yMax() - 1e-3f);
            continue;
        }
        for (int k = 0; k < a.indexCount; ++k) {
            Vertex v = corner(later, a, k);
            bool onScreen = v.x >= 0.0f && v.y >= 0.0f && v.x <= 540.0f && v.y <= 960.0f;
            EXPECT_FALSE(onScreen) << "an item culled when drawn on the spot has a corner at " << v.x << "," << v.y;
            if (onScreen) break;
        }
    }
    EXPECT_EQ(matched, now.items.size());
    EXPECT_EQ(differing, 0);

    // Submitted as batches copied in parallel, the frame's indices arrive in order.
    RenderSystem::Get().RenderFrame(RenderSystem::Get().nullBackend());
    int submitted = 0;
    for (const auto& call : RenderSystem::Get().nullBackend().calls()) submitted += call.triangleCount;
    EXPECT_EQ(submitted, later.mesh.indexCount() / 3);
}

// Convex fills are cut into a strip: the triangles tile the polygon, all wound as
// it is, whatever its winding.
TEST(MeshBuilderTest, ConvexFillsTileThePolygon) {
    std::vector<Vector2> plank;
    MeshBuilder::RoundedRectOutline(plank, {3.0f, -2.0f}, {60.0f, 8.0f}, 3.0f, 1.0f);
    std::vector<Vector2> reversed(plank.rbegin(), plank.rend());
    std::vector<Vector2> circle;
    MeshBuilder::EllipseOutline(circle, {}, {14.0f, 14.0f}, 1.0f);
    for (const auto* outline : {&plank, &reversed, &circle}) {
        MeshBuilder mesh;
        mesh.FillPolygon(*outline, Color32(1, 2, 3), 0.0f);
        const float polygon = MeshBuilder::SignedArea(*outline);
        ASSERT_EQ(mesh.indexCount(), 3 * (static_cast<int>(outline->size()) - 2));
        float sum = 0.0f;
        int against = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            Vector2 tri[3];
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + static_cast<std::size_t>(k)])];
                tri[k] = {v.x, v.y};
            }
            float a = MeshBuilder::SignedArea(tri);
            sum += a;
            against += a * polygon < 0.0f ? 1 : 0;
        }
        EXPECT_EQ(against, 0);
        EXPECT_NEAR(sum, polygon, std::fabs(polygon) * 1e-4f);
    }
}

}  // namespace

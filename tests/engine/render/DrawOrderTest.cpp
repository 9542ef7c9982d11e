// The order renderers draw in: sorting layer, then order in layer, then depth
// (larger z is farther and drawn first), then creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Builds small scenes of sprites and checks the sequence in which the draw list hands them out.
// Make turns a table of specs into one sprite object per row, and DrawnNames rebuilds the frame
// and translates its items back into object names, so a test compares plain lists of strings. A
// test starts a Runtime before it creates objects, then may change layers, positions or visibility
// between two calls to DrawnNames.
struct Spec {
    const char* name;
    const char* layer;
    int order;
    float z;
};

// The outer loop walks the draw list, so names come out in draw order whatever the order of the
// objects passed in. An object with no item is simply absent, which is how hidden and culled
// sprites show up.
std::vector<std::string> DrawnNames(const std::vector<GameObject*>& objects) {
    const DrawList& list = RenderSystem::Get().Build();
    std::vector<std::string> names;
    for (const DrawItem& item : list.items) {
        for (GameObject* go : objects) {
            if (go->instanceId() == item.source) names.push_back(go->name());
        }
    }
    return names;
}

// Rows are created top to bottom, so their order is the creation order that breaks ties, and
// out[i] belongs to specs[i].
std::vector<GameObject*> Make(const std::vector<Spec>& specs) {
    std::vector<GameObject*> out;
    for (const Spec& s : specs) {
        GameObject* go = GameObject::Create(s.name);
        go->transform().SetLocalPosition({0.0f, 0.0f, s.z});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Load("Shapes/Rect");
        sr->SetSortingLayerName(s.layer);
        sr->sortingOrder = s.order;
        out.push_back(go);
    }
    return out;
}

TEST(DrawOrderTest, LayerThenOrderThenDepthThenCreation) {
    Runtime rt;
    auto objects = Make({
        {"front layer", "Foreground", -5, 0.0f},
        {"default high order", "Default", 3, 0.0f},
        {"default far", "Default", 0, 5.0f},
        {"default near", "Default", 0, -5.0f},
        {"default first", "Default", 0, 0.0f},
        {"default second", "Default", 0, 0.0f},
        {"back layer", "Background", 100, -50.0f},
    });
    // Layer outranks the rest: "back layer" comes first despite order 100 and z -50. In Default,
    // order 0 precedes order 3, and depths run 5, 0, 0, -5.
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"back layer", "default far", "default first",
                                                             "default second", "default near", "default high order",
                                                             "front layer"}));
}

TEST(DrawOrderTest, ChangingSortingMovesARendererAndHiddenOnesAreLeftOut) {
    Runtime rt;
    auto objects = Make({{"a", "Default", 0, 0.0f}, {"b", "Default", 0, 0.0f}, {"c", "Default", 0, 0.0f}});
    objects[0]->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    objects[1]->SetActive(false);
    // With order 1, a now follows c although it was created first.
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"c", "a"}));
    objects[1]->SetActive(true);
    objects[2]->GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"b", "a"}));
}

TEST(DrawOrderTest, UnknownLayerDrawsInDefaultWithOneWarning) {
    Runtime rt;
    // Capturing starts before Make, so a warning raised while the layer name is being set is
    // counted too.
    LogCapture log;
    auto objects = Make({{"odd", "NoSuchLayer", 0, 0.0f}, {"odd too", "NoSuchLayer", 0, 0.0f},
                         {"behind", "Background", 0, 0.0f}});
    EXPECT_EQ(objects[0]->GetComponent<SpriteRenderer>()->sortingLayerValue(), 0);
    EXPECT_EQ(log.Count("Unknown sorting layer 'NoSuchLayer', drawing it in 'Default'"), 1);
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"behind", "odd", "odd too"}));
}

TEST(DrawOrderTest, LayersListedLaterStillApplyToRenderersNamedEarlier) {
    Runtime rt;
    auto objects = Make({{"sky", "Sky", 0, 0.0f}, {"ground", "Default", 0, 0.0f}});
    SortingLayer::SetLayers({"Default", "Sky"});
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"ground", "sky"}));
    SortingLayer::SetLayers({"Sky", "Default"});
    // Only the layer list was swapped, yet the result flips: a renderer's place follows its
    // layer's current position.
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"sky", "ground"}));
    SortingLayer::SetLayers({"Background", "Default", "Foreground", "Effects"});
}

TEST(DrawOrderTest, NeighboursWithTheSameTextureBecomeOneBackendCall) {
    Runtime rt;
    Make({{"a", "Default", 0, 0.0f}, {"b", "Default", 1, 0.0f}, {"c", "Default", 2, 0.0f}});
    rt.Tick(1.0 / 60);
    const NullRenderBackend& null = RenderSystem::Get().nullBackend();
    // Must hold before calls()[0] is read below.
    ASSERT_EQ(null.calls().size(), 1u);
    EXPECT_EQ(RenderSystem::Get().stats().items, 3);
    EXPECT_EQ(null.calls()[0].kind, NullRenderBackend::Call::Kind::Geometry);
}

TEST(DrawOrderTest, OffscreenRenderersAreCulled) {
    Runtime rt;
    auto objects = Make({{"seen", "Default", 0, 0.0f}, {"far away", "Default", 0, 0.0f}});
    objects[1]->transform().SetLocalPosition({500.0f, 0.0f, 0.0f});
    EXPECT_EQ(DrawnNames(objects), (std::vector<std::string>{"seen"}));
}

}  // namespace

// Posed skeletons drawn as shape art.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonRenderer.h"

using namespace engine;

namespace {

// Poses a small figure from JSON text and checks the mesh that RenderSystem builds from it. Each
// test makes its Runtime first, then the figure, then calls Build and walks the vertices of the
// returned list. Vertex colours serve as tags for the parts: red for the body, blue for the arm,
// black for the body's outline.
const char* FIGURE = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "rotation": 90 } ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body" },
    { "name": "arm", "bone": "arm", "attachment": "arm" }
  ],
  "skins": { "default": {
    "body": { "body": { "type": "box", "width": 1, "height": 2, "cornerRadius": 0.1, "color": "#ff0000", "outlineColor": "#000000", "outlineWidth": 0.05 } },
    "arm": { "arm": { "type": "line", "from": [0, 0], "to": [1, 0], "width": 0.1, "color": "#0000ff" } }
  } }
})";

GameObject* Figure() {
    GameObject* go = GameObject::Create("figure");
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(SkeletonJson::Read(FIGURE, "figure"));
    go->AddComponent<SkeletonRenderer>();
    return go;
}

TEST(SkeletonRendererTest, DrawsEveryVisibleAttachmentInOneItem) {
    Runtime rt;
    GameObject* go = Figure();
    const DrawList& list = RenderSystem::Get().Build();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].source, go->instanceId());
    // The arm points up from the root: blue vertices above the centre of the screen.
    const CameraView& view = RenderSystem::Get().view();
    // Screen y grows downwards, so higher points have a smaller y. The arm is 1 unit long and
    // turned by 90 degrees, so its far end lies 1 unit up and passes the half-unit mark tested
    // below.
    float centreY = view.WorldToScreen({0, 0}).y;
    bool blueAbove = false, redSeen = false, blackSeen = false;
    for (const Vertex& v : list.mesh.vertices) {
        // A fully transparent vertex shows nothing, so it must not count as a sighting, for
        // instance as black.
        if (v.color.a == 0) continue;
        if (v.color.b == 255 && v.color.r == 0 && v.y < centreY - view.pixelsPerUnit * 0.5f) blueAbove = true;
        if (v.color.r == 255 && v.color.b == 0) redSeen = true;
        if (v.color.r == 0 && v.color.g == 0 && v.color.b == 0) blackSeen = true;  // the outline
    }
    EXPECT_TRUE(blueAbove);
    EXPECT_TRUE(redSeen);
    EXPECT_TRUE(blackSeen);

    go->GetComponent<SkeletonAnimation>()->skeleton().SetAttachment("arm", "");
    // No Tick runs between this change and the next Build, so the pose is refreshed by hand.
    go->GetComponent<SkeletonAnimation>()->RefreshPose();
    // Taken as a number before the second Build, because list is a reference and could show the
    // new mesh afterwards.
    int withArm = static_cast<int>(list.mesh.vertices.size());
    const DrawList& without = RenderSystem::Get().Build();
    EXPECT_LT(static_cast<int>(without.mesh.vertices.size()), withArm);
}

TEST(SkeletonRendererTest, LevelOneDissolvesTheFigureCompletely) {
    Runtime rt;
    GameObject* go = Figure();
    go->GetComponent<SkeletonRenderer>()->SetProperty(PROPERTY_LEVEL, 1.0f);
    const DrawList& list = RenderSystem::Get().Build();
    for (const Vertex& v : list.mesh.vertices) EXPECT_EQ(v.color.a, 0);
}

}  // namespace

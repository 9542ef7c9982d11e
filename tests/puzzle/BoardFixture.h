/*
 * Builds a small playable board without any board file, together with loose bars and joints to put
 * on it. A test derives from BoardTest, which provides the runtime and registers the templates,
 * then calls MakeBoard and finds slots by name. The order counts: objects need a live runtime, and
 * the board copies its highlights and effects from templates that must be registered by then. The
 * helpers return plain pointers to objects that live in the scene, so a test does not delete them.
 */
#pragma once
// A small board for tests: a PuzzleObject with its three containers, built by the
// same authoring operation a board file runs, and simple stand-ins for the
// highlight and effect templates it copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/TrailRenderer.h"
#include "puzzle/AnchorsObj.h"
#include "puzzle/Bar.h"
#include "puzzle/BeamTrailEffect.h"
#include "puzzle/Block.h"
#include "puzzle/BlocksObj.h"
#include "puzzle/GridRenderer.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/PuzzleObject.h"
#include "common/ISoundPlayer.h"

namespace pw::test {

// A sound player that writes down what it is asked to play.
class RecordingSoundPlayer : public ISoundPlayer {
public:
    // The name and the volume are added together, so the same index in both lists belongs to the
    // same call.
    void PlayOneShot(const std::string& audioName, float volume) override {
        oneShots.push_back(audioName);
        volumes.push_back(volume);
    }
    void PlayLoopSoundEffect(const std::string& audioName) override { loops.push_back(audioName); }
    void StopLoopSoundEffect(const std::string& audioName) override { stopped.push_back(audioName); }

    std::vector<std::string> oneShots;
    std::vector<float> volumes;
    std::vector<std::string> loops;
    std::vector<std::string> stopped;
};

// The component belongs to its object in the scene, so the pointer is good no longer than the
// runtime.
inline RecordingSoundPlayer* MakeSoundPlayer() {
    return engine::GameObject::Create("Audio")->AddComponent<RecordingSoundPlayer>();
}

inline void RegisterEffectTemplates() {
    GameStartup::Run({.stages = StartupStage::Art});
    using engine::GameObject;
    for (const char* path :
         {PuzzleObject::CONNECTION_HORIZONTAL, PuzzleObject::CONNECTION_VERTICAL, PuzzleObject::CONNECTION_DIAG_LEFT,
          PuzzleObject::CONNECTION_DIAG_RIGHT, PuzzleObject::ROAD_HORIZONTAL, PuzzleObject::ROAD_DIAG_LEFT,
          PuzzleObject::ROAD_DIAG_RIGHT, PuzzleObject::BUILD_FX, PuzzleObject::VFX_CONNECTED,
          PuzzleObject::VFX_DISCONNECTED}) {
        // An empty builder leaves a bare object: enough to count copies of an effect by name, with
        // nothing drawn.
        engine::Templates::Register(path, [](GameObject&) {});
    }
    // This one is more than a bare object, because it carries the trail and the beam component
    // that a road check works with.
    engine::Templates::Register(PuzzleObject::VFX_ROAD_CHECK,
                                [](GameObject& root) {
                                    root.AddComponent<engine::TrailRenderer>();
                                    root.AddComponent<BeamTrailEffect>();
                                });
    engine::Templates::Register(PuzzleObject::JOINT_HIGHLIGHT, [](GameObject& root) {
        auto* marker = root.AddComponent<JointHighlight>();
        // Each entry pairs a joint id with the marker meant for it; the two differ, so a test can
        // tell which was picked.
        marker->highlightLists = {{"joint", "joint-marker"}, {"balloon", "balloon-marker"}};
    });
}

// Makes a board named `name` of width x height cells and builds its grid.
inline PuzzleObject* MakeBoard(int width, int height, float scale = 1.0f, const std::string& name = "Stage1") {
    using engine::GameObject;
    GameObject* root = GameObject::Create(name);
    // The three containers are made before the board component, which fills them when it builds.
    GameObject::Create("Anchors", &root->transform())->AddComponent<AnchorsObj>();
    GameObject::Create("Blocks", &root->transform())->AddComponent<BlocksObj>();
    GameObject::Create("Grid", &root->transform())->AddComponent<GridRenderer>();
    auto* board = root->AddComponent<PuzzleObject>();
    // The size must be set before the build, since the numbers of anchors and slots follow from
    // it. No frame has run when the board is returned.
    board->SetSize(width, height, scale);
    board->BuildObject();
    return board;
}

// The bar stands loose at the root of the scene and is in no slot yet. Its type should match the
// slots it is meant for.
inline Bar* MakeBar(BlockTypeEnum type, bool road, const std::string& id = "bar") {
    auto* bar = engine::GameObject::Create(road ? "RoadBar" : "SupportBar")->AddComponent<Bar>();
    bar->blockType = type;
    bar->isRoad = road;
    bar->id = id;
    return bar;
}

inline Joint* MakeJoint(const std::string& id = "joint", const std::string& name = "Joint") {
    auto* joint = engine::GameObject::Create(name)->AddComponent<Joint>();
    joint->id = id;
    return joint;
}

// The slot with this name ("Hoz-0-1"), or null.
inline Block* FindSlot(PuzzleObject& board, const std::string& name) {
    // References to slots that have been destroyed are passed over, so the search also works on a
    // board that is being changed.
    for (const auto& ref : board.blocks()) {
        if (ref && ref->gameObject().name() == name) return ref.Get();
    }
    return nullptr;
}

// Looks at the top level of the active scene alone; an object with a parent is not counted,
// whatever its name.
inline int CountRootsNamed(const std::string& name) {
    int n = 0;
    for (auto* go : engine::Runtime::Current().activeScene().GetRootGameObjects()) {
        if (go->name() == name) ++n;
    }
    return n;
}

// Direct children only, without going deeper.
inline int CountChildrenNamed(engine::Transform& parent, const std::string& name) {
    int n = 0;
    for (int i = 0; i < parent.childCount(); ++i) {
        if (parent.GetChild(i)->gameObject().name() == name) ++n;
    }
    return n;
}

class BoardTest : public ::testing::Test {
protected:
    // The runtime is a member, so it exists before this body registers templates in it. The log
    // echo is a setting of the whole process, which is why the destructor turns it on again.
    BoardTest() {
        engine::Log::SetEcho(false);
        RegisterEffectTemplates();
    }
    ~BoardTest() override { engine::Log::SetEcho(true); }
    engine::Runtime rt;
};

}  // namespace pw::test

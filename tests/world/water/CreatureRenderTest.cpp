// The creatures as a player sees them: each rises out of the water during its
// attack and is back under the surface when the attack is over. The frames are
// drawn offscreen and written as PNGs (into $PLANKWALK_SHOTS when set, to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/backend/Host.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "common/art/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/water/Fish.h"
#include "world/water/FishManager.h"
#include "world/water/WaterTemplates.h"

namespace {

using pw::WaterTemplates;
using Kind = pw::FishManager::FishEnum;

// An unset or empty variable selects the folder under the system's temporary directory. The folder
// is created if needed, and calling this again for an existing one does no harm.
std::string ShotFolder() {
    const char* env = std::getenv("PLANKWALK_SHOTS");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env)
                                            : std::filesystem::temp_directory_path() / "plankwalk-creatures";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Highest point of the creature this frame: the origins of its posed shapes.
float TopOf(const pw::Fish& fish) {
    // Starts far below any pose, so the first shape replaces it. A creature with nothing to draw
    // yields -1e9, which counts as under the surface.
    float top = -1e9f;
    for (const auto& posed : fish.skeletonAnimation()->DrawList()) top = std::max(top, posed.world.Apply({0, 0}).y);
    return top;
}

// A picture to take: the game seconds after the attacks began, and the suffix its file name gets.
struct Shot {
    float time;
    const char* name;
};

class CreatureRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        pw::GameStartup::Run({.stages = pw::StartupStage::Templates});
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0.0f, 1.2f, -10.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 3.4f;
        camera->backgroundColor = pw::Palette::SKY;

        engine::GameObject* water = engine::GameObject::Create("Water");
        WaterTemplates::BuildWater(*water, 26.0f, 6.0f);

        // A stickman-sized post for scale: 1.8 m tall, standing on the surface.
        engine::GameObject* post = engine::GameObject::Create("Stickman size");
        // Half the height of 1.8, which puts the foot of the post at y = 0, the height the
        // creatures are placed at.
        post->transform().SetPosition({-11.0f, 0.9f, 0.0f});
        auto* art = post->AddComponent<engine::SpriteRenderer>();
        art->sprite = engine::Sprite::Load("Shapes/Capsule");
        art->drawMode = engine::SpriteDrawMode::Sliced;
        art->size = {0.3f, 1.8f};
        art->color = pw::Palette::STICKMAN;
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::Runtime rt;
    // Declared after the runtime it refers to, so it is built after it and destroyed before it.
    engine::HeadlessHost host{rt, 2200, 640};
};

TEST_F(CreatureRenderTest, EveryCreatureRisesOutOfTheWaterAndIsBackUnderAfterItsAttack) {
    const Kind kinds[] = {Kind::Shark, Kind::Crocodile, Kind::Godzilla, Kind::Piranha, Kind::Eel, Kind::Octopus};
    // Round 0 plays the first attack of the six creatures side by side, round 1 their second, so a
    // creature with fewer than two attacks fails the size check below.
    for (std::size_t attack = 0; attack < 2; ++attack) {
        std::vector<pw::Fish*> fish;
        float longest = 0.0f;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* go = engine::Templates::Instantiate(WaterTemplates::CreaturePath(kinds[i]));
            // Spaces the creatures 3.6 apart in one row, from x = -7.5 for the shark to -7.5 + 3.6
            // * 5 = 10.5 for the octopus.
            go->transform().SetPosition({-7.5f + 3.6f * static_cast<float>(i), 0.0f, -3.0f});
            pw::Fish* f = go->GetComponent<pw::Fish>();
            ASSERT_GT(f->attackAnimations.size(), attack);
            // PlayFinishAnimation draws one attack from this list at random. Cutting the list to a
            // single entry makes the draw certain, so the round tests the attack it means to.
            f->attackAnimations = {f->attackAnimations[attack]};
            fish.push_back(f);
        }
        host.Frame();  // their first frame hides them
        std::vector<float> highest(6, -1e9f);
        for (auto* f : fish) {
            f->PlayFinishAnimation();
            // Read after the attack has started, when its sequence is settled. The longest of the
            // six decides how long the loop below keeps running.
            longest = std::max(longest, f->attackDuration());
        }
        const std::vector<Shot> shots{{0.3f, "a"}, {0.6f, "b"}, {0.9f, "c"}, {1.3f, "d"}, {1.8f, "e"}};
        double start = rt.time().time;
        std::size_t next = 0;
        // The extra 0.2 s lets the longest attack reach its final pose before the creatures are
        // measured again.
        while (rt.time().time - start < longest + 0.2) {
            host.Frame();
            double t = rt.time().time - start;
            for (int i = 0; i < 6; ++i) {
                // Heights count only while the creature's own attack lasts. The attacks differ in
                // length, and a pose held after the end must not pass for a rise during it.
                if (t < fish[i]->attackDuration()) highest[i] = std::max(highest[i], TopOf(*fish[i]));
            }
            // Takes a picture on the first frame at or after its time, at most one per frame.
            // Times beyond the end of the loop yield no picture: with a longest attack of 1.5 s
            // the loop ends near 1.7 s and the 1.8 s shot is left out.
            if (next < shots.size() && t >= shots[next].time) {
                std::string file = ShotFolder() + "/attack" + std::to_string(attack + 1) + "_" + shots[next].name + ".png";
                EXPECT_TRUE(host.SaveScreenshot(file)) << file;
                ++next;
            }
        }
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(pw::ToString(kinds[i]));
            EXPECT_GT(highest[i], 1.0f) << "out of the water during the attack";
            EXPECT_LT(TopOf(*fish[i]), -0.3f) << "back under the surface afterwards";
            // The creature ends up out of sight by its pose alone; its object stays active after
            // the attack.
            EXPECT_TRUE(fish[i]->gameObject().activeSelf());
            // Clears the row at once, so that the next round's creatures do not share the pictures
            // with these.
            engine::DestroyImmediate(&fish[i]->gameObject());
        }
    }
}

// The creatures in their set-up pose, the peak of an attack, close up.
TEST_F(CreatureRenderTest, SetUpPosesStandAboveTheSurface) {
    const Kind kinds[] = {Kind::Shark, Kind::Crocodile, Kind::Godzilla, Kind::Piranha, Kind::Eel, Kind::Octopus};
    std::vector<pw::Fish*> fish;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(WaterTemplates::CreaturePath(kinds[i]));
        go->transform().SetPosition({-7.5f + 3.6f * static_cast<float>(i), 0.0f, -3.0f});
        fish.push_back(go->GetComponent<pw::Fish>());
    }
    // Measured before any frame has run: the first frame would hide the creatures, and no attack
    // has moved their bones away from the set-up pose yet.
    for (auto* f : fish) EXPECT_GT(TopOf(*f), 1.0f) << pw::ToString(f->fishType);
    EXPECT_TRUE(host.SaveScreenshot(ShotFolder() + "/setup.png"));
}

}  // namespace

// A level's decorations: built from its file under the level controller, their
// start tweens played when the first board begins, their success tweens and
// skeleton results when the level is won.
#include "level/LevelTestFixture.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/DecorArt.h"
#include "level/LevelFile.h"
#include "puzzle/PieceCatalogue.h"
#include "world/character/SpineSprite.h"
#include "world/scenery/SpriteSwitch.h"
#include "world/scenery/TweenWhenStart.h"
#include "world/scenery/TweenWhenSuccess.h"

namespace {

using nlohmann::json;

// The tests here follow one route: RegisterDecorated puts a cut-down level in the scene registry,
// Load builds that scene by name and returns its controller, and Decoration looks up the built
// objects. The two tests at the end use the game's own levels instead. The positions, delays and
// durations expected below come from Dressing, so a change there must be carried into the tests.
class LevelDecorationTest : public LevelSceneTest {
protected:
    // Registers "Level98": Level1's first board alone, dressed with `decorations`.
    void RegisterDecorated(const json& decorations) {
        std::ifstream in(AssetsDir() + "/levels/Level1.json");
        std::stringstream text;
        text << in.rdbuf();
        json d = json::parse(text.str());
        d["name"] = "Level98";
        d["level"] = 98;
        // The three per-board lists are each cut to their first entry together, so they stay the
        // same length and still describe the same board. With a single board left, one WinHandle
        // call wins the whole level.
        d["boards"] = json::array({d["boards"][0]});
        d["solutions"] = json::array({d["solutions"][0]});
        d["wrongBuilds"] = json::array({d["wrongBuilds"][0]});
        d["decorations"] = decorations;
        std::shared_ptr<const pw::LevelFile> level = ReadLevel(d, "Level98.json");
        // A failed fatal assertion returns from this helper only, not from the test that called
        // it. The scene is then left unregistered, and the test goes on to Load.
        ASSERT_TRUE(level);
        std::shared_ptr<const pw::PieceCatalogue> shared = Pieces();
        // The lambda holds both shared pointers by value because the registry runs it later, on
        // Load, when this function's locals are gone. Capturing by reference would leave Build
        // reading a dead level.
        engine::SceneManager::Register("Level98",
                                       [level, shared](engine::Scene&) { pw::LevelScene::Build(*level, shared); });
    }

    // The path is relative to the controller, so "Boat" is looked up as "Decorations/Boat". A
    // missing decoration gives null, which callers must check before use.
    static engine::GameObject* Decoration(pw::GameController& controller, const std::string& name) {
        engine::Transform* found = controller.transform().Find("Decorations/" + name);
        return found ? &found->gameObject() : nullptr;
    }

    // Each entry exercises a different kind of decoration: a picture with variants and a start
    // tween, a picture with success tweens only, and a skeleton without art. Boat finishes moving
    // 0.5 + 2 = 2.5 seconds after its tween starts, Banner 0.2 + 1 = 1.2 seconds after its own.
    // The waits in the tests are chosen around these sums.
    static json Dressing() {
        return json::parse(R"([
          {"name": "Boat", "art": "Boat", "position": [-6, -1.4], "scale": 0.8, "order": 6,
           "variants": ["Boat", "BoatBlue"],
           "tweens": [{"when": "start", "type": "Move", "to": [-1, -1.2], "duration": 2, "delay": 0.5,
                       "easing": "OutSine"}]},
          {"name": "Banner", "art": "Banner", "position": [4, 0.8], "order": 5,
           "tweens": [{"when": "success", "type": "Move", "to": [4, 2.4], "duration": 1, "delay": 0.2},
                      {"when": "success", "type": "FlipX"}]},
          {"name": "Friend", "skeleton": "stickman", "skin": "cowboy", "position": [5, 0.3], "flipX": true,
           "animationStart": "idle", "animationResults": ["win_pump", "win"]}
        ])");
    }
};

TEST_F(LevelDecorationTest, ADecorationIsBuiltUnderTheControllerWithItsPictureAndTweens) {
    RegisterDecorated(Dressing());
    // The capture must exist before Load, since messages about building a decoration are written
    // while the scene is being built.
    engine::LogCapture log;
    pw::GameController* controller = Load("Level98");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(log.CountContaining("Decoration 'Friend'"), 0);
    engine::GameObject* boat = Decoration(*controller, "Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_FLOAT_EQ(boat->transform().position().x, -6.0f);
    EXPECT_FLOAT_EQ(boat->transform().localScale().x, 0.8f);
    auto* picture = boat->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->name(), "Decor/Boat");
    EXPECT_TRUE(picture->sprite->isShape());
    EXPECT_EQ(picture->sortingLayerName(), "Background");
    EXPECT_EQ(picture->sortingOrder, 6);
    ASSERT_NE(boat->GetComponent<pw::SpriteSwitch>(), nullptr);
    // One list per entry in "variants", so the two names give two lists.
    EXPECT_EQ(boat->GetComponent<pw::SpriteSwitch>()->randomLists.size(), 2u);
    EXPECT_EQ(boat->GetComponent<engine::Collider2D>(), nullptr) << "decorations never collide";

    auto* sail = boat->GetComponent<pw::TweenWhenStart>();
    ASSERT_NE(sail, nullptr);
    EXPECT_EQ(sail->type, pw::TweenWhenStart::TweenType::Move);
    EXPECT_FLOAT_EQ(sail->duration, 2.0f);
    EXPECT_FLOAT_EQ(sail->delay, 0.5f);
    EXPECT_EQ(sail->easing, engine::Ease::OutSine);
    // The tween refers to an object standing at the target rather than holding coordinates, so the
    // "to" pair is read back from that object's position.
    engine::GameObject* destination = sail->destination.Get();
    ASSERT_NE(destination, nullptr);
    EXPECT_FLOAT_EQ(destination->transform().position().x, -1.0f);
    EXPECT_FLOAT_EQ(destination->transform().position().y, -1.2f);
    EXPECT_FALSE(destination->activeInHierarchy()) << "the destination is a hidden marker";

    engine::GameObject* banner = Decoration(*controller, "Banner");
    ASSERT_NE(banner, nullptr);
    // Each entry in "tweens" becomes a component of its own, picked by its "when". Banner's two
    // success entries give two components and no start tween.
    EXPECT_EQ(banner->GetComponents<pw::TweenWhenSuccess>().size(), 2u);
    EXPECT_EQ(banner->GetComponent<pw::TweenWhenStart>(), nullptr);

    engine::GameObject* friendly = Decoration(*controller, "Friend");
    ASSERT_NE(friendly, nullptr);
    EXPECT_LT(friendly->transform().localScale().x, 0.0f) << "flipX mirrors it";
    auto* skeleton = friendly->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(skeleton->data().animations().empty()) << "the stickman's skeleton file was read";
    auto* sprite = friendly->GetComponent<pw::SpineSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->animationResults, (std::vector<std::string>{"win_pump", "win"}));
}

TEST_F(LevelDecorationTest, AStartTweenMovesItsDecorationWhenTheFirstBoardBegins) {
    RegisterDecorated(Dressing());
    pw::GameController* controller = Load("Level98");
    ASSERT_NE(controller, nullptr);
    engine::GameObject* boat = Decoration(*controller, "Boat");
    ASSERT_NE(boat, nullptr);
    host.Frame();
    host.Seconds(0.3);
    EXPECT_FLOAT_EQ(boat->transform().position().x, -6.0f) << "still waiting out its delay";
    // About 1.3 seconds have now passed, 0.8 of them moving. OutSine at 0.8 / 2 = 0.4 of the way
    // gives about 0.59, so x is near -3.1. Only the range is checked, as the exact value depends
    // on the frame steps.
    host.Seconds(1.0);
    float halfway = boat->transform().position().x;
    EXPECT_GT(halfway, -6.0f);
    EXPECT_LT(halfway, -1.0f);
    // This brings the total to about 2.8 seconds, past the 2.5 at which the move ends.
    host.Seconds(1.5);
    EXPECT_NEAR(boat->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(boat->transform().position().y, -1.2f, 1e-3f);
    // The level's win tweens have not moved.
    EXPECT_FLOAT_EQ(Decoration(*controller, "Banner")->transform().position().y, 0.8f);
}

TEST_F(LevelDecorationTest, WinningTheLevelRunsTheSuccessTweensAndTheSkeletonsResults) {
    RegisterDecorated(Dressing());
    pw::GameController* controller = Load("Level98");
    ASSERT_NE(controller, nullptr);
    engine::GameObject* banner = Decoration(*controller, "Banner");
    engine::GameObject* friendly = Decoration(*controller, "Friend");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(friendly, nullptr);
    auto* skeleton = friendly->GetComponent<engine::SkeletonAnimation>();
    host.Frame();
    EXPECT_EQ(skeleton->animationName(), "idle") << "its start animation plays from the first frame";
    // Three seconds outlast Banner's 1.2, so a success tween wrongly started with the board would
    // have finished and would show in the next two checks.
    host.Seconds(3.0);
    EXPECT_FLOAT_EQ(banner->transform().position().y, 0.8f) << "nothing before the win";
    EXPECT_GT(banner->transform().localScale().x, 0.0f);

    ASSERT_TRUE(controller->IsPlaying());
    controller->WinHandle();
    // Even if the success tweens begin only when SWITCH_DELAY runs out, the flip has happened by
    // now. The later wait of 1.3 seconds then makes 1.4 in all, enough for Banner's 1.2.
    host.Seconds(pw::GameController::SWITCH_DELAY + 0.1);
    EXPECT_LT(banner->transform().localScale().x, 0.0f) << "FlipX turns it at once";
    EXPECT_EQ(skeleton->animationName(), "win_pump");
    host.Seconds(1.3);
    EXPECT_NEAR(banner->transform().position().y, 2.4f, 1e-3f);
}

TEST_F(LevelDecorationTest, EveryLevelIsDressedBehindItsBoardsWithoutColliders) {
    for (const std::string& name : pw::LevelScene::Names()) {
        SCOPED_TRACE(name);
        pw::GameController* controller = Load(name);
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(controller->gameObject().GetComponentsInChildren<pw::TweenWhenStart>(true).empty());
        EXPECT_FALSE(controller->gameObject().GetComponentsInChildren<pw::TweenWhenSuccess>(true).empty());
        // Renderers and colliders are gathered from this branch alone, because the boards
        // elsewhere under the controller are not bound by these rules.
        engine::Transform* dressing = controller->transform().Find("Decorations");
        ASSERT_NE(dressing, nullptr);
        auto renderers = dressing->gameObject().GetComponentsInChildren<engine::Renderer>(true);
        EXPECT_GE(renderers.size(), 3u);
        for (engine::Renderer* r : renderers) EXPECT_EQ(r->sortingLayerName(), "Background") << r->gameObject().name();
        EXPECT_TRUE(dressing->gameObject().GetComponentsInChildren<engine::Collider2D>(true).empty());
    }
}


// Works from the level descriptions alone and loads no scene.
TEST_F(LevelDecorationTest, NoPictureRestsOnABoardsGrid) {
    // Where each picture stands before and after its start tweens, as boxes, against
    // the grids the player builds on.
    for (const std::string& name : pw::LevelScene::Names()) {
        const pw::LevelFile* level = pw::LevelScene::File(name);
        ASSERT_NE(level, nullptr);
        for (const pw::LevelDecoration& d : level->decorations) {
            // A decoration without art, such as a skeleton, has no picture size to measure.
            if (d.art.empty()) continue;
            engine::Vector2 size = pw::DecorArt::Get(d.art)->size();
            // Half the scaled size, measured from the centre: a picture 2 wide at scale 0.8
            // reaches 0.8 to either side.
            engine::Vector2 half{size.x * d.scale.x * 0.5f, size.y * d.scale.y * 0.5f};
            std::vector<engine::Vector2> rests{d.position};
            for (const pw::DecorationTween& t : d.tweens) {
                // Success tweens are left out, since they run once the level is won and building
                // is over. Boat would give two resting places, Banner only its first. The path
                // between them is not tested.
                if (!t.onSuccess && t.hasTo) rests.push_back(t.to);
            }
            for (const pw::BoardDefinition& board : level->boards) {
                const float scale = board.scale;
                const float cx = board.position.x, cy = board.position.y;
                const float w = static_cast<float>(board.width) * scale * 0.5f;
                // A row counts for half the height that a column has in width, hence 0.25 against
                // 0.5. A grid of 8 by 8 at scale 1 reaches 4 sideways and 2 up and down.
                const float h = static_cast<float>(board.height) * scale * 0.25f;
                for (engine::Vector2 at : rests) {
                    // Two upright boxes are clear of each other if they are separated on at least
                    // one side; touching edges count as clear. With a grid reaching 4 either side
                    // of x = 0, a picture at -6 with half width 0.8 ends at -5.2 and passes,
                    // whatever its height.
                    bool apart = at.x + half.x <= cx - w || at.x - half.x >= cx + w || at.y + half.y <= cy - h ||
                                 at.y - half.y >= cy + h;
                    EXPECT_TRUE(apart) << name << ": '" << d.name << "' at " << at.x << ", " << at.y << " on "
                                       << board.name;
                }
            }
        }
    }
}

}  // namespace

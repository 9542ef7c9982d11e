// The small scenery pieces: random looks, the win confetti, a spinning element,
// objects that leave when play starts, and the island shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "world/scenery/AutoDisableOnPlay.h"
#include "world/scenery/RotateLoop.h"
#include "world/scenery/SceneryBuilder.h"
#include "world/scenery/SplineShapeRenderer.h"
#include "world/scenery/SpriteSwitch.h"
#include "world/scenery/WinConfettiEffect.h"

namespace {

using engine::Vector2;
constexpr double FRAME = 1.0 / 60.0;

// Shared base of the tests here: it supplies the runtime and keeps the log's echo off while a test
// runs, turning it on again afterwards.
class SceneryPropsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
    engine::Runtime rt;
};

TEST_F(SceneryPropsTest, SpriteSwitchShowsOneOfItsLooksDrawnOverTheWholeList) {
    std::vector<std::shared_ptr<engine::Sprite>> looks;
    for (int i = 0; i < 4; ++i)
        looks.push_back(engine::Sprite::FromShape(engine::Str("Tree ", i), engine::ShapeLibrary::Circle()));
    // Holds plain pointers to count different looks. The looks list owns the sprites throughout,
    // so no address can be reused for another sprite.
    std::set<engine::Sprite*> shown;
    // Forty seeds are plenty for four looks: with even odds one given look would be missed with a
    // chance of 0.75 to the 40th, about one in 100,000. Since the seeds are fixed, the outcome
    // also repeats.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        engine::GameObject* tree = engine::GameObject::Create("Tree");
        auto* art = tree->AddComponent<engine::SpriteRenderer>();
        auto* pick = tree->AddComponent<pw::SpriteSwitch>();
        // The list is filled before the tick because the switch makes its choice during the first
        // frame.
        pick->randomLists = looks;
        rt.Tick(FRAME);
        // The assertion ends the test before a sprite from outside the list, or none at all, could
        // be counted as shown.
        ASSERT_NE(std::find(looks.begin(), looks.end(), art->sprite), looks.end());
        shown.insert(art->sprite.get());
        // The tree goes at once, so the next seed does not share its frame with earlier trees.
        engine::DestroyImmediate(tree);
    }
    EXPECT_EQ(shown.size(), looks.size()) << "the last look is drawn too";
}

TEST_F(SceneryPropsTest, SpriteSwitchWithoutLooksKeepsItsSprite) {
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    auto* art = rock->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/Circle");
    auto keep = art->sprite;
    // The switch gets no looks at all, so there is nothing to draw from and the sprite set
    // beforehand must survive the first frame.
    rock->AddComponent<pw::SpriteSwitch>();
    rt.Tick(FRAME);
    EXPECT_EQ(art->sprite, keep);
}

// Adds a built confetti effect to the base fixture, with one frame already run so that its
// components have started before a test calls Show or Hide.
class ConfettiTest : public SceneryPropsTest {
protected:
    void SetUp() override {
        // An override replaces the base version, so the echo stays on unless that version is
        // called here.
        SceneryPropsTest::SetUp();
        camera = engine::GameObject::Create("Main Camera");
        effect = pw::SceneryBuilder::BuildWinConfetti(*camera);
        rt.Tick(FRAME);
    }

    // Collects the particle systems below the confetti objects afresh on each call.
    std::vector<engine::ParticleSystem*> Systems() const {
        std::vector<engine::ParticleSystem*> all;
        for (const auto& ref : effect->ConfettiObjects) {
            // The true includes inactive objects. Without it the list would be empty after Hide,
            // and the loops checking that nothing emits would pass without looking at a system.
            for (auto* ps : ref->GetComponentsInChildren<engine::ParticleSystem>(true)) all.push_back(ps);
        }
        return all;
    }

    engine::GameObject* camera = nullptr;
    pw::WinConfettiEffect* effect = nullptr;
};

TEST_F(ConfettiTest, StartsHiddenAndShowThrowsConfettiAndPraise) {
    // Fixing the number first keeps the loops below from passing on an empty list.
    ASSERT_EQ(effect->ConfettiObjects.size(), 2u);
    for (const auto& ref : effect->ConfettiObjects) EXPECT_FALSE(ref->activeSelf());
    EXPECT_FALSE(effect->scoreSprite->activeSelf());

    effect->Show(false);
    // Show only starts the systems; a frame has to pass before there are particles to count.
    rt.Tick(FRAME);
    for (const auto& ref : effect->ConfettiObjects) EXPECT_TRUE(ref->activeSelf());
    for (auto* ps : Systems()) {
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_FALSE(ps->looping) << "a board's win throws one burst";
        EXPECT_GT(ps->particleCount(), 0);
    }
    ASSERT_TRUE(effect->scoreSprite->activeSelf());
    auto* animator = effect->scoreSprite->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsInState(pw::WinConfettiEffect::PERFECT_STATE));
}

TEST_F(ConfettiTest, ShowWithLoopKeepsItRaining) {
    effect->Show(true);
    for (auto* ps : Systems()) EXPECT_TRUE(ps->looping);
    // Five seconds on, the systems still emit. Looping has to last, not just be set at the start.
    rt.Advance(5.0);
    for (auto* ps : Systems()) EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ConfettiTest, HideStopsAndClearsEverything) {
    effect->Show(true);
    // Half a second of rain gives Hide some live particles to clear.
    rt.Advance(0.5);
    effect->Hide();
    for (const auto& ref : effect->ConfettiObjects) EXPECT_FALSE(ref->activeSelf());
    EXPECT_FALSE(effect->scoreSprite->activeSelf());
    for (auto* ps : Systems()) {
        EXPECT_FALSE(ps->isEmitting());
        // No frame runs between Hide and this check, so the particles must be removed by Hide
        // itself and not left to fade out.
        EXPECT_EQ(ps->particleCount(), 0);
    }
    // The next win starts afresh.
    effect->Show(false);
    rt.Tick(FRAME);
    for (auto* ps : Systems()) EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ConfettiTest, WithoutPraiseOnlyTheConfettiShows) {
    // The plain pointer is taken before Reset, which empties the effect's reference but leaves the
    // object in the scene, where it can still be checked.
    engine::GameObject* praise = effect->scoreSprite.Get();
    effect->scoreSprite.Reset();
    effect->Show(false);
    effect->Hide();
    // The praise was hidden to begin with and must stay so, because the effect no longer has a way
    // to reach it.
    EXPECT_FALSE(praise->activeSelf());
    for (const auto& ref : effect->ConfettiObjects) EXPECT_FALSE(ref->activeSelf());
}

TEST_F(SceneryPropsTest, RotateLoopSpinsItsElementClockwise) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Interface");
    engine::RectTransform* glow = engine::UIFactory::CreateElement("Glow", &canvas->transform(), {0.5f, 0.5f}, {}, {200, 200});
    auto* spin = glow->gameObject().AddComponent<pw::RotateLoop>();
    // Half a second in steps of 0.05 is ten frames of 10 degrees each. A component that sat out
    // its first frame would end at -90, far outside the tolerance.
    rt.Advance(0.5, 0.05);
    // The test never sets this reference, so the component must have found the element it sits on.
    EXPECT_EQ(spin->rectComponent.Get(), glow);
    // 200 degrees a second, clockwise, from the first frame on.
    EXPECT_NEAR(glow->transform().localRotation(), -100.0f, 0.01f);
}

TEST_F(SceneryPropsTest, AutoDisableOnPlaySwitchesOffOrDestroys) {
    engine::GameObject* guide = engine::GameObject::Create("Guide");
    guide->AddComponent<pw::AutoDisableOnPlay>();
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->AddComponent<pw::AutoDisableOnPlay>()->IsDestroy = true;
    // The reference turns false once its target is destroyed. The plain marker pointer must not be
    // used after the tick for that reason.
    engine::Ref<engine::GameObject> markerRef(marker);
    rt.Tick(FRAME);
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_FALSE(markerRef);
}

TEST_F(SceneryPropsTest, AnIslandShapeRunsThroughItsPointsAndPaintsItsTop) {
    engine::GameObject* go = engine::GameObject::Create("Island");
    auto* shape = go->AddComponent<pw::SplineShapeRenderer>();
    // A rectangle 4 wide and 3 deep with its top edge at y 0, which the checks on inside, outside
    // and grass below rely on.
    shape->points = {{-2, 0}, {2, 0}, {2, -3}, {-2, -3}};
    std::vector<Vector2> outline = shape->Outline();
    for (Vector2 p : shape->points)
        EXPECT_NE(std::find(outline.begin(), outline.end(), p), outline.end()) << p.x << ", " << p.y;
    EXPECT_TRUE(shape->Contains({0.0f, -1.5f}));
    EXPECT_FALSE(shape->Contains({0.0f, 1.0f}));

    shape->style.fill = engine::Color::Hex(0xA4623A);
    shape->style.top = engine::Color::Hex(0x78C850);
    shape->style.topWidth = 0.4f;
    const engine::ShapeArt& art = shape->art();
    int bands = 0;
    for (const engine::ShapeLayer& layer : art.layers) {
        // The fill reaches down to y -3 by design, so only line layers, which carry the grass, are
        // held to the height limit.
        if (layer.kind != engine::ShapeKind::Line) continue;
        ++bands;
        // The limit of -0.8 leaves room for a band 0.4 wide around y 0, but a band running down
        // the sides towards -3 would break it.
        for (Vector2 p : layer.points) EXPECT_GT(p.y, -0.8f) << "the grass stays on the top edge";
    }
    // Exactly one band also proves that the loop above had something to check.
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(art.layers.front().kind, engine::ShapeKind::Polygon);
}

}  // namespace

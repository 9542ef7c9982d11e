// Clouds: a sky already full when the level opens, a steady drift from the
// start to the end point, and new clouds entering as old ones leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/GameStartup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/scenery/Cloud.h"
#include "world/scenery/CloudManager.h"
#include "world/scenery/SceneryBuilder.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Manager() only places and sets up a manager; clouds appear when a test calls InitCloud() or
// SpawnCloud(), which leaves time to change its fields first.
class CloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Heights and sprites are drawn at random, so a fixed seed makes every run draw the same
        // ones.
        engine::Random::Seed(42);
        // The manager names its cloud prefab as a template, so the templates must be registered;
        // the other startup stages are left out.
        pw::GameStartup::Run({.stages = pw::StartupStage::Templates});
        for (int i = 0; i < 3; ++i) {
            profile.clouds.push_back(
                engine::Sprite::FromShape(engine::Str("Test Cloud ", i), engine::ShapeLibrary::Circle(1.0f + static_cast<float>(i))));
        }
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    pw::CloudManager* Manager(float startX, float endX, float y = 5.0f) {
        engine::GameObject* end = engine::GameObject::Create("End");
        end->transform().SetPosition({endX, y, 0.0f});
        engine::GameObject* go = engine::GameObject::Create("Clouds");
        // The manager's own position is the start of the drift, and the end is a separate object
        // that is not its child.
        go->transform().SetPosition({startX, y, 0.0f});
        auto* manager = go->AddComponent<pw::CloudManager>();
        manager->cloudPrefab = pw::SceneryBuilder::CLOUD_TEMPLATE;
        manager->endPoint = end;
        return manager;
    }

    static std::vector<float> Xs(const pw::CloudManager& m) {
        std::vector<float> xs;
        for (pw::Cloud* c : m.clouds()) xs.push_back(c->transform().position().x);
        // Sorted, so that tests can compare neighbours without relying on the order of clouds().
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    engine::Runtime rt;
    pw::ThemeProfile profile;
};

struct PrewarmCase {
    float start, end, distance;
    std::vector<float> xs;
};

TEST_F(CloudTest, PrewarmSpreadsCloudsEvenlyFromTheEndPointToTheStart) {
    // The number of clouds is the span divided by the distance, rounded up, and the span is then
    // shared out evenly. From 10 to 1 that is 9 / 2.5 = 3.6, so 4 clouds, 9 / 4 = 2.25 apart: 1,
    // 3.25, 5.5, 7.75. The start itself stays free for the first new cloud.
    const PrewarmCase cases[] = {
        {10.0f, 0.0f, 2.5f, {0.0f, 2.5f, 5.0f, 7.5f}},
        {10.0f, 1.0f, 2.5f, {1.0f, 3.25f, 5.5f, 7.75f}},  // 3.6 clouds' worth rounds up to 4
        {1.0f, 0.0f, 2.5f, {0.0f}},
        {10.0f, 10.0f, 2.5f, {}},   // end point at the start
        {10.0f, 12.0f, 2.5f, {}},   // end point right of the start
    };
    for (const PrewarmCase& c : cases) {
        SCOPED_TRACE(engine::Str("start ", c.start, ", end ", c.end));
        pw::CloudManager* m = Manager(c.start, c.end);
        m->distancePerPrewarmCloud = c.distance;
        m->InitCloud(profile);
        std::vector<float> xs = Xs(*m);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f);
        engine::DestroyImmediate(&m->gameObject());
    }
}

TEST_F(CloudTest, EachCloudTakesAThemeSpriteAHeightNearTheStartAndTheManagersPace) {
    pw::CloudManager* m = Manager(30.0f, -30.0f, 6.0f);
    m->cloudHeightError = 1.0f;
    m->cloudSpeed = 0.35f;
    m->InitCloud(profile);
    std::vector<pw::Cloud*> clouds = m->clouds();
    // 24 clouds over the 60 m from 30 to -30 are 2.5 m apart.
    ASSERT_EQ(clouds.size(), 24u);
    std::vector<int> picked(3, 0);
    bool varied = false;
    for (pw::Cloud* c : clouds) {
        engine::Vector3 p = c->transform().position();
        EXPECT_GE(p.y, 5.0f);
        EXPECT_LE(p.y, 7.0f);
        varied = varied || std::fabs(p.y - 6.0f) > 0.05f;
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(c->transform().parent(), &m->transform());
        EXPECT_EQ(c->speed(), 0.35f);
        EXPECT_EQ(c->endPosX(), -30.0f);
        auto it = std::find(profile.clouds.begin(), profile.clouds.end(), c->spriteRenderer->sprite);
        // Stops before an unknown sprite could give an index past the end of picked.
        ASSERT_NE(it, profile.clouds.end());
        ++picked[static_cast<std::size_t>(it - profile.clouds.begin())];
    }
    EXPECT_TRUE(varied) << "heights are drawn, not all the start's";
    for (int n : picked) EXPECT_GT(n, 0) << "every sprite of the theme shows up";
}

TEST_F(CloudTest, ACloudDriftsLeftAndIsDestroyedAtItsEnd) {
    pw::CloudManager* m = Manager(10.0f, 0.0f);
    pw::Cloud* cloud = m->SpawnCloud(2.0f, 5.0f);
    ASSERT_NE(cloud, nullptr);
    cloud->StartFloating(1.0f, 0.0f);
    // The cloud is destroyed during the test, and unlike the raw pointer a Ref can be asked
    // whether it still exists.
    engine::Ref<pw::Cloud> ref(cloud);
    rt.Advance(1.0, 0.1);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(cloud->transform().position().x, 1.0f, 1e-3f);
    // After 2.05 s at 1 m/s the cloud would be at 2 - 2.05 = -0.05, just past its end at 0.
    rt.Advance(1.05, 0.1);
    EXPECT_FALSE(ref) << "gone once at or past its end";
}

TEST_F(CloudTest, ACloudFollowsItsOwnAxis) {
    pw::CloudManager* m = Manager(10.0f, -100.0f);
    // No random height, so the cloud starts at exactly y = 0.
    m->cloudHeightError = 0.0f;
    pw::Cloud* cloud = m->SpawnCloud(0.0f, 0.0f);
    cloud->transform().SetRotation(90.0f);  // its own x axis points up
    // Turned by 90 degrees, the cloud's own left points down in the world: 2 m/s for 1 s takes it
    // to y = -2 while x stays 0, far from the end at -100.
    cloud->StartFloating(2.0f, -100.0f);
    rt.Advance(1.0, 0.1);
    EXPECT_NEAR(cloud->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(cloud->transform().position().y, -2.0f, 1e-3f);
}

TEST_F(CloudTest, TheSkyStaysFullAsCloudsLeaveAndNewOnesEnter) {
    // As the level's scenery sets it: new clouds come as far apart as the pre-warmed.
    pw::CloudManager* m = Manager(12.0f, -12.0f);
    // At this speed a cloud covers exactly one spacing in one spawn interval, so each new cloud
    // follows the last at the pre-warm distance.
    m->cloudSpeed = m->distancePerPrewarmCloud / m->spawnInterval;
    m->cloudHeightError = 0.0f;
    m->InitCloud(profile);
    const std::size_t prewarmed = m->clouds().size();
    // 24 m at 2.5 m give 9.6, rounded up to 10 clouds that stand 2.4 m apart.
    ASSERT_EQ(prewarmed, 10u);

    std::size_t fewest = prewarmed, most = 0;
    // The pre-warmed clouds stop short of the start and the first new one comes a
    // spawn interval later, so one wider gap crosses the sky once; after it the
    // clouds follow each other at the pre-warm spacing.
    const float spacing = m->distancePerPrewarmCloud;
    const double crossing = 24.0 / m->cloudSpeed;
    float firstGap = 0.0f, laterGap = 0.0f;
    int entered = 0;
    // Refs rather than raw pointers, because a new cloud may get the address of a destroyed one
    // and would then be taken for an old one.
    std::vector<engine::Ref<pw::Cloud>> seen;
    for (pw::Cloud* c : m->clouds()) seen.emplace_back(c);
    // The first crossing clears out the pre-warmed clouds, and the second shows a sky made only of
    // new ones.
    for (double t = 0.0; t < 2.0 * crossing; t += 0.25) {
        rt.Tick(0.25);
        std::vector<pw::Cloud*> now = m->clouds();
        for (pw::Cloud* c : now) {
            if (std::none_of(seen.begin(), seen.end(), [&](const engine::Ref<pw::Cloud>& r) { return r.Get() == c; })) {
                seen.emplace_back(c);
                ++entered;
                EXPECT_NEAR(c->transform().position().x, 12.0f, 0.1f) << "new clouds enter at the start";
            }
        }
        fewest = std::min(fewest, now.size());
        most = std::max(most, now.size());
        std::vector<float> xs = Xs(*m);
        // The one wide gap needs a crossing plus a spawn interval to leave the sky; until then
        // gaps go to firstGap, afterwards to laterGap.
        float& widest = t < crossing + m->spawnInterval ? firstGap : laterGap;
        for (std::size_t i = 1; i < xs.size(); ++i) widest = std::max(widest, xs[i] - xs[i - 1]);
    }
    // Two crossings are 48 m, which at 2.5 m per interval is 19.2 intervals; 18 leaves a little
    // room for the quarter-second ticks.
    EXPECT_GE(entered, 18);
    EXPECT_GE(fewest, prewarmed - 2);
    EXPECT_LE(most, prewarmed);
    // The last pre-warmed cloud is at most a spacing from the start and drifts one more before the
    // first new cloud comes, so the gap is at most two spacings.
    EXPECT_LE(firstGap, spacing + m->cloudSpeed * m->spawnInterval + 0.1f);
    EXPECT_NEAR(laterGap, spacing, 0.05f) << "no hole opens in the sky";
}

TEST_F(CloudTest, NewCloudsEnterEverySpawnInterval) {
    pw::CloudManager* m = Manager(5.0f, 5.0f);  // nothing pre-warmed
    m->spawnInterval = 3.0f;
    // The end is moved away before InitCloud(), so new clouds have 105 m to drift and none leaves
    // while they are counted.
    m->endPoint->transform().SetPosition({-100.0f, 5.0f, 0.0f});
    m->distancePerPrewarmCloud = 1000.0f;  // one pre-warmed cloud at the end, gone at once
    m->InitCloud(profile);
    rt.Tick(FRAME);
    EXPECT_EQ(m->clouds().size(), 0u);
    // 2.9 s and the first frame are still short of 3 s. Another 0.2 s passes the first spawn, and
    // 6 s more pass those at 6 and 9 s, which makes three.
    rt.Advance(2.9);
    EXPECT_EQ(m->clouds().size(), 0u);
    rt.Advance(0.2);
    EXPECT_EQ(m->clouds().size(), 1u);
    rt.Advance(6.0);
    EXPECT_EQ(m->clouds().size(), 3u);
}

TEST_F(CloudTest, ASecondThemeRestylesTheSkyWithoutFillingItTwice) {
    pw::CloudManager* m = Manager(10.0f, 0.0f);
    m->InitCloud(profile);
    const std::size_t count = m->clouds().size();
    pw::ThemeProfile night;
    night.clouds = {engine::Sprite::FromShape("Night Cloud", engine::ShapeLibrary::Circle(2.0f))};
    // The second call has to change the sprites of the clouds already there; filling the sky again
    // would double the count.
    m->InitCloud(night);
    ASSERT_EQ(m->clouds().size(), count);
    for (pw::Cloud* c : m->clouds()) EXPECT_EQ(c->spriteRenderer->sprite, night.clouds[0]);
    rt.Advance(m->spawnInterval + 0.1);
    EXPECT_EQ(m->clouds().size(), count) << "one spawn replaced the cloud that left at the end";
    // The manager keeps the new theme as well, for the clouds it has yet to spawn.
    EXPECT_EQ(m->profile().clouds, night.clouds);
}

// Each manager has one setting spoiled and the rest left valid, so each message can be traced to a
// single cause.
TEST_F(CloudTest, BadSettingsLeaveTheSkyEmptyAndSaySo) {
    engine::LogCapture log;
    pw::CloudManager* noEnd = Manager(10.0f, 0.0f);
    noEnd->endPoint.Reset();
    noEnd->InitCloud(profile);
    pw::CloudManager* noSpacing = Manager(10.0f, 0.0f);
    noSpacing->distancePerPrewarmCloud = 0.0f;
    noSpacing->InitCloud(profile);
    pw::CloudManager* noInterval = Manager(10.0f, 0.0f);
    noInterval->spawnInterval = 0.0f;
    noInterval->InitCloud(profile);
    rt.Advance(1.0);
    EXPECT_EQ(noEnd->clouds().size(), 0u);
    EXPECT_EQ(noSpacing->clouds().size(), 0u);
    // Of the four clouds at 0, 2.5, 5 and 7.5 the one at the end leaves. An interval of 0 turns
    // spawning off but does not stop the pre-warming.
    EXPECT_EQ(noInterval->clouds().size(), 3u) << "the pre-warmed clouds, then none every frame";
    EXPECT_EQ(log.CountContaining("no end point"), 1);
    EXPECT_EQ(log.CountContaining("distance per pre-warm cloud"), 1);
    EXPECT_EQ(log.CountContaining("spawn interval"), 1);
}

}  // namespace

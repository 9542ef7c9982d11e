/*
 * Checks how FishManager turns a creature kind into a template path, how it draws a random one,
 * and how kinds are named. The paths are plain words handed to a bare component, so no template
 * has to be registered and nothing is instantiated. A runtime must exist before MakeManager
 * creates the game object, which is why the tests that use it declare one first.
 */
#include "world/water/FishManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "support/CaseNames.h"

namespace {

using pw::FishManager;
using Kind = pw::FishManager::FishEnum;

// Gives the six kinds distinct paths, so that a mix-up between two of them shows in the result.
// The component belongs to its game object; callers do not delete it.
FishManager* MakeManager() {
    auto* m = engine::GameObject::Create("Water")->AddComponent<FishManager>();
    m->SharkPrefab = "shark";
    m->CrocodilePrefab = "crocodile";
    m->GodzillaPrefab = "godzilla";
    m->PiranhaPrefab = "piranha";
    m->EelPrefab = "eel";
    m->OctopusPrefab = "octopus";
    return m;
}

struct PrefabCase {
    // An int rather than the enum, so that the table can hold values such as 42 or -1 that no
    // enumerator has.
    int kind;
    const char* expected;
};

class GetFishPrefabTest : public ::testing::TestWithParam<PrefabCase> {
protected:
    engine::Runtime rt;
};

// Every kind has its own template; whatever is not one of the five others, the
// piranha included, falls back on the piranha.
TEST_P(GetFishPrefabTest, GivesTheTemplateOfTheKind) {
    FishManager* m = MakeManager();
    EXPECT_EQ(m->GetFishPrefab(static_cast<Kind>(GetParam().kind)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GetFishPrefabTest,
                         ::testing::Values(PrefabCase{1, "shark"}, PrefabCase{2, "crocodile"},
                                           PrefabCase{3, "godzilla"}, PrefabCase{4, "piranha"},
                                           PrefabCase{5, "eel"}, PrefabCase{6, "octopus"},
                                           PrefabCase{0, "piranha"}, PrefabCase{7, "piranha"},
                                           PrefabCase{42, "piranha"}, PrefabCase{-1, "piranha"}),
                         [](const auto& info) { return case_names::Of("kind", info.param.kind); });

TEST(FishManagerTest, RandomFishDrawsEveryKindAndNothingElse) {
    engine::Runtime rt;
    // A fixed seed makes the 600 draws the same on each run, so the bounds on the counts cannot
    // fail by chance now and then.
    engine::Random::Seed(2024);
    FishManager* m = MakeManager();
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) ++seen[m->RandomFish()];
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [path, count] : seen) {
        EXPECT_TRUE(std::set<std::string>({"shark", "crocodile", "godzilla", "piranha", "eel", "octopus"}).count(path))
            << path;
        // Uniform over six: about 100 each; far outside this means a skewed draw.
        EXPECT_GT(count, 60) << path;
        EXPECT_LT(count, 140) << path;
    }
}

TEST(FishManagerTest, KindNames) {
    EXPECT_STREQ(pw::ToString(Kind::Random), "Random");
    EXPECT_STREQ(pw::ToString(Kind::Octopus), "Octopus");
    // A value outside the enum still gets a printable name instead of a null pointer.
    EXPECT_STREQ(pw::ToString(static_cast<Kind>(9)), "Unknown");
}

}  // namespace

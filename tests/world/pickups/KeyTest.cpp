/*
 * Lets tagged bodies touch a key and checks both halves of a pickup: the key vanishing with its
 * effect, and the bookkeeping in the saved records, the sound and the flight to the interface. The
 * second half happens only if a live root controller was there when the key was made, so counting
 * tests call MakeRoot() before MakeKey(), then Body() and Step(). Results are read from
 * DataManager and the key-value store, and from the FakeRoot, which records the calls it gets. A
 * level scene is loaded before each test because its name is what the save data remembers.
 */
#include "world/pickups/Key.h"

#include <limits>

#include "PickupTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "support/CaseNames.h"

namespace {

using namespace pickup_test;

constexpr const char* LEVEL = "Level7";

class KeyTest : public PickupTest {
protected:
    void SetUp() override {
        // The base class starts the data, art and templates, so it has to run before the scene is
        // loaded and keys are instantiated.
        PickupTest::SetUp();
        engine::SceneManager::Register(LEVEL, [](engine::Scene&) {});
        rt.LoadSceneNow(LEVEL);
    }

    pw::Key* MakeKey(engine::Vector2 at = {2.0f, 1.0f}) {
        engine::GameObject* go = engine::Templates::Instantiate(pw::PickupTemplates::KEY, {at.x, at.y, 0.0f});
        return go->GetComponent<pw::Key>();
    }
    pw::DataManager& Data() { return pw::DataManager::Instance(); }
    // Looks through every loaded scene, so an effect counts wherever it was put; a result of 2
    // would reveal a key collected twice.
    int ObtainEffects() const {
        int n = 0;
        for (engine::Scene* scene : engine::Runtime::Current().loadedScenes()) {
            scene->Visit([&](engine::GameObject& go) {
                n += go.name() == "Key_Obtain";
                return true;
            });
        }
        return n;
    }
};

// Inside the application: the key is taken once, counted once, its level is
// remembered, the collect sound plays and the interface flies the key home.
TEST_F(KeyTest, TheStickmanCollectsTheKeyOnce) {
    FakeRoot* root = MakeRoot();
    // Starting from 2 tells adding one apart from setting the count to 1.
    Data().UserData().SetKey(2);
    pw::Key* key = MakeKey({2.0f, 1.0f});
    ASSERT_TRUE(key->hasMainController());
    EXPECT_TRUE(key->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger());

    Body("Player", {2.0f, 1.0f});
    Step();
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_FALSE(key->gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(Data().UserData().Key(), 3);
    EXPECT_EQ(Data().SaveGameData().keysObtain, std::vector<std::string>{LEVEL});
    ASSERT_EQ(root->sound->oneShots.size(), 1u);
    EXPECT_EQ(root->sound->oneShots[0].first, "Bridge_Sound/collect key");
    EXPECT_FLOAT_EQ(root->sound->oneShots[0].second, 1.0f);
    ASSERT_EQ(root->flights.size(), 1u);
    // The flight starts where the key lay, (2, 1); a key at the origin could not show this.
    EXPECT_FLOAT_EQ(root->flights[0].x, 2.0f);
    EXPECT_FLOAT_EQ(root->flights[0].y, 1.0f);
    // FakeRoot notes the count at the moment of the call, so this fails if the flight starts
    // before the key is counted.
    EXPECT_EQ(root->keysWhenFlown, std::vector<int>{3}) << "the interface sees the key already counted";
    EXPECT_EQ(ObtainEffects(), 1);

    // The body still stands there, so twenty more steps would show a second collection.
    Step(20);
    EXPECT_EQ(Data().UserData().Key(), 3);
    EXPECT_EQ(root->flights.size(), 1u);
}

// Two of the stickman's colliders reaching the key in the same physics step.
TEST_F(KeyTest, ATouchTwiceInOneStepCollectsOnce) {
    FakeRoot* root = MakeRoot();
    pw::Key* key = MakeKey({0.0f, 0.0f});
    // With a width of 0.4 the bodies span -0.1 to 0.3 and -0.3 to 0.1, so both cover the key's
    // centre in the first step.
    Body("Player", {0.1f, 0.0f});
    Body("Player", {-0.1f, 0.0f});
    Step();
    EXPECT_TRUE(key->collected());
    EXPECT_EQ(Data().UserData().Key(), 1);
    EXPECT_EQ(Data().SaveGameData().keysObtain.size(), 1u);
    EXPECT_EQ(root->flights.size(), 1u);
    EXPECT_EQ(ObtainEffects(), 1);
}

class KeyCountTest : public KeyTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeyCountTest, AddsExactlyOneWhateverTheCountWas) {
    MakeRoot();
    Data().UserData().SetKey(GetParam());
    MakeKey({0.0f, 0.0f});
    Body("Player", {0.0f, 0.0f});
    Step();
    EXPECT_EQ(Data().UserData().Key(), GetParam() + 1);
    // Read from the store itself with no save call in between, so a count changed only in memory
    // would fail. For a start of 41 the text must contain "Key":42.
    EXPECT_NE(engine::KeyValueStore::Default().GetString("UserData").find("\"Key\":" + std::to_string(GetParam() + 1)),
              std::string::npos)
        << "the user record is stored at once";
}

// googletest accepts only letters, digits and underscores in these names, so a value like -1 goes
// through case_names::Of.
INSTANTIATE_TEST_SUITE_P(Counts, KeyCountTest, ::testing::Values(0, 2, 3, 41, 100000, -1),
                         [](const auto& info) { return case_names::Of("from", info.param); });

// The count cannot go past the largest integer; it stays there and says so.
TEST_F(KeyTest, AFullKeyCountStaysFull) {
    MakeRoot();
    // One more would overflow a signed int, which is undefined behaviour in C++, so the count has
    // to be checked before the addition.
    const int most = std::numeric_limits<int>::max();
    Data().UserData().SetKey(most);
    MakeKey({0.0f, 0.0f});
    engine::LogCapture log;
    Body("Player", {0.0f, 0.0f});
    Step();
    EXPECT_EQ(Data().UserData().Key(), most);
    EXPECT_EQ(log.CountContaining("largest value"), 1);
}

// A level scene started on its own: the key vanishes with its effect, and nothing
// is counted, although the saved records are right there.
TEST_F(KeyTest, WithoutARootControllerTheKeyGoesButIsNotCounted) {
    Data().UserData().SetKey(5);
    // Taken after SetKey(5), so the comparison at the end proves that the touch wrote nothing to
    // the user record.
    const std::string storedUser = engine::KeyValueStore::Default().GetString("UserData");
    pw::Key* key = MakeKey({0.0f, 0.0f});
    EXPECT_FALSE(key->hasMainController());
    Body("Player", {0.0f, 0.0f});
    Step();
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_FALSE(key->gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(ObtainEffects(), 1);
    EXPECT_EQ(Data().UserData().Key(), 5);
    EXPECT_TRUE(Data().SaveGameData().keysObtain.empty());
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("UserData"), storedUser);
}

// The root controller is looked for when the key is made; one that turns up later
// does not count this key.
TEST_F(KeyTest, ARootControllerMadeAfterTheKeyDoesNotCountIt) {
    // The key comes before the root here, the reverse of the counting tests.
    pw::Key* key = MakeKey({0.0f, 0.0f});
    FakeRoot* root = MakeRoot();
    Body("Player", {0.0f, 0.0f});
    Step();
    EXPECT_TRUE(key->collected());
    EXPECT_EQ(Data().UserData().Key(), 0);
    EXPECT_TRUE(root->flights.empty());
    EXPECT_TRUE(root->sound->oneShots.empty());
}

// A root controller that has been destroyed since counts as none.
TEST_F(KeyTest, ARootControllerGoneSinceCountsAsNone) {
    FakeRoot* root = MakeRoot();
    pw::Key* key = MakeKey({0.0f, 0.0f});
    ASSERT_TRUE(key->hasMainController());
    // The key found this root when it was made and must now notice that it is gone; the test
    // cannot use root after this line either.
    engine::DestroyImmediate(&root->gameObject());
    Body("Player", {0.0f, 0.0f});
    Step();
    EXPECT_TRUE(key->collected());
    EXPECT_EQ(Data().UserData().Key(), 0);
}

TEST_F(KeyTest, ARootWithoutSoundOrInterfaceStillCountsTheKey) {
    FakeRoot* root = MakeRoot();
    // SoundPlayer() and KeyFlight() now both return null, and the key has to get past each of them
    // and still count.
    root->sound = nullptr;
    root->withInterface = false;
    MakeKey({0.0f, 0.0f});
    Body("Player", {0.0f, 0.0f});
    Step();
    EXPECT_EQ(Data().UserData().Key(), 1);
    EXPECT_EQ(Data().SaveGameData().keysObtain, std::vector<std::string>{LEVEL});
    EXPECT_TRUE(root->flights.empty());
}

class KeyTagTest : public KeyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyTagTest, OnlyTheStickmanTakesIt) {
    // With a root present a wrongly accepted tag would raise the count, so the 0 below means
    // something.
    MakeRoot();
    pw::Key* key = MakeKey({0.0f, 0.0f});
    Body(GetParam(), {0.0f, 0.0f});
    Step(3);
    EXPECT_FALSE(key->collected());
    EXPECT_TRUE(key->gameObject().activeSelf());
    EXPECT_EQ(Data().UserData().Key(), 0);
    EXPECT_EQ(ObtainEffects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, KeyTagTest, ::testing::Values("Bar", "Untagged", "Joint"),
                         case_names::ByValue{});

}  // namespace

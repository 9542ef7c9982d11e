/*
 * Checks how the player's three records, user, settings and saved game, travel between memory and
 * a key-value store. Constructing a DataManager reads each record, fills what is absent with
 * defaults and writes the result back, so the tests put texts into the store first and compare it
 * afterwards. Setters on the user and setting records save at once and then run the callbacks,
 * while the saved game waits for an explicit save. A damaged record is repaired or reset by
 * itself, with its old text kept under a second key.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"
#include "data/DefaultRecords.h"

namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using pw::DataManager;

using namespace data_tests;

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a store
        // that did not open.
        ASSERT_TRUE(store.Open(tmp.path()));
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // Members are destroyed in reverse order, so the store goes before the directory it was opened
    // on; tmp has to stay declared first.
    testing_fs::TempDir tmp;
    KeyValueStore store;
};

// The very first run: nothing stored, so all three records are created with their
// defaults and written at once.
TEST_F(DataManagerTest, AFirstRunStoresTheThreeDefaultRecords) {
    LogCapture log;
    DataManager data(store);
    EXPECT_EQ(store.GetString("UserData"), DEFAULT_USER);
    EXPECT_EQ(store.GetString("SettingData"), DEFAULT_SETTING);
    EXPECT_EQ(store.GetString("SaveGameData"), DEFAULT_SAVE_GAME);
    // These lines appear only when a stored text was read, and here there was none.
    EXPECT_EQ(log.CountContaining("User Data: "), 0);
    EXPECT_EQ(log.CountContaining("Setting Data: "), 0);
    // Writing the new setting record goes through the usual save, which logs this line once.
    EXPECT_EQ(log.Count("Save Setting"), 1);
    EXPECT_EQ(data.SaveGameData().unlockedSkins, std::vector<std::string>{"default_skin"});
}

TEST_F(DataManagerTest, StoredRecordsAreLoggedReadAndWrittenBackWithoutChangeCallbacks) {
    // Only four of the eight user members are stored. The text written back at the end of the test
    // keeps these values and adds the other four with their defaults, in a fixed order.
    const std::string user = R"({"CurrentLevel":4,"Gem":250,"Key":2,"IsFirstOpen":false})";
    const std::string setting = R"({"Music":false})";
    store.SetString("UserData", user);
    store.SetString("SettingData", setting);
    store.SetString("SaveGameData", R"({"NumLevelCompleted":4})");
    LogCapture log;
    DataManager data(store);
    EXPECT_EQ(log.Count("User Data: " + user), 1);
    EXPECT_EQ(log.Count("Setting Data: " + setting), 1);
    EXPECT_EQ(log.CountContaining("SaveGameData"), 0) << "the saved game is read without a log line";
    EXPECT_EQ(data.UserData().Gem(), 250);
    EXPECT_FALSE(data.SettingData().Music());
    EXPECT_EQ(data.SaveGameData().NumLevelCompleted, 4);
    EXPECT_EQ(store.GetString("UserData"),
              R"({"CurrentLevel":4,"Gem":250,"Key":2,"IsFirstOpen":false,"IsFirstTimePlaying":true,)"
              R"("IsShowIntro":false,"IsAcceptGDPR":false,"IsReceiveFreeSkin":false})");
}

TEST_F(DataManagerTest, AnExtraStoredMemberIsGoneAfterTheNextSave) {
    // An unknown member is not a fault: nothing is logged and Gem is still read. The constructor's
    // own write drops it, without any setter being called.
    store.SetString("UserData", R"({"Gem":5,"LegacyCoins":999})");
    LogCapture log;
    DataManager data(store);
    EXPECT_EQ(log.CountContaining("cannot be read"), 0);
    EXPECT_EQ(data.UserData().Gem(), 5);
    EXPECT_EQ(store.GetString("UserData").find("LegacyCoins"), std::string::npos);
}

// Every assignment saves, even one that does not change the value, and the
// callbacks see the store already written.
TEST_F(DataManagerTest, SettingGemToItsCurrentValueStillSavesAndCallsBack) {
    DataManager data(store);
    data.UserData().SetGem(40);
    // Gem is already 40 in memory, so only a real save can replace this text; a setter that
    // skipped unchanged values would leave it in place.
    store.SetString("UserData", "overwritten behind the manager's back");
    std::vector<std::string> seen;
    // The callback reads the store at the moment it runs, so the text it notes shows that the save
    // came before it. The second callback shows that they run in the order they were added.
    data.OnUserChangeCallback += [&] { seen.push_back("first:" + store.GetString("UserData")); };
    data.OnUserChangeCallback += [&] { seen.push_back("second"); };

    data.UserData().SetGem(40);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "first:" + ToJsonText(data.UserData()));
    EXPECT_EQ(seen[1], "second");
    EXPECT_NE(store.GetString("UserData").find(R"("Gem":40)"), std::string::npos);
}

TEST_F(DataManagerTest, EachSettingChangeLogsSavesAndCallsTheSettingCallbacks) {
    DataManager data(store);
    int calls = 0;
    data.OnSettingChangeCallback += [&] { ++calls; };
    // The capture starts after construction, because the first run logs a "Save Setting" of its
    // own that would raise the count to three.
    LogCapture log;
    data.SettingData().SetSound(false);
    data.SettingData().SetVibration(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count("Save Setting"), 2);
    EXPECT_EQ(store.GetString("SettingData"),
              R"({"HasRate":false,"Sound":false,"Music":true,"Notification":true,"Vibration":true,)"
              R"("UndoRedo":true,"KeepBuild":true,"Hints":true,"DesktopKeys":true,)"
              R"("SpeedControls":true,"StressView":true,"FailureLine":true,"LevelSelect":true})");
}

// The saved game reaches the store only at start-up, pause and quit.
TEST_F(DataManagerTest, ASaveGameChangeWithoutPauseOrQuitIsLost) {
    {
        DataManager data(store);
        data.SaveGameData().currentStage = 2;
        data.SaveGameData().keysObtain.push_back("Level4");
        // This save writes the user record only; the two saved-game changes above must not be
        // carried along with it.
        data.UserData().SetKey(1);  // the user record is saved at once
    }  // the process ends without a pause or quit
    // The first manager has been destroyed by now, so this one sees only what reached the store.
    // It also shows that the destructor does not write the saved game.
    DataManager next(store);
    EXPECT_EQ(next.SaveGameData().currentStage, 0);
    EXPECT_TRUE(next.SaveGameData().keysObtain.empty());
    EXPECT_EQ(store.GetString("SaveGameData"), DEFAULT_SAVE_GAME);
    EXPECT_EQ(next.UserData().Key(), 1);
}

TEST_F(DataManagerTest, SaveGameWritesTheHeldRecordAndCopiesAGivenOne) {
    DataManager data(store);
    pw::SaveGameData& held = data.SaveGameData();
    held.NumLevelCompleted = 3;
    data.SaveGame();
    EXPECT_NE(store.GetString("SaveGameData").find(R"("NumLevelCompleted":3)"), std::string::npos);

    pw::SaveGameData replacement;
    replacement.selectedSkin = "squid";
    // The given record is copied over the held one as a whole, not merged: NumLevelCompleted goes
    // from 3 back to 0 because the replacement has its default there.
    data.SaveGame(&replacement);
    EXPECT_EQ(&data.SaveGameData(), &held) << "references to the record stay valid";
    EXPECT_EQ(held.selectedSkin, "squid");
    EXPECT_EQ(held.NumLevelCompleted, 0);
    EXPECT_NE(store.GetString("SaveGameData").find(R"("selectedSkin":"squid")"), std::string::npos);

    store.SetString("SaveGameData", R"({"currentStage":1})");
    // Reading again also fills the same object, so held sees the new values. The stored text has
    // no selectedSkin, and the member takes its default instead of keeping "squid".
    data.InitSaveGameData();
    EXPECT_EQ(held.currentStage, 1);
    EXPECT_EQ(held.selectedSkin, "default_skin");
}

TEST_F(DataManagerTest, TheMinimumDateIsWrittenBackWithoutAnOffset) {
    store.SetString("SaveGameData", R"({"UserActiveSession":2,"LastActiveDateTime":"0001-01-01T00:00:00"})");
    DataManager data(store);
    EXPECT_TRUE(data.SaveGameData().LastActiveDateTime.IsMinValue());
    // The closing quote and comma straight after the seconds are part of the search, so a suffix
    // such as "Z" or "+00:00" would make it fail.
    EXPECT_NE(store.GetString("SaveGameData").find(R"("LastActiveDateTime":"0001-01-01T00:00:00",)"),
              std::string::npos);
}

// A stored text that cannot be read costs that record alone, and its text is kept aside.
struct Corruption {
    const char* name;
    std::string text;
};

// The parameter is a store key and the fault to put there. WithParamInterface adds it to the
// existing fixture, so the store and log set-up stay shared.
class CorruptRecordTest : public DataManagerTest,
                          public ::testing::WithParamInterface<std::tuple<const char*, Corruption>> {};

TEST_P(CorruptRecordTest, OnlyTheUnreadableRecordFallsBackToItsDefaults) {
    const auto& [key, corruption] = GetParam();
    // Each text is written exactly as the manager writes it, with all members in order. The
    // healthy records are rewritten at start-up and compared as text, so a shorter form would
    // differ without being damaged.
    const std::map<std::string, std::string> good = {
        {"UserData", R"({"CurrentLevel":7,"Gem":300,"Key":1,"IsFirstOpen":false,"IsFirstTimePlaying":false,)"
                     R"("IsShowIntro":true,"IsAcceptGDPR":true,"IsReceiveFreeSkin":false})"},
        {"SettingData", R"({"HasRate":true,"Sound":false,"Music":true,"Notification":true,"Vibration":false,)"
                        R"("UndoRedo":true,"KeepBuild":false,"Hints":true,"DesktopKeys":true,)"
                        R"("SpeedControls":true,"StressView":false,"FailureLine":true,"LevelSelect":true})"},
        {"SaveGameData", [] {
             pw::SaveGameData d;
             d.NumLevelCompleted = 7;
             d.unlockedSkins.push_back("squid");
             return ToJsonText(d);
         }()},
    };
    const std::map<std::string, std::string> defaults = {
        {"UserData", DEFAULT_USER}, {"SettingData", DEFAULT_SETTING}, {"SaveGameData", DEFAULT_SAVE_GAME}};
    // Only the record under test gets the damaged text; the other two stay healthy, so any effect
    // on them shows.
    for (const auto& [k, text] : good) store.SetString(k, k == key ? corruption.text : text);

    LogCapture log;
    DataManager data(store);
    int errors = 0;
    for (const auto& e : log.entries()) {
        // Errors are counted by the quoted key, so exactly one must name the damaged record.
        if (e.level == engine::LogLevel::Error && e.text.find(std::string("\"") + key + "\"") != std::string::npos) {
            ++errors;
        }
    }
    EXPECT_EQ(errors, 1) << "one error naming the record";
    for (const auto& [k, text] : good) {
        EXPECT_EQ(store.GetString(k), k == key ? defaults.at(k) : text) << k;
        // The second key must exist for the damaged record and for no other.
        EXPECT_EQ(store.HasKey(k + DataManager::ASIDE_SUFFIX), k == key) << k;
    }
    EXPECT_EQ(store.GetString(std::string(key) + DataManager::ASIDE_SUFFIX), corruption.text);
    // The good values differ from the defaults: Gem 300 against 0, Sound false against true, level
    // 7 against 0. Each line therefore tells whether its record was kept or reset. Sound is true
    // only when the setting record was the damaged one.
    EXPECT_EQ(data.UserData().Gem(), std::string(key) == "UserData" ? 0 : 300);
    EXPECT_EQ(data.SettingData().Sound(), std::string(key) == "SettingData");
    EXPECT_EQ(data.SaveGameData().NumLevelCompleted, std::string(key) == "SaveGameData" ? 0 : 7);
}

// Half of the default text is an object without its closing brace, so it cannot parse as JSON.
std::string Truncated(const std::string& key) {
    std::string full = key == "UserData" ? DEFAULT_USER : key == "SettingData" ? DEFAULT_SETTING : DEFAULT_SAVE_GAME;
    return full.substr(0, full.size() / 2);
}

// Each record meets the same four kinds of fault. The WrongType texts hold just the one bad
// member, so nothing is left to rescue and the repaired record equals the defaults, as the test
// expects. The names join key and fault, as in UserData_Null, and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    EachRecordEachFault, CorruptRecordTest,
    ::testing::Values(
        std::make_tuple("UserData", Corruption{"NotJson", "Gem=5; Key=2"}),
        std::make_tuple("UserData", Corruption{"Null", "null"}),
        std::make_tuple("UserData", Corruption{"WrongType", R"({"Gem":"lots"})"}),
        std::make_tuple("UserData", Corruption{"Truncated", Truncated("UserData")}),
        std::make_tuple("SettingData", Corruption{"NotJson", "<settings/>"}),
        std::make_tuple("SettingData", Corruption{"Null", "null"}),
        std::make_tuple("SettingData", Corruption{"WrongType", R"({"Sound":1})"}),
        std::make_tuple("SettingData", Corruption{"Truncated", Truncated("SettingData")}),
        std::make_tuple("SaveGameData", Corruption{"NotJson", ""}),
        std::make_tuple("SaveGameData", Corruption{"Null", "null"}),
        std::make_tuple("SaveGameData", Corruption{"WrongType", R"({"unlockedSkins":"squid"})"}),
        std::make_tuple("SaveGameData", Corruption{"Truncated", Truncated("SaveGameData")})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

// One bad member (a gem count written as text) must not cost the player the
// level reached; the old text stays aside until a later start reads the record whole.
TEST_F(DataManagerTest, ARepairedRecordKeepsItsGoodMembersAndItsOldTextUntilAWholeRead) {
    // Gem is text where a number belongs, so it alone falls back to 0, while level 7 and key 2
    // survive.
    const std::string damaged = R"({"CurrentLevel":7,"Gem":"1234","Key":2})";
    store.SetString("UserData", damaged);
    {
        LogCapture log;
        DataManager data(store);
        EXPECT_EQ(data.UserData().CurrentLevel(), 7);
        EXPECT_EQ(data.UserData().Key(), 2);
        EXPECT_EQ(data.UserData().Gem(), 0);
        EXPECT_EQ(log.Count("Saved record \"UserData\": UserData.\"Gem\" should be an integer but is a string; "
                            "that member takes its default"),
                  1);
        EXPECT_EQ(store.GetString("UserData.unreadable"), damaged);
    }
    {
        // The first manager wrote the repaired record back, so this one finds nothing wrong, and
        // that whole read is what removes the old text.
        DataManager again(store);  // the repaired record reads whole now
        EXPECT_EQ(again.UserData().CurrentLevel(), 7);
    }
    EXPECT_FALSE(store.HasKey("UserData.unreadable"));
}

TEST_F(DataManagerTest, TheProcessWideInstanceUsesTheDefaultStore) {
    KeyValueStore::SetDefaultDirectory(tmp / "default");
    // An instance left from earlier would still use its old store. Destroying it makes the next
    // Instance call build one on the directory just set.
    DataManager::DestroyInstance();
    DataManager::Instance().UserData().SetGem(77);
    EXPECT_EQ(&DataManager::Instance(), &DataManager::Instance());
    // Destroying the instance forces the next call to read the store again, so the 77 below comes
    // from disk and not from memory.
    DataManager::DestroyInstance();
    EXPECT_EQ(DataManager::Instance().UserData().Gem(), 77);
    // The order matters: the instance refers to the default store, so it goes before the store is
    // closed. The directory setting is changed last, because tmp ends with this test.
    DataManager::DestroyInstance();
    KeyValueStore::CloseDefault();
    KeyValueStore::SetDefaultDirectory("");
}

}  // namespace

// The saved records' JSON text: as written and as read.
#include <gtest/gtest.h>

#include "common/BaseController.h"
#include "data/LevelStatistic.h"
#include "data/SaveGameData.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "data/DefaultRecords.h"

namespace {

using pw::DecorCategory;
using pw::SaveGameData;
using pw::SettingData;
using pw::UserData;

using namespace data_tests;

// The whole text is compared, so a changed default, a renamed member or a different member order
// each fails here. A deliberate change to a record has to be made in the expected texts too.
TEST(RecordsTest, NewRecordsWriteTheirDefaultsInTableOrder) {
    EXPECT_EQ(ToJsonText(UserData()), DEFAULT_USER);
    EXPECT_EQ(ToJsonText(SettingData()), DEFAULT_SETTING);
    EXPECT_EQ(ToJsonText(SaveGameData()), DEFAULT_SAVE_GAME);
}

TEST(RecordsTest, ReadingFillsMatchingMembersAndIgnoresOthersWithoutCallingBack) {
    UserData user;
    int calls = 0;
    // Counts the notifications. Loading a record must not look like a change made by the player,
    // or each read would set off the callback.
    user.OnValueChanged = [&] { ++calls; };
    std::string error;
    ASSERT_TRUE(ReadJsonText(R"({"Gem":120,"Extra":{"deep":[1,2]},"IsFirstOpen":false,"Unknown":"x"})", user, &error))
        << error;
    EXPECT_EQ(user.Gem(), 120);
    EXPECT_FALSE(user.IsFirstOpen());
    EXPECT_EQ(user.CurrentLevel(), 0) << "an absent member keeps its default";
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(user.OnValueChanged) << "reading keeps the record's callback";
    // Members that the record does not know are skipped and not carried along, so they are gone
    // from the next written text.
    EXPECT_EQ(ToJsonText(user).find("Extra"), std::string::npos);
}

TEST(RecordsTest, SelectedDecorsAbsentOrPartialKeepsAllSevenInDefaultOrder) {
    SaveGameData absent;
    ASSERT_TRUE(ReadJsonText(R"({"NumLevelCompleted":3})", absent));
    // The expected record is built by hand with the one member changed, so the comparison covers
    // the untouched decor table and its order as well.
    EXPECT_EQ(ToJsonText(absent), ToJsonText([] {
                  SaveGameData d;
                  d.NumLevelCompleted = 3;
                  return d;
              }()));

    SaveGameData wallOnly;
    ASSERT_TRUE(ReadJsonText(R"({"SelectedDecors":{"Wall":"wall_brick"}})", wallOnly));
    ASSERT_EQ(wallOnly.SelectedDecors.size(), 7u);
    std::vector<DecorCategory> order;
    // Walks the table in its stored order. The six categories missing from the text must still be
    // there, each without an id.
    for (const auto& [category, id] : wallOnly.SelectedDecors) {
        order.push_back(category);
        if (category == DecorCategory::Wall) {
            EXPECT_EQ(id, "wall_brick");
        } else {
            EXPECT_FALSE(id.has_value()) << DecorCategoryName(category);
        }
    }
    EXPECT_EQ(order, SaveGameData::DEFAULT_DECOR_ORDER);
    EXPECT_NE(ToJsonText(wallOnly).find(R"("SelectedDecors":{"Wall":"wall_brick","Floor":null,"Carpet":null,)"),
              std::string::npos);
}

TEST(RecordsTest, ACategoryMayBeNamedByItsNumber) {
    SaveGameData d;
    // Keys may be a category's number or its name, and the case of the name does not matter: 3 is
    // Carpet, 6 is Light, and table finds Table.
    ASSERT_TRUE(ReadJsonText(R"({"SelectedDecors":{"3":"carpet_red","6":"lamp","table":"oak"}})", d));
    EXPECT_EQ(*d.SelectedDecors.Find(DecorCategory::Carpet), "carpet_red");
    EXPECT_EQ(*d.SelectedDecors.Find(DecorCategory::Light), "lamp");
    EXPECT_EQ(*d.SelectedDecors.Find(DecorCategory::Table), "oak");
}

TEST(RecordsTest, AStoredSaveGameReadAndWrittenAgainIsTheSameText) {
    // Chosen so that sorting or removing duplicates would show: Level3 occurs twice, and the die
    // counts hold board 2 before board 0. Both must come back in exactly this form.
    const std::string stored =
        R"({"NumLevelCompleted":12,"NumVideoAdView":4,"NumInterAdView":0,"UserActiveSession":30,"UserActiveDay":6,)"
        R"("LastActiveDateTime":"0001-01-01T00:00:00","keysObtain":["Level3","Level1","Level3"],)"
        R"("selectedSkin":"ninja01","unlockedSkins":["default_skin","ninja01","squid"],)"
        R"("unlockedDecors":["wall_brick","sofa_blue"],"lastUnlockDecor":"sofa_blue",)"
        R"("SelectedDecors":{"Wall":"wall_brick","Floor":null,"Carpet":null,"Curtain":null,"Light":null,)"
        R"("Sofa":"sofa_blue","Table":null},"currentStage":2,"levelStatistic":{"level":12,"dieCounts":{"2":5,"0":1}},)"
        R"("announcedPuzzleItems":["Weight","Balloon"]})";
    SaveGameData d;
    ASSERT_TRUE(ReadJsonText(stored, d));
    EXPECT_EQ(ToJsonText(d), stored);
    EXPECT_EQ(d.keysObtain, (std::vector<std::string>{"Level3", "Level1", "Level3"}));
    EXPECT_EQ(d.levelStatistic.dieCounts.size(), 2u);
    EXPECT_EQ(*d.levelStatistic.dieCounts.Find(2), 5);
    EXPECT_EQ(d.announcedPuzzleItems, (std::vector<std::string>{"Weight", "Balloon"}));
}

TEST(RecordsTest, AStoredListReplacesTheDefaultList) {
    SaveGameData d;
    // A new record already holds default_skin. The stored list takes its place and is not appended
    // to it, so squid is the single entry.
    ASSERT_TRUE(ReadJsonText(R"({"unlockedSkins":["squid"]})", d));
    EXPECT_EQ(d.unlockedSkins, std::vector<std::string>{"squid"});
    // An empty list is a real value and clears what the previous read left; an absent member would
    // have kept it.
    ASSERT_TRUE(ReadJsonText(R"({"unlockedSkins":[]})", d));
    EXPECT_TRUE(d.unlockedSkins.empty());
}

TEST(RecordsTest, DieCountsUseDecimalBoardIndices) {
    pw::LevelStatistic statistic(7);
    statistic.dieCounts[0] = 2;
    // The index is not in the table yet; access creates it with 0, and adding 1 gives the 1
    // expected in the text.
    statistic.dieCounts[1] += 1;
    EXPECT_EQ(ToJsonText(statistic), R"({"level":7,"dieCounts":{"0":2,"1":1}})");
    pw::LevelStatistic back;
    ASSERT_TRUE(ReadJsonText(ToJsonText(statistic), back));
    EXPECT_EQ(back, statistic);
}

TEST(RecordsTest, NullStringsAreWrittenAsNull) {
    SaveGameData d;
    // Both optional strings are filled first to show that a value survives the round trip; then
    // one is reset to show that it is written as null and not left out.
    d.lastUnlockDecor = "lamp";
    d.SelectedDecors[DecorCategory::Floor] = "parquet";
    SaveGameData back;
    ASSERT_TRUE(ReadJsonText(ToJsonText(d), back));
    EXPECT_EQ(back.lastUnlockDecor, "lamp");
    back.lastUnlockDecor.reset();
    EXPECT_NE(ToJsonText(back).find(R"("lastUnlockDecor":null)"), std::string::npos);
    EXPECT_NE(ToJsonText(back).find(R"("Floor":"parquet")"), std::string::npos);
}

// Texts a record cannot be filled from at all: the read fails and the record is untouched.
TEST(RecordsTest, UnreadableTextsLeaveTheRecordUnchanged) {
    // Covers text that is not JSON, JSON whose top level is not an object, an object cut off after
    // a readable Gem, and 100,000 nested arrays. The cut-off text shows that nothing is applied
    // before the whole text has parsed, since Gem must not become 12. The nested one has to end in
    // a normal failure and not exhaust the stack.
    const std::vector<std::string> texts = {
        "", "not json", "null", "[1,2]", "42", R"({"Gem":12,"Key":)", std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const auto& text : texts) {
        UserData user;
        // A value other than the default tells an untouched record from one that was reset to
        // defaults.
        user.SetGem(9);
        std::string error;
        EXPECT_FALSE(ReadJsonText(text, user, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(user.Gem(), 9);
        SaveGameData d;
        d.NumLevelCompleted = 4;
        // The error argument may be left out; the result must be the same.
        EXPECT_FALSE(ReadJsonText(text, d)) << text.substr(0, 40);
        EXPECT_EQ(d.NumLevelCompleted, 4);
    }
}

// One member that cannot be read costs only that member: the others keep what
// the text holds, and the broken one is named.
TEST(RecordsTest, AnUnreadableMemberKeepsItsValueAndTheOthersStillRead) {
    struct Case {
        std::string member;  // the broken member, in a record that also holds a good one
        const char* named;   // what the problem line names
    };
    // Values are not converted to fit: text is not read as a number, 1.5 is not cut to 1,
    // 3000000000 does not wrap around in a 32-bit int, and 1 does not count as true.
    const std::vector<Case> userCases = {
        {R"("Gem":"1234")", "UserData.\"Gem\""},
        {R"("Key":1.5)", "UserData.\"Key\""},
        {R"("Key":3000000000)", "UserData.\"Key\""},
        {R"("IsFirstOpen":1)", "UserData.\"IsFirstOpen\""},
    };
    for (const Case& c : userCases) {
        SCOPED_TRACE(c.member);
        UserData user;
        std::vector<std::string> broken;
        // The broken member comes first and the good one after it, so the read must go on past the
        // problem. It still returns true, and the problem is handed back through the list.
        ASSERT_TRUE(ReadJsonText("{" + c.member + R"(,"CurrentLevel":5})", user, nullptr, &broken));
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_NE(broken[0].find(c.named), std::string::npos) << broken[0];
        EXPECT_EQ(user.CurrentLevel(), 5);
        EXPECT_EQ(user.Gem(), 0);
        EXPECT_EQ(user.Key(), 0);
    }
    const std::vector<Case> saveCases = {
        {R"("unlockedSkins":null)", "SaveGameData.\"unlockedSkins\""},
        {R"("unlockedSkins":["a",3])", "SaveGameData.\"unlockedSkins\"[1]"},
        {R"("SelectedDecors":[])", "SaveGameData.\"SelectedDecors\""},
        {R"("LastActiveDateTime":"2026-13-01T00:00:00")", "SaveGameData.\"LastActiveDateTime\""},
        {R"("LastActiveDateTime":0)", "SaveGameData.\"LastActiveDateTime\""},
        {R"("levelStatistic":{"level":3,"dieCounts":{"one":1}})", "SaveGameData.\"levelStatistic\""},
        {R"("levelStatistic":null)", "SaveGameData.\"levelStatistic\""},
        {R"("selectedSkin":null)", "SaveGameData.\"selectedSkin\""},
    };
    for (const Case& c : saveCases) {
        SCOPED_TRACE(c.member);
        SaveGameData d;
        std::vector<std::string> broken;
        ASSERT_TRUE(ReadJsonText("{" + c.member + R"(,"NumLevelCompleted":7,"keysObtain":["Level2"]})", d, nullptr, &broken));
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_NE(broken[0].find(c.named), std::string::npos) << broken[0];
        EXPECT_EQ(d.NumLevelCompleted, 7);
        EXPECT_EQ(d.keysObtain, std::vector<std::string>{"Level2"});
        EXPECT_EQ(d.unlockedSkins, std::vector<std::string>{"default_skin"});
        EXPECT_EQ(d.levelStatistic.level, 0) << "a broken statistic is not half read";
    }
    // An unknown decor category is dropped alone; the known ones are read.
    SaveGameData d;
    std::vector<std::string> broken;
    ASSERT_TRUE(ReadJsonText(R"({"SelectedDecors":{"Roof":"x","Wall":"wall_brick","Floor":7}})", d, nullptr, &broken));
    // The two problems are the unknown Roof and the number given for Floor; unlike a list, the
    // decor table is read entry by entry, so Wall still gets its id.
    EXPECT_EQ(broken.size(), 2u);
    EXPECT_EQ(d.SelectedDecors[pw::DecorCategory::Wall], std::optional<std::string>("wall_brick"));
    EXPECT_EQ(d.SelectedDecors[pw::DecorCategory::Floor], std::nullopt);
    SettingData s;
    ASSERT_TRUE(ReadJsonText(R"({"Sound":"yes","Music":false})", s, nullptr, &broken));
    // The text "yes" is refused and Sound keeps its default true, while Music next to it is read.
    EXPECT_TRUE(s.Sound());
    EXPECT_FALSE(s.Music());
}

// The run-insight switches came after the first saved settings: a text from
// before them reads with every aid on and its own members as they were.
TEST(RecordsTest, AnOlderSettingsTextReadsWithTheRunInsightAidsOn) {
    SettingData s;
    std::string error;
    // The text holds just the five members of the early settings, and three of them differ from
    // today's defaults, so a read that did nothing would fail.
    ASSERT_TRUE(ReadJsonText(R"({"HasRate":true,"Sound":false,"Music":true,"Notification":false,"Vibration":true})", s,
                             &error))
        << error;
    EXPECT_TRUE(s.HasRate());
    EXPECT_FALSE(s.Sound());
    EXPECT_FALSE(s.Notification());
    EXPECT_TRUE(s.Vibration());
    EXPECT_TRUE(s.SpeedControls());
    EXPECT_TRUE(s.StressView());
    EXPECT_TRUE(s.FailureLine());
    EXPECT_TRUE(s.LevelSelect());
}

// Each aid switches off on its own and stays off through a save and a read.
TEST(RecordsTest, EachRunInsightSwitchIsSavedAndReadOnItsOwn) {
    // Pairs a setter with its getter as member pointers, so that one loop can test each switch
    // against the others.
    struct Switch {
        void (SettingData::*set)(bool);
        bool (SettingData::*get)() const;
    };
    const Switch switches[] = {{&SettingData::SetSpeedControls, &SettingData::SpeedControls},
                               {&SettingData::SetStressView, &SettingData::StressView},
                               {&SettingData::SetFailureLine, &SettingData::FailureLine},
                               {&SettingData::SetLevelSelect, &SettingData::LevelSelect}};
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        SettingData s;
        (s.*switches[i].set)(false);
        SettingData back;
        ASSERT_TRUE(ReadJsonText(ToJsonText(s), back));
        // Reads the four switches back after turning off number i. Only the one with j equal to i
        // may be off, so two switches that share a stored member would be caught.
        for (std::size_t j = 0; j < std::size(switches); ++j)
            EXPECT_EQ((back.*switches[j].get)(), i != j) << "switch " << i << " off, reading switch " << j;
        EXPECT_TRUE(back.Sound()) << "the older members are untouched";
    }
}

// A string that is not valid UTF-8 must not make a save throw or write a text
// that can never be read again.
TEST(RecordsTest, InvalidUtf8InAFieldIsWrittenReplacedAndReadsBack) {
    SaveGameData d;
    // The byte 0xff cannot occur in valid UTF-8, so writing it unchanged would give a text that a
    // strict JSON parser rejects.
    d.keysObtain = {"Level\xff"};
    std::string text = ToJsonText(d);
    SaveGameData back;
    std::string error;
    EXPECT_TRUE(ReadJsonText(text, back, &error)) << error;
    ASSERT_EQ(back.keysObtain.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. What stands in for the bad byte is
    // left open; the readable part before it has to survive.
    EXPECT_EQ(back.keysObtain[0].rfind("Level", 0), 0u);
}

TEST(RecordsTest, SerializeObjectAndCloneObjectUseTheRecordRules) {
    SaveGameData d;
    d.unlockedDecors = {"lamp", "rug"};
    d.levelStatistic.dieCounts[1] = 3;
    // The controller must give the same text as the record's own writer, so that there is one
    // saved format and not two.
    EXPECT_EQ(pw::BaseController::SerializeObject(d), ToJsonText(d));

    SaveGameData clone = pw::BaseController::CloneObject(d);
    EXPECT_EQ(ToJsonText(clone), ToJsonText(d));
    // Growing the clone's list must leave the two entries of the original alone.
    clone.unlockedDecors.push_back("sofa");
    EXPECT_EQ(d.unlockedDecors.size(), 2u) << "the clone is a separate copy";

    UserData user;
    int calls = 0;
    user.OnValueChanged = [&] { ++calls; };
    // This change on the original is the one call counted below; the clone's later SetKey must not
    // add a second.
    user.SetKey(2);
    UserData userClone = pw::BaseController::CloneObject(user);
    EXPECT_EQ(userClone.Key(), 2);
    userClone.SetKey(3);
    EXPECT_EQ(calls, 1) << "a clone does not save through the original's callback";
}

}  // namespace

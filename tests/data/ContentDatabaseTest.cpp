// The content database: kinds load in the order they were added, a later kind
// checks its references against an earlier one, every problem comes back with its
// file, and a reload leaves the catalogues still in use alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "data/SkeletonCatalogue.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Reads "colours.json": a list of colour names.
class Colours : public pw::ContentCatalogue {
public:
    // The database parameter stays unnamed because this kind refers to no other.
    void Load(const std::string& assetsDir, const pw::ContentDatabase&, pw::ContentReport& report) override {
        pw::ContentReader reader((fs::path(assetsDir) / "colours.json").string());
        if (auto root = reader.ReadFile()) {
            pw::ContentList list = reader.Root(*root).List("colours");
            for (std::size_t i = 0; i < list.size(); ++i) {
                // An entry that is not a usable name gives no value; the reader has recorded the
                // problem, and the loop goes on to the next entry.
                if (auto name = list.Name(i, "a colour")) names.push_back(*name);
            }
        }
        // This stands outside the if so that a file that could not be read or parsed is reported
        // as well.
        reader.AddTo(report);
    }
    std::vector<std::string> names;
};

// Reads "flags.json", whose flags name colours of the catalogue loaded before it.
class Flags : public pw::ContentCatalogue {
public:
    void Load(const std::string& assetsDir, const pw::ContentDatabase& database, pw::ContentReport& report) override {
        // Find gives an empty pointer when no colours have been loaded. The check below then
        // treats every name as unknown instead of dereferencing it.
        auto colours = database.Find<Colours>();
        pw::ContentReader reader((fs::path(assetsDir) / "flags.json").string());
        if (auto root = reader.ReadFile()) {
            pw::ContentList list = reader.Root(*root).List("flags");
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto name = list.Name(i, "a colour");
                // Name has already recorded this entry's problem. Going on to the colour check
                // would report it a second time.
                if (!name) continue;
                bool known = colours && std::count(colours->names.begin(), colours->names.end(), *name) > 0;
                // PathOf gives the entry's place, such as flags[1], so this error has the same
                // form as those the reader records itself.
                if (!known) reader.Error(list.PathOf(i), "no colour " + *name);
            }
        }
        reader.AddTo(report);
    }
};

class ContentDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading logs every problem, and these tests cause problems on purpose, so the echo is
        // off until TearDown turns it back on.
        engine::Log::SetEcho(false);
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process share the path, so TearDown has to remove the folder before the
        // next one starts.
        folder = fs::temp_directory_path() / ("plankwalk-database-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        engine::Log::SetEcho(true);
    }
    void Write(const std::string& file, const std::string& text) {
        // Creating the parent folder lets a test write nested files such as
        // skeletons/creatures/bad.json.
        fs::create_directories((folder / file).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Opening it also truncates an older file, which the reload test relies on.
        std::ofstream(folder / file) << text;
    }

    fs::path folder;
    pw::ContentDatabase database;
};

TEST_F(ContentDatabaseTest, ALaterKindChecksItsReferencesAgainstAnEarlierOne) {
    Write("colours.json", R"({"colours": ["red", "blue"]})");
    Write("flags.json", R"({"flags": ["red", "green", 4]})");
    database.Add<Colours>();
    database.Add<Flags>();
    // If this second Add moved Colours behind Flags, no colours would be loaded when the flags are
    // checked, and "red" would be reported too.
    database.Add<Colours>();  // keeps its first place
    engine::LogCapture log;
    pw::ContentReport report = database.Load(folder.string());
    const std::string flags = (folder / "flags.json").string();
    // "red" is known and gives no line, "green" is a valid name without a colour, and 4 is not a
    // name at all: two problems from three entries, in list order.
    EXPECT_EQ(report.Lines(), (std::vector<std::string>{flags + ": flags[1]: no colour green",
                                                        flags + ": flags[2]: expected a colour, got 4"}));
    EXPECT_EQ(log.Count(flags + ": flags[1]: no colour green"), 1) << "each problem is logged as it is found";
    EXPECT_EQ(database.report().size(), 2u);
    ASSERT_TRUE(database.Find<Colours>());
    EXPECT_EQ(database.Find<Colours>()->names, (std::vector<std::string>{"red", "blue"}));
}

TEST_F(ContentDatabaseTest, AReloadGivesFreshCatalogueWhileTheOldOnesLiveOnForTheirHolders) {
    Write("colours.json", R"({"colours": ["red"]})");
    database.Add<Colours>();
    EXPECT_FALSE(database.Find<Colours>()) << "nothing before the first load";
    EXPECT_TRUE(database.Load(folder.string()).ok());
    // The shared pointer keeps the first catalogue alive after the reload has replaced it in the
    // database.
    std::shared_ptr<const Colours> held = database.Find<Colours>();
    Write("colours.json", R"({"colours": ["red", "blue"]})");
    EXPECT_TRUE(database.Load(folder.string()).ok());
    EXPECT_EQ(held->names.size(), 1u) << "a scene keeps what it was built from";
    EXPECT_EQ(database.Find<Colours>()->names.size(), 2u);
    EXPECT_FALSE(database.Find<Flags>()) << "a kind never added is not there";
}

TEST_F(ContentDatabaseTest, ASkeletonFileTheEngineRefusesIsReportedWithItsFieldAndLeftOut) {
    Write("skeletons/good.json", R"({"bones": [{"name": "root"}]})");
    // No bone is called "leg", so the second bone's parent field is at fault, which gives the path
    // bones[1].parent.
    Write("skeletons/creatures/bad.json", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}]})");
    Write("skeletons/creatures/broken.json", R"({"bones": )");
    database.Add<pw::SkeletonCatalogue>();
    pw::ContentReport report = database.Load(folder.string());
    ASSERT_EQ(report.size(), 2u);
    // The errors are read by position, so bad.json must be loaded before broken.json.
    EXPECT_EQ(report.errors()[0].file, (folder / "skeletons/creatures/bad.json").string());
    EXPECT_EQ(report.errors()[0].path, "bones[1].parent");
    // Text that does not parse has no field to point to, so the path is empty and the problem
    // belongs to the whole file.
    EXPECT_EQ(report.errors()[1].path, "");
    EXPECT_NE(report.errors()[1].message.find("not valid JSON"), std::string::npos);
    auto skeletons = database.Find<pw::SkeletonCatalogue>();
    // Skeletons are looked up by file name without folder or extension. Find returns only those
    // that loaded, while Knows also accepts a file that was present but refused.
    EXPECT_TRUE(skeletons->Find("good"));
    EXPECT_FALSE(skeletons->Find("bad"));
    EXPECT_TRUE(skeletons->Knows("bad")) << "a level naming it is not blamed for the file's own problem";
    EXPECT_FALSE(skeletons->Knows("ghost"));
}

}  // namespace

// The skin records: one a file, in file-name order; a record with a problem is
// reported with its file and field and left out, and the others load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/ContentDatabase.h"
#include "data/SkinCatalogue.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives a test an empty skin folder under a temporary root. Write puts records there and Load
// reads them into a catalogue, returning the problems found.
class SkinCatalogueTest : public ::testing::Test {
protected:
    SkinCatalogueTest() {
        engine::Log::SetEcho(false);
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so it is wiped before use.
        root = fs::temp_directory_path() / ("plankwalk-skins-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / pw::SkinCatalogue::FOLDER);
    }
    ~SkinCatalogueTest() override {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(root, ignored);
        engine::Log::SetEcho(true);
    }
    // Returns the full path, because report lines begin with it.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = root / pw::SkinCatalogue::FOLDER / name;
        std::ofstream(file) << text;
        return file.string();
    }
    pw::ContentReport Load(pw::SkinCatalogue& catalogue) const {
        pw::ContentReport report;
        // Takes the root, not the skin folder; the catalogue looks in FOLDER below it.
        catalogue.Load(root.string(), pw::ContentDatabase::Instance(), report);
        return report;
    }

    fs::path root;
};

TEST_F(SkinCatalogueTest, BadRecordsAreReportedWithTheirFieldAndLeftOutAndTheOthersLoad) {
    // Written before a_cowboy.json, so the order checked below comes from the names and not from
    // creation.
    Write("b_default.json", R"({"skinName": "Classic", "skin": "default_skin", "avatar": "Avatars/default_skin"})");
    Write("a_cowboy.json", R"({"skinName": "Cowboy", "skin": "cowboy", "avatar": "Avatars/cowboy"})");
    // One problem a record, paired with the text expected after the file path. The twin sorts
    // after a_cowboy.json, so the earlier record keeps the id.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"skinName": "Twin", "skin": "cowboy", "avatar": "Avatars/twin"})",
         "skin: another record already has the id cowboy"},
        {R"({"skinName": "Nameless", "avatar": "Avatars/x"})", "skin: missing"},
        {R"({"skinName": "Spare", "skin": "spare", "avatar": "Avatars/spare", "price": 3})", "price: unknown field"},
        {R"({"skinName": "", "skin": "blank", "avatar": "Avatars/blank"})", "skinName: expected a display name, got \"\""},
    };
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // The names c_bad0 to c_bad3 sort in index order, so the expected lines match the report's
        // order. The second ends in "c_bad1.json: skin: missing".
        const std::string file = Write("c_bad" + std::to_string(i) + ".json", bad[i].first);
        expected.push_back(file + ": " + bad[i].second);
    }
    pw::SkinCatalogue catalogue;
    const pw::ContentReport report = Load(catalogue);
    EXPECT_EQ(report.Lines(), expected);
    ASSERT_EQ(catalogue.skins().size(), 2u);
    EXPECT_EQ(catalogue.skins()[0].skin, "cowboy") << "in file-name order";
    EXPECT_EQ(catalogue.skins()[1].skin, "default_skin");
    EXPECT_EQ(catalogue.Find("cowboy")->skinName, "Cowboy");
    // One unknown field is enough to leave out the whole record.
    EXPECT_EQ(catalogue.Find("spare"), nullptr);
}

TEST_F(SkinCatalogueTest, AFolderWithoutTheStartingSkinIsAProblem) {
    Write("cowboy.json", R"({"skinName": "Cowboy", "skin": "cowboy", "avatar": "Avatars/cowboy"})");
    pw::SkinCatalogue catalogue;
    const pw::ContentReport report = Load(catalogue);
    ASSERT_EQ(report.size(), 1u);
    // Looks only for the skin's id, so the message can be reworded freely.
    EXPECT_NE(report.Lines()[0].find(pw::SkinCatalogue::DEFAULT_SKIN), std::string::npos) << report.Lines()[0];
    EXPECT_EQ(catalogue.skins().size(), 1u) << "the records there still load";
}

}  // namespace

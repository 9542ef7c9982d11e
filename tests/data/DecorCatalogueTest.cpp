// The decor catalogue: one file per item in "Decors", read in file-name order; a
// file with a problem is reported with its field and left out, and a category
// left without items is reported too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/ContentDatabase.h"
#include "data/DecorCatalogue.h"
#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder with seven good items, one for each category, and then
// adds or removes a file before it calls Load. Since no category starts out empty, a single bad
// change gives a single report entry.
class DecorCatalogueTest : public ::testing::Test {
protected:
    DecorCatalogueTest() {
        engine::Log::SetEcho(false);
        fs::create_directories(Folder());
        // A good item for every category, so only the case's own file can be wrong.
        for (const char* category : {"Wall", "Floor", "Curtain", "Carpet", "Sofa", "Table", "Light"}) {
            // The file name is built from the id, and the a_ prefix sorts these files before the
            // b_ and z_ files that the tests add.
            const std::string id = std::string("a_") + category;
            Write(id, R"({"id": ")" + id + R"(", "category": ")" + category +
                          R"(", "icon": "Room/SofaRed", "displaySprite": "Room/SofaRed"})");
        }
    }
    ~DecorCatalogueTest() override { engine::Log::SetEcho(true); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a later Load. Writing the same name again replaces the old text.
        std::ofstream(Folder() / (name + ".json")) << text;
    }
    fs::path Folder() const { return fs::path(dir.path()) / pw::DecorCatalogue::FOLDER; }
    // The report starts empty on each call, so its size counts the problems of this load alone.
    pw::ContentReport Load(pw::DecorCatalogue& catalogue) {
        pw::ContentReport report;
        catalogue.Load(dir.path(), pw::ContentDatabase::Instance(), report);
        return report;
    }

    testing_fs::TempDir dir;
};

TEST_F(DecorCatalogueTest, AGoodItemIsReadWithItsPicturesAndCategoryInFileNameOrder) {
    // The two pictures differ here so that a swap of icon and displaySprite would show.
    Write("b_sofa", R"({"id": "b_sofa", "category": "Sofa", "icon": "Room/SofaTeal", "displaySprite": "Room/SofaRed"})");
    pw::DecorCatalogue catalogue;
    EXPECT_TRUE(Load(catalogue).ok());
    const auto sofas = catalogue.OfCategory(pw::DecorCategory::Sofa);
    ASSERT_EQ(sofas.size(), 2u);
    EXPECT_EQ(sofas[0].id, "a_Sofa");
    EXPECT_EQ(sofas[1].id, "b_sofa");
    EXPECT_EQ(sofas[1].icon, "Room/SofaTeal");
    EXPECT_EQ(sofas[1].displaySprite, "Room/SofaRed");
    EXPECT_FALSE(catalogue.Find("nothing"));
}

TEST_F(DecorCatalogueTest, AFileWithAProblemIsReportedWithItsFieldAndLeftOut) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text breaks one rule, so one field can be blamed: a member that is not known, such as
    // price, is refused just like a missing or already used id.
    const Case cases[] = {
        {R"({"id": "x", "category": "Roof", "icon": "Room/SofaRed", "displaySprite": "Room/SofaRed"})", "category"},
        {R"({"id": "x", "category": "Sofa", "icon": "Room/Nothing", "displaySprite": "Room/SofaRed"})", "icon"},
        {R"({"id": "x", "category": "Sofa", "icon": "Room/SofaRed", "displaySprite": "Shapes/Circle"})", "displaySprite"},
        {R"({"id": "a_Sofa", "category": "Sofa", "icon": "Room/SofaRed", "displaySprite": "Room/SofaRed"})", "id"},
        {R"({"id": "x", "category": "Sofa", "icon": "Room/SofaRed", "displaySprite": "Room/SofaRed", "price": 3})", "price"},
        {R"({"category": "Sofa", "icon": "Room/SofaRed", "displaySprite": "Room/SofaRed"})", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same file is overwritten for each case, so an earlier case cannot add a second
        // error. It sorts after a_Sofa.json, which makes it the later holder of the repeated id
        // and so the one reported.
        Write("z_case", c.text);
        pw::DecorCatalogue catalogue;
        const pw::ContentReport report = Load(catalogue);
        ASSERT_EQ(report.size(), 1u) << report.Lines().front();
        EXPECT_EQ(report.errors()[0].path, c.field);
        EXPECT_EQ(fs::path(report.errors()[0].file).filename(), "z_case.json");
        EXPECT_EQ(catalogue.items().size(), 7u) << "the bad file is left out, the others stay";
    }
}

TEST_F(DecorCatalogueTest, ACategoryWithoutItemsIsReported) {
    // Six good files remain, so the one entry comes from the empty category and not from a file.
    fs::remove(Folder() / "a_Light.json");
    pw::DecorCatalogue catalogue;
    const pw::ContentReport report = Load(catalogue);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report.errors()[0].message, "no decor item of the category Light");
}

}  // namespace

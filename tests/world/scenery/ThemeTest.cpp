// Themes: the files under assets/themes, what a bad field does, and a theme
// manager that applies every look of its theme, on the first frame and on a switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameStartup.h"
#include "data/ContentReader.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WaterRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "world/scenery/Cloud.h"
#include "world/scenery/CloudManager.h"
#include "world/scenery/IslandPattern.h"
#include "world/scenery/IslandTerrain.h"
#include "world/scenery/SceneryBuilder.h"
#include "world/scenery/SplineShapeRenderer.h"
#include "world/scenery/ThemeLibrary.h"
#include "world/scenery/ThemeManager.h"
#include "world/water/WaterArea.h"
#include "world/water/WaterTemplates.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Base of all theme tests. It runs the Templates stage of startup first, because themes name their
// water splash by template and the managed scene is built from templates too.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        pw::GameStartup::Run({.stages = pw::StartupStage::Templates});
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::Runtime rt;
};

TEST_F(ThemeTest, TheGamesThemesHaveEveryLook) {
    pw::ThemeLibrary library;
    ASSERT_TRUE(library.LoadFolder(pw::ThemeLibrary::DefaultFolder()));
    for (const char* name : {"day", "sunset", "night"}) {
        SCOPED_TRACE(name);
        const pw::ThemeProfile* theme = library.Find(name);
        // Ends the test on a missing theme before its fields are read.
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->name, name);
        EXPECT_NE(theme->background, nullptr);
        EXPECT_NE(theme->cityBackground, nullptr);
        // The games' own themes bring exactly three cloud sprites each; a cloud entry dropped
        // while reading would show up here.
        EXPECT_EQ(theme->clouds.size(), 3u);
        EXPECT_TRUE(engine::Templates::Exists(theme->waterSplash)) << theme->waterSplash;
        // An alpha of zero would make the colour invisible, so anything above it counts as a look
        // that was really given.
        EXPECT_GT(theme->islandTerrain.fill.a, 0.0f);
        EXPECT_GT(theme->islandPattern.detail.a, 0.0f);
        // The pointers are compared, not the pictures: loading the same path again must return the
        // very sprite the theme holds.
        EXPECT_EQ(engine::Sprite::Load(pw::ThemeLibrary::ResourcePath(name, "Background")), theme->background);
    }
    // Each theme looks its own way.
    EXPECT_NE(library.Find("day")->waterMaterial.surfaceColor, library.Find("night")->waterMaterial.surfaceColor);
    EXPECT_NE(library.Find("day")->skyColor, library.Find("sunset")->skyColor);
    EXPECT_NE(library.Find("sunset")->islandTerrain, library.Find("night")->islandTerrain);
}

TEST_F(ThemeTest, AnUnknownThemeFallsBackToDay) {
    pw::ThemeLibrary library;
    ASSERT_TRUE(library.LoadFolder(pw::ThemeLibrary::DefaultFolder()));
    // Capturing starts after loading, so messages from the folder itself cannot be counted.
    engine::LogCapture log;
    EXPECT_EQ(library.Get("winter").name, "day");
    EXPECT_EQ(log.CountContaining("no theme 'winter'"), 1);
    pw::ThemeLibrary empty;
    // With no themes loaded there is no day to fall back to, and the profile returned carries the
    // name that was asked for.
    EXPECT_EQ(empty.Get("winter").name, "winter");
    // A folder that does not exist is reported by the result, with no exception for the caller to
    // handle.
    EXPECT_FALSE(empty.LoadFolder("/nonexistent/themes"));
}

// Lines of the problems a reader recorded that contain `part`.
int Count(const pw::ContentReader& reader, const std::string& part) {
    int n = 0;
    // Each comparison adds 0 or 1, so a line counts once even if it contains the text twice.
    for (const pw::ContentError& e : reader.errors()) n += e.Line().find(part) != std::string::npos;
    return n;
}

TEST_F(ThemeTest, ABadFieldIsNamedAndKeepsItsDefault) {
    // Good and bad fields are mixed within the same objects on purpose, to show that one bad value
    // does not take its neighbours with it.
    const std::string text = R"({
        "name": "odd",
        "skyColor": "blue",
        "waterMaterial": { "surface": "#102030", "waveHeight": "high" },
        "clouds": [ { "color": "#FFFFFF", "shape": "square" }, 3 ],
        "islandTerrain": { "fill": "#112233", "edgeWidth": -1 },
        "cityBackground": "Themes/none/Missing"
    })";
    pw::ContentReader reader("odd.json");
    // Read returns the theme, if there is one, and leaves the problems in the reader, so both can
    // be checked separately.
    auto theme = pw::ThemeLibrary::Read(text, reader);
    ASSERT_TRUE(theme.has_value()) << "a theme is looks only: the rest of it still serves";
    // A freshly made profile supplies the defaults to compare with, so the test need not repeat
    // their values.
    const pw::ThemeProfile plain;
    EXPECT_EQ(theme->skyColor, plain.skyColor);
    EXPECT_EQ(theme->waterMaterial.surfaceColor, engine::Color::Hex(0x102030));
    EXPECT_EQ(theme->waterMaterial.waveHeight, plain.waterMaterial.waveHeight);
    // The first cloud has a wrong shape but a usable colour, so it is kept. The second entry is a
    // bare 3 with nothing to build a cloud from.
    EXPECT_EQ(theme->clouds.size(), 1u) << "the good cloud stays, the number is dropped";
    EXPECT_EQ(theme->islandTerrain.fill, engine::Color::Hex(0x112233));
    // The -1 from the file lies outside the range of 0 to 5 and must not reach the terrain; the
    // width ends as 0.
    EXPECT_EQ(theme->islandTerrain.edgeWidth, 0.0f);
    EXPECT_EQ(theme->cityBackground, nullptr);
    // The expected lines give the file, then the path to the field, with an index for list entries
    // such as clouds[1], then what was wanted and what was found.
    for (const char* line : {"odd.json: skyColor: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"blue\"",
                             "odd.json: waterMaterial.waveHeight: expected a number, got \"high\"",
                             "odd.json: clouds[0].shape: expected puffy, long or small, got \"square\"",
                             "odd.json: clouds[1]: expected a sprite path or an object of colours, got 3",
                             "odd.json: islandTerrain.edgeWidth: expected a number from 0 to 5, got -1",
                             "odd.json: cityBackground: names the missing sprite \"Themes/none/Missing\""}) {
        EXPECT_EQ(Count(reader, line), 1) << line;
    }
    // Together with the six lines found once each above, a total of six rules out further
    // messages.
    EXPECT_EQ(reader.errors().size(), 6u) << "one line per bad field";
}

TEST_F(ThemeTest, AFileThatIsNoThemeIsRefused) {
    // Four ways to fail as a whole: text that does not parse, a root that is a list, no name at
    // all, and a name with characters outside the allowed set. Unlike a bad colour, each of these
    // leaves no theme.
    const std::pair<const char*, const char*> cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {"[1, 2]", "bad.json: expected an object, got [1,2]"},
        {R"({ "skyColor": "#FFFFFF" })", "bad.json: name: missing"},
        {R"({ "name": "../sky" })", "bad.json: name: expected a name of letters, digits, '_' and '-'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // A new reader for each case keeps the problems of one text from being counted for the
        // next.
        pw::ContentReader reader("bad.json");
        EXPECT_FALSE(pw::ThemeLibrary::Read(text, reader).has_value());
        EXPECT_EQ(Count(reader, message), 1);
    }
}

TEST_F(ThemeTest, AThemeIsNamedAfterItsFileAndABrokenOneIsLeftOutButKnown) {
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("plankwalk-themes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the folder is loaded.
    std::ofstream(folder / "dawn.json") << R"({"name": "dusk", "skyColor": "#FFFFFF"})";
    std::ofstream(folder / "noon.json") << R"({"name": "noon", "skyColor": "#FFFFFF"})";
    std::ofstream(folder / "rain.json") << R"({"skyColor": "#FFFFFF"})";
    pw::ThemeLibrary library;
    pw::ContentReport report;
    // Two of the three files are refused, yet loading counts as a success because one good theme
    // came through.
    EXPECT_TRUE(library.LoadFolder(folder.string(), report));
    EXPECT_EQ(library.names(), std::vector<std::string>{"noon"});
    // Checks the number before the entries are read by index. They are expected in the order of
    // the file names, dawn before rain.
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report.errors()[0].Line(),
              (folder / "dawn.json").string() + ": name: expected \"dawn\" (the file's name), got \"dusk\"");
    EXPECT_EQ(report.errors()[1].Line(), (folder / "rain.json").string() + ": name: missing");
    // A level naming a broken theme is drawn in the default look, not refused.
    EXPECT_TRUE(library.Knows("rain"));
    EXPECT_FALSE(library.Knows("snow"));
    std::filesystem::remove_all(folder);
}

// A level scene with one of every receiver a theme paints.
class ThemeManagerTest : public ThemeTest {
protected:
    void SetUp() override {
        // The base version goes first, as it readies the templates before the water and the
        // scenery are built.
        ThemeTest::SetUp();
        ASSERT_TRUE(library.LoadFolder(pw::ThemeLibrary::DefaultFolder()));
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();

        water = engine::GameObject::Create("Water");
        pw::WaterTemplates::BuildWater(*water, 30.0f, 6.0f);
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Interface");
        engine::RectTransform* panel = engine::UIFactory::CreateFill("Background", &canvas->transform());
        image = panel->gameObject().AddComponent<engine::Image>();

        pw::SceneryLayout layout;
        manager = pw::SceneryBuilder::BuildScenery(layout, water);
        // BuildScenery receives only the layout and the water, so the image in the interface has
        // to be handed to the manager separately.
        manager->background = image;

        // One island shown, one hidden: both take the theme.
        islands.push_back(pw::SceneryBuilder::BuildIsland("Island A", {-3, 0}, {{0, 0}, {-2, 0}, {-2, -2}, {0, -2}}));
        islands.push_back(pw::SceneryBuilder::BuildIsland("Island B", {3, 0}, {{0, 0}, {2, 0}, {2, -2}, {0, -2}}));
        // Hidden before the first frame runs, so the manager meets this island only as an inactive
        // object.
        islands[1]->SetActive(false);
    }

    // Compares each receiver in the scene with the given theme. Call it after a tick, and note
    // that a failed ASSERT in here leaves only this helper, not the calling test.
    void ExpectLooksOf(const pw::ThemeProfile& theme) {
        SCOPED_TRACE(theme.name);
        EXPECT_TRUE(theme.waterMaterial.Matches(*water->GetComponent<engine::WaterRenderer>()));
        EXPECT_EQ(water->GetComponent<pw::WaterArea>()->waterSplashVfx, theme.waterSplash);
        EXPECT_EQ(image->sprite, theme.background);
        // The one background sprite goes to two places, the interface image above and this
        // renderer in the scene.
        EXPECT_EQ(manager->backgroundRenderer->sprite, theme.background);
        EXPECT_EQ(manager->cityBackground->sprite, theme.cityBackground);
        EXPECT_EQ(engine::Camera::main()->backgroundColor, theme.skyColor);
        std::vector<pw::Cloud*> clouds = manager->cloudManager->clouds();
        // Without a cloud the loop below would check nothing and pass.
        EXPECT_FALSE(clouds.empty());
        for (pw::Cloud* cloud : clouds) {
            auto sprite = cloud->spriteRenderer->sprite;
            // A cloud may wear whichever of the theme's sprites it was given, so only membership
            // in the list is checked. A cloud still dressed for the previous theme fails.
            EXPECT_NE(std::find(theme.clouds.begin(), theme.clouds.end(), sprite), theme.clouds.end());
        }
        // Two of each, although one island is inactive: the manager has to find hidden islands as
        // well.
        ASSERT_EQ(manager->terrains().size(), 2u);
        ASSERT_EQ(manager->patterns().size(), 2u);
        for (engine::GameObject* island : islands) {
            EXPECT_EQ(island->GetComponent<pw::SplineShapeRenderer>()->style, theme.islandTerrain) << island->name();
            // The pattern is reached as the island's first child, so this depends on the order in
            // which BuildIsland attaches its children.
            auto* pattern = island->transform().GetChild(0)->gameObject().GetComponent<pw::SplineShapeRenderer>();
            EXPECT_EQ(pattern->style, theme.islandPattern) << island->name();
        }
    }

    pw::ThemeLibrary library;
    engine::GameObject* water = nullptr;
    engine::Image* image = nullptr;
    pw::ThemeManager* manager = nullptr;
    std::vector<engine::GameObject*> islands;
};

TEST_F(ThemeManagerTest, TheFirstFrameAppliesEveryLookOfTheTheme) {
    // Setting the profile only stores it; the looks appear with the first frame, as the empty sky
    // in between shows.
    manager->profile = *library.Find("sunset");
    EXPECT_TRUE(manager->cloudManager->clouds().empty()) << "nothing before the first frame";
    rt.Tick(FRAME);
    ExpectLooksOf(*library.Find("sunset"));
}

TEST_F(ThemeManagerTest, SwitchingThemesRepaintsEverything) {
    manager->profile = *library.Find("day");
    rt.Tick(FRAME);
    // The number of clouds under the first theme is the measure for all later switches: a switch
    // may change their sprites but neither add nor remove clouds.
    const std::size_t clouds = manager->cloudManager->clouds().size();
    // The round ends on day, so going back to the first theme is tested along with moving on to
    // new ones.
    for (const char* name : {"night", "sunset", "day"}) {
        // After the first frame a theme is switched through this call. The tick that follows lets
        // the change settle before the looks are compared.
        manager->ApplyTheme(*library.Find(name));
        rt.Tick(FRAME);
        ExpectLooksOf(*library.Find(name));
        EXPECT_EQ(manager->cloudManager->clouds().size(), clouds) << "the same sky, repainted";
    }
}

TEST_F(ThemeManagerTest, ReceiversThatAreMissingAreSkipped) {
    // Reset empties the manager's references while the objects stay in the scene, so the test can
    // still look at them and see that they were left alone.
    manager->water.Reset();
    manager->waterArea.Reset();
    manager->background.Reset();
    manager->cloudManager.Reset();
    // The splash name is noted before the first frame, when no theme has been applied yet.
    const std::string splash = water->GetComponent<pw::WaterArea>()->waterSplashVfx;
    manager->profile = *library.Find("night");
    rt.Tick(FRAME);
    EXPECT_EQ(water->GetComponent<pw::WaterArea>()->waterSplashVfx, splash);
    // This image was never given a sprite, so it stays empty when the manager cannot reach it.
    EXPECT_EQ(image->sprite, nullptr);
    // The receivers that remain are still painted: a missing one is passed over and does not end
    // the work for the others.
    EXPECT_EQ(manager->cityBackground->sprite, library.Find("night")->cityBackground);
    EXPECT_EQ(islands[0]->GetComponent<pw::SplineShapeRenderer>()->style, library.Find("night")->islandTerrain);
}

}  // namespace

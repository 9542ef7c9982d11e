// Contact sheets of the stickman: every skin, and every animation at five moments
// of its length, rendered headless to PNG so the poses can be looked at. Written to
// $PLANKWALK_SHOTS when set, else to plankwalk-stickman/ in the temp folder;
// $PLANKWALK_SHOTS_SKIN dresses the animation sheets in that skin.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/backend/Host.h"
#include "engine/camera/Camera.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "world/character/StickmanSkins.h"

using namespace character_test;
using engine::Vector2;

namespace {

// Places stickmen on a grid of cells under an orthographic camera, poses them, saves the picture
// through a headless host and, in two tests, reads pixels back from the PNG. Sheet() comes before
// the screenshot because it makes both the host and the camera. At() turns a cell into a world
// position and CellPixel() turns the same cell into a pixel, so the two must agree. The tests that
// pose figures run a frame first, then stop time, pose, save, and set the time scale back to 1.
std::string ShotPath(const std::string& name) {
    const char* env = std::getenv("PLANKWALK_SHOTS");
    std::filesystem::path dir = env ? env : (std::filesystem::temp_directory_path() / "plankwalk-stickman");
    // The folder need not exist beforehand. An existing one is left as it is, and a failure
    // throws, which fails the test.
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Reads one pixel of a saved picture, with x and y counted from the top left; both must lie inside
// the image. A file that cannot be loaded gives all zeroes.
SDL_Color PixelAt(const std::string& file, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return c;
    // Converting to RGBA32 puts the bytes in the order r, g, b, a whatever format the PNG was
    // loaded in, which the indexing below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    c = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

// Cell size in metres; at the usual 100 pixels per metre a cell is 150 x 160 pixels.
constexpr float CELL_W = 1.5f;
constexpr float CELL_H = 1.6f;
// Pixels per metre; $PLANKWALK_SHOTS_PPM enlarges the sheets for a closer look.
int PxPerM() {
    const char* env = std::getenv("PLANKWALK_SHOTS_PPM");
    // atoi gives 0 for text that is no number, so such a value ends up at 100, as do zero and
    // negative ones.
    int v = env ? std::atoi(env) : 0;
    return v > 0 ? v : 100;
}

class StickmanLookTest : public CharacterTest {
protected:
    // A sheet of `cols` x `rows` cells; cell (0, 0) is the top left.
    void Sheet(int cols, int rows) {
        _cols = cols;
        _rows = rows;
        host = std::make_unique<engine::HeadlessHost>(rt, static_cast<int>(cols * CELL_W * static_cast<float>(PxPerM())),
                                                      static_cast<int>(rows * CELL_H * static_cast<float>(PxPerM())));
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Cell (0, 0) starts at the world origin and rows run downwards into negative y, so the
        // middle of a 5 x 1 sheet is (3.75, -0.8).
        cam->transform().SetPosition({cols * CELL_W * 0.5f, -rows * CELL_H * 0.5f, -10.0f});
        // Half the height of the sheet, so the view covers the rows exactly and one metre takes
        // PxPerM() pixels. CellPixel() relies on that scale.
        cam->AddComponent<engine::Camera>()->orthographicSize = rows * CELL_H * 0.5f;
    }
    // A stickman standing in cell (col, row).
    pw::Character* At(int col, int row) {
        // The feet stand 0.2 m above the lower edge of the cell: in row 0 that is y = -1.6 + 0.2 =
        // -1.4. CellPixel() uses the same 0.2, so change both together.
        return pw::Stickman::Create({(col + 0.5f) * CELL_W, -(row + 1) * CELL_H + 0.2f, 0.0f});
    }
    // Pixel of a point given relative to a figure's feet. Pixel y grows downwards, hence the signs
    // opposite to At(). At 100 pixels per metre, cell (0, 0) at 0.7 m height gives x = 75 and y =
    // (1.6 - 0.2 - 0.7) * 100, about 70.
    Vector2 CellPixel(int col, int row, float dx, float heightAboveFeet) const {
        const float ppm = static_cast<float>(PxPerM());
        return {((col + 0.5f) * CELL_W + dx) * ppm, ((row + 1) * CELL_H - 0.2f - heightAboveFeet) * ppm};
    }
    // Freezes a figure at one moment of an animation. The assertion inside returns from Pose()
    // alone, so after a failure the calling test carries on.
    static void Pose(pw::Character& c, const std::string& animation, float time, int track = 0, bool loop = true) {
        engine::SkeletonAnimation& s = *c.animationHandle->skeletonAnimation;
        engine::TrackEntry* e = s.state().SetAnimation(track, animation, loop);
        ASSERT_NE(e, nullptr) << animation;
        // Without a mix the previous animation does not blend into the pose.
        e->mixDuration = 0.0f;
        s.Advance(0.0f);
        // Advancing by zero applies the entry without moving its clock, so the figure shows
        // exactly this time.
        e->trackTime = time;
        s.Advance(0.0f);
    }

    // Kept in the fixture so that it outlives Sheet() and is still there when the test saves its
    // picture.
    std::unique_ptr<engine::HeadlessHost> host;
    int _cols = 1, _rows = 1;
};

TEST_F(StickmanLookTest, EverySkinIsDrawnAndLooksDifferent) {
    const std::vector<std::string> skins(pw::Stickman::SKINS.begin(), pw::Stickman::SKINS.end());
    constexpr int COLS = 5;
    // Rounds up so that a last, partly filled row gets its space: 6 skins need (6 + 4) / 5 = 2
    // rows.
    Sheet(COLS, static_cast<int>((skins.size() + COLS - 1) / COLS));
    std::vector<pw::Character*> figures;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        figures.push_back(At(static_cast<int>(i % COLS), static_cast<int>(i / COLS)));
    }
    Frame();
    // Time stands still from here so that the poses hold until the picture is saved.
    engine::Time::SetTimeScale(0.0f);
    for (std::size_t i = 0; i < skins.size(); ++i) {
        engine::SkeletonAnimation& s = *figures[i]->animationHandle->skeletonAnimation;
        ASSERT_TRUE(s.skeleton().SetSkin(skins[i])) << skins[i];
        s.skeleton().SetSlotsToSetupPose();
        Pose(*figures[i], "idle", 0.0f);
        // Figures 1, 4, 7 and so on hold an item: 1 the flag, 4 the key, later ones the trophy.
        // This comes last so that neither the slot reset nor the idle pose replaces it.
        if (i % 3 == 1) s.skeleton().SetAttachment("f_tool", i == 1 ? "flag" : i == 4 ? "key" : "trophy");
    }
    std::string file = ShotPath("skins");
    ASSERT_TRUE(host->SaveScreenshot(file));
    engine::Time::SetTimeScale(1.0f);
    // The torso's middle: a dark line by default, a teal shirt for "squid".
    Vector2 a = CellPixel(0, 0, 0.0f, 0.7f);
    // Cell (1, 0) shows skins[1], so these two samples depend on the order of the first two
    // entries of SKINS.
    Vector2 b = CellPixel(1, 0, 0.0f, 0.7f);
    SDL_Color plain = PixelAt(file, static_cast<int>(a.x), static_cast<int>(a.y));
    SDL_Color teal = PixelAt(file, static_cast<int>(b.x), static_cast<int>(b.y));
    EXPECT_LT(plain.r + plain.g + plain.b, 200);
    // Teal is told by green standing clear of red, not by an exact colour.
    EXPECT_GT(teal.g, teal.r + 40);
}

TEST_F(StickmanLookTest, TheLevelPropertyDissolvesTheFigure) {
    Sheet(5, 1);
    std::vector<pw::Character*> figures;
    for (int i = 0; i < 5; ++i) figures.push_back(At(i, 0));
    Frame();
    for (int i = 0; i < 5; ++i) {
        auto* renderer = figures[static_cast<std::size_t>(i)]->animationHandle->skeletonAnimation->gameObject()
                             .GetComponent<engine::Renderer>();
        // Levels 0, 0.25, 0.5, 0.75 and 1 from left to right. Only the two ends are checked by
        // pixel; the steps between are there to be looked at.
        renderer->SetProperty(pw::CharacterAnimationHandle::Level(), 0.25f * static_cast<float>(i));
    }
    std::string file = ShotPath("dissolve");
    ASSERT_TRUE(host->SaveScreenshot(file));
    // The head's middle: white while visible, the sky once dissolved.
    Vector2 shown = CellPixel(0, 0, 0.0f, 1.05f);
    Vector2 gone = CellPixel(4, 0, 0.0f, 1.05f);
    SDL_Color head = PixelAt(file, static_cast<int>(shown.x), static_cast<int>(shown.y));
    SDL_Color sky = PixelAt(file, static_cast<int>(gone.x), static_cast<int>(gone.y));
    EXPECT_GT(head.r, 240);
    EXPECT_LT(sky.r, 200);
}

TEST_F(StickmanLookTest, TheTemplateBuildsTheSameStickman) {
    // The template has to be registered before its path can be instantiated. No picture is taken,
    // so this test needs no Sheet().
    pw::Stickman::RegisterTemplate();
    engine::GameObject* go = engine::Templates::Instantiate(pw::Stickman::TEMPLATE_PATH, {2.0f, 1.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    Frame();
    auto* c = go->GetComponent<pw::Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(go->tag(), "Player");
    EXPECT_EQ(c->speed, pw::Stickman::SPEED);
    EXPECT_EQ(Track(*c, 0), "idle");
    EXPECT_TRUE(c->rigidBody->isKinematic());
}

// One contact sheet: file is the PNG's name without extension and also the name of the test case,
// so it must be unique and fit a googletest name. Each animation takes a row; "a+b" plays b on
// track 1 over a.
struct SheetSpec {
    const char* file;
    std::vector<std::string> animations;
};

class StickmanAnimationSheetTest : public StickmanLookTest, public ::testing::WithParamInterface<SheetSpec> {};

TEST_P(StickmanAnimationSheetTest, FiveMomentsOfEachAnimation) {
    const SheetSpec& spec = GetParam();
    constexpr int MOMENTS = 5;
    Sheet(MOMENTS, static_cast<int>(spec.animations.size()));
    std::vector<std::vector<pw::Character*>> rows;
    for (std::size_t r = 0; r < spec.animations.size(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < MOMENTS; ++c) rows.back().push_back(At(c, static_cast<int>(r)));
    }
    Frame();
    if (const char* skin = std::getenv("PLANKWALK_SHOTS_SKIN")) {
        for (auto& row : rows) {
            for (pw::Character* figure : row) pw::StickmanSkins::Wear(*figure->animationHandle->skeletonAnimation, skin);
        }
    }
    engine::Time::SetTimeScale(0.0f);
    for (std::size_t r = 0; r < spec.animations.size(); ++r) {
        std::string name = spec.animations[r];
        std::string overlay;
        // "walk+danger" splits into name "walk" and overlay "danger"; without a plus the overlay
        // stays empty and track 1 is not touched.
        if (auto plus = name.find('+'); plus != std::string::npos) {
            overlay = name.substr(plus + 1);
            name = name.substr(0, plus);
        }
        const engine::Animation* anim = rows[r][0]->animationHandle->skeletonAnimation->data().FindAnimation(name);
        ASSERT_NE(anim, nullptr) << name;
        for (int c = 0; c < MOMENTS; ++c) {
            // Moments at 0, 0.2, 0.4, 0.6 and 0.8 of the length. The end itself is left out, since
            // Pose() loops and it would wrap round to the first moment.
            float t = anim->duration * static_cast<float>(c) / MOMENTS;
            Pose(*rows[r][static_cast<std::size_t>(c)], name, t);
            // The overlay gets the same time t, measured by the length of the base animation and
            // not by its own.
            if (!overlay.empty()) Pose(*rows[r][static_cast<std::size_t>(c)], overlay, t, 1);
        }
    }
    ASSERT_TRUE(host->SaveScreenshot(ShotPath(spec.file)));
    engine::Time::SetTimeScale(1.0f);
}

// The longest list has eight rows, which makes a sheet of 750 x 1280 pixels at 100 pixels per
// metre.
INSTANTIATE_TEST_SUITE_P(
    Sheets, StickmanAnimationSheetTest,
    ::testing::Values(SheetSpec{"walking", {"walk", "walk_up", "walk_down", "walk+danger", "walk_march", "walk_bouncy"}},
                      SheetSpec{"standing", {"idle", "idle_look", "idle_stretch", "idle_tap", "idle_ready",
                                             "invalid_road"}},
                      SheetSpec{"events", {"fall", "break_1", "break_2", "win", "win_pump", "win_dance", "pass_1",
                                           "pass_2"}}),
    [](const ::testing::TestParamInfo<SheetSpec>& info) { return std::string(info.param.file); });

}  // namespace

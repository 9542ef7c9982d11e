// The headless host: frames on a fixed clock, scripted touches, offscreen PNGs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/backend/Host.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/camera/Camera.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

namespace {

// The file goes to the system's temp directory under a fixed name, so "sprite" becomes
// pw_sprite.png and a later run overwrites it. Two tests that use the same name would share one
// file.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("pw_") + name + ".png")).string();
}

// The colour of one pixel of a PNG file.
SDL_Color PixelAt(const std::string& file, int x, int y) {
    SDL_Surface* s = IMG_Load(file.c_str());
    SDL_Color c{0, 0, 0, 0};
    // A file that cannot be loaded reads as transparent black. The caller's colour checks then
    // fail instead of the test crashing.
    if (!s) return c;
    // Whatever format the PNG was stored in, RGBA32 puts the bytes in the order r, g, b, a on
    // every platform, with four bytes to a pixel. The offset below relies on both.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // Rows lie pitch bytes apart, which can be more than width * 4. Nothing checks x and y, so
    // they must lie inside the picture.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    c = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

TEST(HeadlessHostTest, ScreenshotShowsASpriteOverTheBackground) {
    Runtime rt;
    HeadlessHost host(rt, 270, 480);
    EXPECT_EQ(Screen::width(), 270);
    EXPECT_EQ(Screen::height(), 480);
    GameObject* go = GameObject::Create("Block");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("Shapes/Rect");
    sr->color = Color::Hex(0xFF0000);
    // The scene has no camera, so the fallback view is used and the block, left at its default
    // position, covers the middle of the screen: pixel (135, 240) of 270 by 480.
    go->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    host.Frame();
    std::string file = TempPng("sprite");
    ASSERT_TRUE(host.SaveScreenshot(file));
    SDL_Color centre = PixelAt(file, 135, 240);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    SDL_Color corner = PixelAt(file, 5, 5);  // the fallback view's sky
    // Bounds are enough here: the block is pure red, with blue 0 and red 255, so a bluish pixel
    // with less red can only be background.
    EXPECT_GT(corner.b, 200);
    EXPECT_LT(corner.r, 200);
}

// No pixel is checked. The test passes if the eight shapes go through a frame and the picture can
// be saved, and the PNG stays in the temp directory to be looked at.
TEST(HeadlessHostTest, DemoArt) {
    Runtime rt;
    HeadlessHost host(rt, 540, 960);
    const char* names[] = {"Shapes/Button", "Shapes/Panel", "Shapes/Check", "Shapes/Rect", "Shapes/Star",
                           "Shapes/Capsule", "Shapes/RoundedRect", "Shapes/Circle"};
    int i = 0;
    for (const char* n : names) {
        GameObject* go = GameObject::Create(n);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Load(n);
        // Three columns, two units apart, filled row by row. Both i % 3 and i / 3 are integer
        // operations: i = 4 gives column 1 and row 1, so the position is (0, 1.5).
        go->transform().SetLocalPosition({-2.0f + static_cast<float>(i % 3) * 2.0f, 3.5f - static_cast<float>(i / 3) * 2.0f, 0});
        go->transform().SetLocalScale({1.5f, 1.5f, 1});
        ++i;
    }
    host.Frame();
    ASSERT_TRUE(host.SaveScreenshot(TempPng("art")));
}

}  // namespace


namespace {

// Our rasteriser and SDL's software renderer draw the same frame alike, text included.
TEST(OffscreenTest, TheRasterizerMatchesSdlsSoftwareRenderer) {
    Runtime rt;
    HeadlessHost host(rt, 270, 480);
    const char* art[] = {"Shapes/Button", "Shapes/Star", "Shapes/Panel", "Shapes/Capsule"};
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(art[i]);
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::Load(art[i]);
        // Each shape sits one unit right of the last, 0.7 lower and turned 25 further; i = 2 lands
        // at (0.5, -0.4) turned by 50. The turned shapes give the two renderers slanted edges to
        // agree on.
        go->transform().SetLocalPosition({-1.5f + static_cast<float>(i), 1.0f - static_cast<float>(i) * 0.7f, 0});
        go->transform().SetLocalRotation(static_cast<float>(i) * 25.0f);
        go->transform().SetLocalScale({1.4f, 1.4f, 1});
    }
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform* label = UIFactory::CreateElement("Label", &canvas->transform(), {0.5f, 0.2f}, {}, {900, 200});
    // The label mixes Latin and Chinese and has a translucent shadow, so glyph drawing and
    // blending are compared as well as shapes.
    UIFactory::AddText(label->gameObject(), "Text 气球", 90, Color::Hex(0x203060))->shadowColor = Color(0, 0, 0, 0.4f);
    host.Frame();
    // Both renderers draw the same RenderSystem with no host frame in between, so any difference
    // comes from the drawing and not from the scene.
    OffscreenRenderer ours(270, 480), sdl(270, 480, OffscreenRenderer::Mode::SdlSoftware);
    ours.Render(RenderSystem::Get());
    sdl.Render(RenderSystem::Get());
    SDL_Surface* a = ours.surface();
    SDL_Surface* b = sdl.surface();
    double diff = 0;
    int far = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 270; ++x) {
            // The pitch is in bytes and the pointer steps over 32-bit pixels, hence the division
            // by 4: a pitch of 1080 is 270 pixels a row.
            Uint32 pa = static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x];
            Uint32 pb = static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x];
            int d = 0;
            // The pixel's difference is that of its worst colour channel; the top byte is left
            // out. 0x102030 against 0x142030 gives 4. The casts to int come before the subtraction
            // because unsigned values would wrap below zero.
            for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(static_cast<int>((pa >> s) & 0xFF) - static_cast<int>((pb >> s) & 0xFF)));
            diff += d;
            far += d > 48 ? 1 : 0;
        }
    }
    EXPECT_LT(diff / (270.0 * 480.0), 1.0);  // the same picture, give or take edge pixels
    // Fewer than 648 of the 129600 pixels may be off by more than 48. The average alone would miss
    // a small spoiled patch: 1000 pixels off by 100 only raise it by about 0.77.
    EXPECT_LT(far, 270 * 480 / 200);
}

}  // namespace

namespace {

// A PNG under <assets>/sprites/ is a sprite by its resource path.
TEST(SpriteFileTest, APngIsLoadedOnceAndDrawnWithItsPixels) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "pw_sprite_assets";
    std::filesystem::create_directories(root / "sprites/Test");
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        // The three channels differ clearly, so a mix-up of red, green and blue on the way to the
        // screen would show in the checks below.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 200, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, (root / "sprites/Test/Green.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    Runtime rt;
    HostConfig cfg;
    HeadlessHost host(rt, 270, 480);
    Sprite::SetRoot(root.string());
    // Sprites are cached by path, so the cache is emptied after the root changes. Otherwise a name
    // loaded under the old root could still be served.
    Sprite::ClearCache();
    auto sprite = Sprite::Load("Test/Green");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isShape());
    // Shared pointers compare by address, so this asks for the very same object and not just an
    // equal picture.
    EXPECT_EQ(sprite, Sprite::Load("Test/Green"));
    EXPECT_FLOAT_EQ(sprite->size().x, 0.4f);  // 100 pixels per unit
    GameObject* go = GameObject::Create("bitmap");
    go->AddComponent<SpriteRenderer>()->sprite = sprite;
    // The sprite is 0.4 by 0.2 units, and five times that is 2 by 1. The pixel read at the centre
    // then lies well inside it, away from blended edges.
    go->transform().SetLocalScale({5.0f, 5.0f, 1.0f});
    host.Frame();
    std::string file = TempPng("bitmap");
    ASSERT_TRUE(host.SaveScreenshot(file));
    SDL_Color c = PixelAt(file, 135, 240);
    // A difference of 2 leaves room for rounding while the bitmap is scaled and saved.
    EXPECT_NEAR(c.r, 20, 2);
    EXPECT_NEAR(c.g, 200, 2);
    EXPECT_NEAR(c.b, 40, 2);
    // Root and cache are shared by the whole process, so later tests need the usual root back and
    // no sprite left from the folder removed below.
    Sprite::SetRoot("assets");
    Sprite::ClearCache();
    std::filesystem::remove_all(root);
}

// Counts the presses and clicks that reach its object and keeps the world position of the latest
// press. It sits beside the collider on the same GameObject, where touches that hit the collider
// are delivered.
class TouchRecorder : public Component {
public:
    int downs = 0, clicks = 0;
    Vector3 at;
    void OnPointerDown(const PointerEventData& e) override {
        ++downs;
        at = e.worldPosition;
    }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// World points go through the main camera both ways, and touches reach colliders.
TEST(HeadlessHostTest, WorldTouchesThroughTheMainCameraReachColliders) {
    Runtime rt;
    HeadlessHost host(rt, 540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 4.0f;
    // The camera stands away from the origin, so a conversion that ignored its position would miss
    // the piece.
    cam->transform().SetPosition({10.0f, 3.0f, 0.0f});
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({11.0f, 2.5f, 0.0f});
    // Around (11, 2.5) the box spans x 10.75 to 11.25 and y 2.25 to 2.75. The touch at (11.1,
    // 2.45) is inside; the last one, at x = 12.5, is outside and must leave downs at 1.
    piece->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* rec = piece->AddComponent<TouchRecorder>();
    host.Frame();
    // The call only scripts the touch, and the next Frame delivers it. Press, move and release
    // therefore get a frame each, and results are read after that frame.
    host.TouchDownWorld({11.1f, 2.45f});
    host.Frame();
    EXPECT_EQ(rec->downs, 1);
    // The point has gone from world to screen and back, so it is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(rec->at.x, 11.1f, 1e-3f);
    EXPECT_NEAR(rec->at.y, 2.45f, 1e-3f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    host.TouchMoveWorld({11.15f, 2.45f});
    host.Frame();
    // The release is 0.05 units from the press and still on the piece, which counts as a click.
    host.TouchUpWorld({11.15f, 2.45f});
    host.Frame();
    EXPECT_EQ(rec->clicks, 1);
    host.TouchDownWorld({12.5f, 2.5f});  // beside it
    host.Frame();
    EXPECT_EQ(rec->downs, 1);
}

TEST(HeadlessHostTest, SecondsAndFramesKeepTheFixedClock) {
    Runtime rt;
    HeadlessHost host(rt);
    host.Frames(30);
    EXPECT_EQ(rt.time().frameCount, 30u);
    // At 60 frames a second this adds 60 frames to the 30 already run: 90 frames, or 1.5 seconds
    // of game time.
    host.Seconds(1.0);
    EXPECT_EQ(rt.time().frameCount, 90u);
    EXPECT_NEAR(rt.time().time, 1.5, 1e-6);  // frame times are floats
    HostConfig cfg;
    cfg.maxSeconds = 0.5;
    EXPECT_EQ(RunHeadless(rt, cfg), 0);  // game time already past 0.5: no frame runs
    EXPECT_EQ(rt.time().frameCount, 90u);
    // maxSeconds limits the runtime's total game time and not the length of this run. With 1.5
    // seconds already gone, 2.0 allows another half second.
    cfg.maxSeconds = 2.0;
    EXPECT_EQ(RunHeadless(rt, cfg), 0);
    EXPECT_NEAR(rt.time().time, 2.0, 1e-6);
}

TEST(HeadlessHostTest, AQuitRequestEndsTheRunAndAnUnwritableScreenshotFails) {
    Runtime rt;
    GameObject* go = GameObject::Create("quitter");
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 5) Application::Quit();
        }
    };
    go->AddComponent<Quitter>();
    HostConfig cfg;
    cfg.screenshotPath = "/nonexistent-folder/shot.png";
    // The result 1 comes from the screenshot, whose folder does not exist. The quit itself is no
    // failure: the signal test below ends early too and gets 0.
    EXPECT_EQ(RunHeadless(rt, cfg), 1);
    // The frame that asks to quit is finished and counted, and none follows it.
    EXPECT_EQ(rt.time().frameCount, 5u);
}

TEST(HeadlessHostTest, ATerminationSignalEndsTheRunAndTheQuitIsReportedOnTheMainThread) {
    for (int signal : {SIGTERM, SIGINT}) {
        // Each signal gets a fresh runtime, so frame counts start from zero again.
        Runtime rt;
        struct Raiser : Component {
            int signal = 0;
            void Update() override {
                // std::raise runs the handler on this thread before it returns. Without a handler
                // installed by RunHeadless, the default action would end the whole test process
                // here.
                if (Time::frameCount() == 5) std::raise(signal);
            }
        };
        GameObject::Create("raiser")->AddComponent<Raiser>()->signal = signal;
        int quits = 0;
        // The listener refers to the local quits, so it has to be removed before this pass of the
        // loop ends.
        auto listener = Application::quitting().Add([&] { ++quits; });
        LogCapture log;
        EXPECT_EQ(RunHeadless(rt, HostConfig{}), 0);
        Application::quitting().Remove(listener);
        // The handler only noted the signal; frame 6 saw it and was the last one.
        EXPECT_EQ(rt.time().frameCount, 6u) << signal;
        EXPECT_EQ(quits, 1) << signal;
        EXPECT_EQ(log.Count(Str("Quit signal ", signal, " received")), 1);
    }
}

TEST(HeadlessHostTest, UnusedLoadedContentIsReleasedAndRegisteredContentStays) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "pw_unload_assets";
    fs::create_directories(root / "sprites/Test");
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(s, (root / "sprites/Test/Dot.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::string skeletonFile = (root / "Tiny.json").string();
    {
        // The stream is closed at the end of this block, which puts the text on disk before the
        // skeleton is loaded from it.
        std::ofstream out(skeletonFile);
        out << R"({"skeleton":{},"bones":[{"name":"root"}],"slots":[],"skins":{},"animations":{}})";
    }
    Runtime rt;
    HeadlessHost host(rt, 64, 64);
    Sprite::SetRoot(root.string());
    Sprite::ClearCache();
    SkeletonJson::ClearCache();
    // Held by the cache alone, like the game's art.
    const Sprite* registered = nullptr;
    {
        auto art = Sprite::FromShape("Test/Registered", ShapeArt{});
        // The bare pointer only remembers the address for a later comparison. Ownership moves into
        // the cache on the next line.
        registered = art.get();
        Sprite::Register("Test/Registered", std::move(art));
    }

    auto held = Sprite::Load("Test/Dot");
    auto skeleton = SkeletonJson::Load(skeletonFile);
    ASSERT_NE(held, nullptr);
    ASSERT_FALSE(skeleton->empty());
    // Weak pointers watch the objects without owning them. A shared pointer kept here would make
    // the content count as used.
    std::weak_ptr<const SkeletonData> firstSkeleton = skeleton;
    // Load's temporary owner is gone at the end of this statement, so only the cache and held keep
    // the sprite alive.
    std::weak_ptr<Sprite> dropped = Sprite::Load("Test/Dot");
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Sprite::Load("Test/Dot"), held) << "a sprite still drawn stays cached";
    EXPECT_EQ(SkeletonJson::Load(skeletonFile), skeleton);

    // From here the cache is the sole owner of both, which is what makes them unused for the next
    // unload.
    held.reset();
    skeleton.reset();
    // At least the sprite and the skeleton must go; other unused content may raise the count.
    EXPECT_GE(Resources::UnloadUnusedAssets(), 2u);
    auto again = Sprite::Load("Test/Dot");
    ASSERT_NE(again, nullptr);
    // Checked after the reload on purpose: had the cache kept the old sprite, Load would have
    // returned it and it would still be alive.
    EXPECT_TRUE(dropped.expired()) << "the unused picture was freed";
    EXPECT_EQ(Sprite::Load("Test/Registered").get(), registered) << "registered art is never dropped";
    EXPECT_TRUE(firstSkeleton.expired());
    EXPECT_FALSE(SkeletonJson::Load(skeletonFile)->empty()) << "read again from its file";

    Sprite::SetRoot("assets");
    Sprite::ClearCache();
    SkeletonJson::ClearCache();
    fs::remove_all(root);
}

}  // namespace

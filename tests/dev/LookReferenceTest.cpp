// What a player sees must not change when the way shapes are drawn changes: the
// Demo scene, the Sandbox showcase and Level1's board are drawn by the game (seed
// 1, two seconds in, 1080 x 1920) and compared with pictures taken before, kept
// small in tests/dev/look/ (each 4 x 4 block of pixels averaged into one).
//
// Tolerance, on those reduced pictures: the mean difference over all channels at
// most 1 of 255, and at most 0.02% of pixels (26 of 129,600) off by more than 24
// of 255 in any channel. Averaging 4 x 4 pixels evens out anti-aliasing drawn
// another way (a soft edge a pixel wider), not a shape, a colour or a missing
// piece: one pin left out changes dozens of reduced pixels by far more.
//
// PLANKWALK_LOOK_WRITE=<folder> writes the reduced pictures of this build there
// (to look at, or to take new references once a change of look is meant).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int REDUCTION = 4;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3
};

// The PNG reduced by REDUCTION in each direction (box average); empty when unreadable.
Picture Reduced(const std::string& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w / REDUCTION;
    p.height = s->h / REDUCTION;
    p.rgb.assign(static_cast<std::size_t>(p.width * p.height * 3), 0);
    const auto* pixels = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < REDUCTION; ++dy) {
                    const std::uint8_t* row = pixels + (y * REDUCTION + dy) * s->pitch;
                    for (int dx = 0; dx < REDUCTION; ++dx) sum += row[(x * REDUCTION + dx) * 4 + c];
                }
                p.rgb[static_cast<std::size_t>((y * p.width + x) * 3 + c)] =
                    static_cast<std::uint8_t>((sum + REDUCTION * REDUCTION / 2) / (REDUCTION * REDUCTION));
            }
        }
    }
    SDL_FreeSurface(s);
    return p;
}

// Reads a reference as it was written (already reduced).
Picture Plain(const std::string& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) p.rgb.insert(p.rgb.end(), row + x * 4, row + x * 4 + 3);
    }
    SDL_FreeSurface(s);
    return p;
}

bool Write(const Picture& p, const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, &p.rgb[static_cast<std::size_t>(y * p.width * 3)],
                    static_cast<std::size_t>(p.width * 3));
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

struct Difference {
    double mean = 0.0;         // over every channel of every pixel, 0..255
    double farShare = 0.0;     // pixels with a channel off by more than 24
};

Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    std::size_t far = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            sum += delta;
            worst = std::max(worst, delta);
        }
        far += worst > 24 ? 1 : 0;
    }
    d.mean = sum / static_cast<double>(a.rgb.size());
    d.farShare = static_cast<double>(far) / static_cast<double>(a.rgb.size() / 3);
    return d;
}

struct Shot {
    const char* name;
    const char* args;
};

class LookReferenceTest : public ::testing::TestWithParam<Shot> {};

TEST_P(LookReferenceTest, TheSceneLooksAsItDidWithinTheTolerance) {
    const Shot shot = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("plankwalk-look-" + std::to_string(::getpid()) + shot.name);
    fs::create_directories(dir / "data");
    const std::string png = (dir / "shot.png").string();
    const testing_run::Finished run = testing_run::Run(
        std::string("'") + PLANKWALK_EXE + "' --headless --seed 1 --seconds 2 --data-dir '" + (dir / "data").string() +
            "' " + shot.args + " --screenshot '" + png + "'",
        dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture now = Reduced(png);
    const Picture reference = Plain(std::string(LOOK_DIR) + "/" + shot.name + ".png");
    if (const char* out = std::getenv("PLANKWALK_LOOK_WRITE"); out && *out) {
        fs::create_directories(out);
        EXPECT_TRUE(Write(now, std::string(out) + "/" + shot.name + ".png"));
    }
    fs::remove_all(dir);
    ASSERT_GT(now.width, 0) << "the screenshot could not be read";
    ASSERT_GT(reference.width, 0) << "no reference picture for " << shot.name;
    ASSERT_EQ(now.width, reference.width);
    ASSERT_EQ(now.height, reference.height);
    const Difference d = Compare(now, reference);
    EXPECT_LE(d.mean, 1.0) << shot.name;
    EXPECT_LE(d.farShare, 0.0002) << shot.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LookReferenceTest,
                         ::testing::Values(Shot{"demo", "--scene Demo"}, Shot{"showcase", "--scene SandboxShowcase"},
                                           Shot{"level1", "--level Level1"}),
                         case_names::ByField<&Shot::name>{});

}  // namespace

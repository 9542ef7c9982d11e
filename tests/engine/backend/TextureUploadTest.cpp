// Textures painted after they are made reach SDL's renderer: one kept for uploads
// only, handed over in patches, shows the same texels as one kept in memory,
// frame after frame, clears included.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/SdlRenderBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// More texels than a clear hands out in one patch.
constexpr int W = 300, H = 240;

// A texture drawn whole, one texel to a pixel, by SDL's software renderer.
struct Screen {
    // The software renderer draws straight into this surface, so results can be read from its
    // memory. The members must keep this order, as each is built from the one before.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderBackend> backend = std::make_unique<SdlRenderBackend>(renderer, nullptr);
    // Torn down in reverse: the backend while its renderer still exists, then the renderer, and
    // last the surface it draws into.
    ~Screen() {
        backend.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const Texture& texture) {
        const Color32 white(255, 255, 255, 255);
        const auto w = static_cast<float>(W), h = static_cast<float>(H);
        // Texture coordinates run from 0 to 1 across the full W by H, which puts one texel on each
        // pixel. White vertices leave the texel colours unchanged.
        const std::vector<Vertex> quad = {
            {0, 0, white, 0, 0}, {w, 0, white, 1, 0}, {w, h, white, 1, 1}, {0, h, white, 0, 1}};
        // The background is black, so cleared texels show as black, and the probes expect exactly
        // that.
        backend->BeginFrame(W, H, Color::black());
        backend->DrawGeometry(&texture, quad, std::vector<int>{0, 1, 2, 0, 2, 3});
        backend->EndFrame();
        // SDL may hold drawing commands back until the frame is presented. Reading the surface
        // before this could give an older picture.
        SDL_RenderPresent(renderer);
    }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    // The whole surface row by row, without any padding at the row ends, so two pictures can be
    // compared with ==.
    std::vector<std::uint32_t> Picture() const {
        std::vector<std::uint32_t> p;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) p.push_back(At(x, y));
        return p;
    }
};

// Opaque `argb` over the area.
Texture::Painter Fill(RectInt area, std::uint32_t argb) {
    // Both values are captured by copy because the painter is run after Fill has returned.
    return [area, argb](std::uint8_t* rgba, int stride) {
        for (int y = 0; y < area.height; ++y) {
            // The stride counts texels, hence the factor of 4 for bytes. The pointer already
            // stands at the area's first texel, so rows and columns start at 0 and not at area.x
            // and area.y.
            std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) * 4u;
            for (int x = 0; x < area.width; ++x) {
                // Bytes are written in the order r, g, b, a: 0xFFD02020 becomes D0, 20, 20. The
                // top byte of argb is not used, as alpha is fixed at 255 below.
                row[x * 4 + 0] = static_cast<std::uint8_t>(argb >> 16);
                row[x * 4 + 1] = static_cast<std::uint8_t>(argb >> 8);
                row[x * 4 + 2] = static_cast<std::uint8_t>(argb);
                row[x * 4 + 3] = 255;
            }
        }
    };
}

// A pixel of the screen and the colour expected there after a step.
struct Probe {
    int x, y;
    std::uint32_t argb;
};

// One frame's worth of changes. Steps build on each other: the one that changes nothing still
// expects the red and blue of the steps before it.
struct Step {
    const char* name;
    std::function<void(Texture&)> paint;
    std::vector<Probe> probes;
};

constexpr std::uint32_t BLACK = 0xFF000000u, RED = 0xFFD02020u, GREEN = 0xFF20B040u, BLUE = 0xFF3050E0u,
                        YELLOW = 0xFFF0D020u;

TEST(TextureUploadTest, ATextureKeptForUploadsShowsTheSameTexelsAsOneKeptInMemory) {
    const std::vector<Step> steps = {
        {"overlapping paints, the later on top",
         [](Texture& t) {
             // Red covers x 10 to 59 and y 10 to 49, green starts at (40, 30). The probe at (45,
             // 35) lies in both and must be green, which holds only if the patches keep their
             // order.
             t.Paint({10, 10, 50, 40}, Fill({10, 10, 50, 40}, RED));
             t.Paint({40, 30, 60, 60}, Fill({40, 30, 60, 60}, GREEN));
         },
         {{15, 15, RED}, {45, 35, GREEN}, {150, 150, BLACK}}},
        {"a later frame paints elsewhere",
         [](Texture& t) { t.Paint({200, 100, 80, 120}, Fill({200, 100, 80, 120}, BLUE)); },
         {{15, 15, RED}, {250, 150, BLUE}}},
        {"nothing changes", [](Texture&) {}, {{15, 15, RED}, {250, 150, BLUE}}},
        {"cleared whole and painted again",
         [](Texture& t) {
             // The clear and the paint fall in the same frame. Handed over the wrong way round,
             // the clear would wipe out the yellow.
             t.Clear({0, 0, W, H});
             t.Paint({5, 150, 30, 30}, Fill({5, 150, 30, 30}, YELLOW));
         },
         {{15, 15, BLACK}, {250, 150, BLACK}, {10, 160, YELLOW}}},
        {"a hole cleared in a paint",
         [](Texture& t) { t.Clear({10, 155, 10, 10}); },
         {{12, 157, BLACK}, {25, 170, YELLOW}}},
    };
    auto kept = Texture::CreateBlank(W, H, Texture::Storage::Pixels);
    auto uploaded = Texture::CreateBlank(W, H, Texture::Storage::Uploads);
    // Each texture has its own renderer, because one kept for uploads gives its patches to a
    // single uploader.
    Screen fromMemory, fromPatches;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.paint(*kept);
        step.paint(*uploaded);
        fromMemory.Draw(*kept);
        fromPatches.Draw(*uploaded);
        // Fixed colours are checked as well as the two pictures against each other, since both
        // could be wrong in the same way.
        for (const Probe& p : step.probes) EXPECT_EQ(fromPatches.At(p.x, p.y), p.argb) << p.x << "," << p.y;
        EXPECT_EQ(fromPatches.Picture(), fromMemory.Picture());
    }
}

TEST(TextureUploadTest, PatchesOfATextureKeptForUploadsAreSmallAndHandedOutOnlyOnce) {
    // Captured from the start, so the test can show that the normal use further down logs nothing.
    LogCapture log;
    auto t = Texture::CreateBlank(W, H, Texture::Storage::Uploads);
    t->Paint({3, 4, 20, 10}, Fill({3, 4, 20, 10}, RED));
    std::vector<RectInt> first, again;
    // NEVER stands for an uploader that has taken nothing so far, so it receives all the changes.
    t->TakeChanges(Texture::NEVER, [&](RectInt area, const std::uint8_t*, int) { first.push_back(area); });
    // A fresh texture is cleared first, in bands, then painted.
    ASSERT_GE(first.size(), 3u);
    long cleared = 0;
    // The last patch is the paint, so the loop stops before it and adds up only the bands of the
    // clear.
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        EXPECT_LT(first[i].width * first[i].height, W * H);
        cleared += static_cast<long>(first[i].width) * first[i].height;
    }
    // The bands must add up to the full 300 * 240 = 72000 texels, though each is smaller than the
    // texture.
    EXPECT_EQ(cleared, static_cast<long>(W) * H);
    EXPECT_EQ(first.back(), (RectInt{3, 4, 20, 10}));
    // Asking from the current revision is what an up-to-date uploader does: it gets nothing, and
    // no message is logged.
    t->TakeChanges(t->revision(), [&](RectInt area, const std::uint8_t*, int) { again.push_back(area); });
    EXPECT_TRUE(again.empty());
    EXPECT_TRUE(log.entries().empty());
    // A second uploader cannot have them, nor can a reader of pixels.
    t->TakeChanges(Texture::NEVER, [&](RectInt area, const std::uint8_t*, int) { again.push_back(area); });
    // Asking from the beginning again brings nothing either, because the patches were not kept
    // once handed out. This time the request is logged.
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(log.CountContaining("only the texture's one uploader"), 1);
    EXPECT_TRUE(t->pixels().empty());
}

}  // namespace

// pw_colourvision: a picture as a player with deuteranopia or protanopia sees it,
// through the same model the stress palette is checked with.
//   pw_colourvision deuteranopia|protanopia IN.png OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "common/art/ColourVision.h"

// Exit status is 2 for bad arguments, 1 when the picture cannot be read, converted or written, and
// 0 on success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pw_colourvision deuteranopia|protanopia IN.png OUT.png\n");
        return 2;
    }
    const std::string kind = argv[1];
    // Unknown words must be turned away here, because the choice below takes whatever is not
    // deuteranopia as protanopia.
    if (kind != "deuteranopia" && kind != "protanopia") {
        std::fprintf(stderr, "pw_colourvision: unknown vision %s\n", argv[1]);
        return 2;
    }
    const pw::ColourVision vision = kind == "deuteranopia" ? pw::ColourVision::Deuteranopia : pw::ColourVision::Protanopia;
    SDL_Surface* loaded = IMG_Load(argv[2]);
    if (!loaded) {
        std::fprintf(stderr, "pw_colourvision: cannot read %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    // After conversion each pixel is four bytes in memory order R, G, B, A, which the indexing
    // below relies on whatever format the input had.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) return 1;
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond w * 4.
        auto* row = static_cast<Uint8*>(image->pixels) + y * image->pitch;
        for (int x = 0; x < image->w; ++x) {
            Uint8* p = row + x * 4;
            const engine::Color seen =
                pw::ColourVisionModel::Simulate(engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f), vision);
            // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
            // Alpha in p[3] stays as loaded.
            p[0] = static_cast<Uint8>(seen.r * 255.0f + 0.5f);
            p[1] = static_cast<Uint8>(seen.g * 255.0f + 0.5f);
            p[2] = static_cast<Uint8>(seen.b * 255.0f + 0.5f);
        }
    }
    SDL_UnlockSurface(image);
    const int written = IMG_SavePNG(image, argv[3]);
    SDL_FreeSurface(image);
    if (written != 0) {
        std::fprintf(stderr, "pw_colourvision: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}

#pragma once
// Counts and times the SDL renderer calls the game's backend makes while it hands a
// frame over (geometry, texture copies, texture uploads), so a benchmark can tell
// the game's own work apart from SDL's within the same steps.
//
// The program that links SdlCallMeter.cpp defines those SDL functions itself: the
// backend's calls reach these definitions, which time them and call SDL's own
// (found with dlsym(RTLD_NEXT)). SDL's calls inside itself, such as those of
// SDL_RenderPresent, do not pass through here. Main thread only.
#include <cstdint>

namespace bench {

struct SdlCalls {
    std::uint64_t draws = 0;    // SDL_RenderGeometry(Raw) and SDL_RenderCopy(Ex)(F)
    std::uint64_t uploads = 0;  // SDL_UpdateTexture
    std::uint64_t indices = 0;  // indices (or vertices, when unindexed) handed to SDL_RenderGeometry(Raw)
    double seconds = 0.0;       // wall time inside all of them
};

// The totals since the program started.
const SdlCalls& SdlCallTotals();

}  // namespace bench

#include "engine/backend/BackendServices.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/backend/SdlTextEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

int gUsers = 0;
bool gImageStarted = false;

std::shared_ptr<SdlTextEngine>& TheText() {
    static std::shared_ptr<SdlTextEngine> text;
    return text;
}

std::shared_ptr<Texture> LoadWithSdlImage(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Warning(Str("Image '", file, "': ", IMG_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4u);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4u,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4u);
    }
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return Texture::Create(w, h, std::move(pixels));
}

}  // namespace

BackendServices::BackendServices(const std::string& assetsDir) {
    // Without a folder of its own the services keep the content roots already in
    // use: the start-up may have set an absolute one, and resetting it to the
    // relative default would lose the content of a run started elsewhere. Roots
    // nobody set still fall back to $PLANKWALK_ASSETS, else "assets".
    if (!assetsDir.empty()) {
        Sprite::SetRoot(assetsDir);
        AudioClip::SetRoot(assetsDir);
    }
    if (gUsers++ > 0) return;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) {
        gImageStarted = true;
        Texture::SetLoader(&LoadWithSdlImage);
    } else {
        Log::Error(Str("Images: SDL_image could not start: ", IMG_GetError()));
    }
    TheText() = SdlTextEngine::Create();
    if (TheText()) TextEngine::Install(TheText());
}

BackendServices::~BackendServices() {
    if (--gUsers > 0) return;
    TextEngine::Install(nullptr);
    TheText().reset();
    Texture::SetLoader(nullptr);
    if (gImageStarted) IMG_Quit();
    gImageStarted = false;
}

std::shared_ptr<SdlTextEngine> BackendServices::text() { return TheText(); }

}  // namespace engine

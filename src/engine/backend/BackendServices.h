#pragma once
// The pieces of SDL every host needs, display or not: the SDL_ttf text engine, the
// SDL_image loader for PNG sprites, and the assets folder. Counted: the first
// instance installs them, the last one removes them.
#include <memory>
#include <string>

namespace engine {

class SdlTextEngine;

class BackendServices {
public:
    // `assetsDir` sets the sprites' and sounds' content root; empty keeps the roots
    // already set (which default to $PLANKWALK_ASSETS, else "assets").
    explicit BackendServices(const std::string& assetsDir = "");
    ~BackendServices();
    BackendServices(const BackendServices&) = delete;
    BackendServices& operator=(const BackendServices&) = delete;

    // The shared text engine; nullptr when the fonts could not be opened.
    static std::shared_ptr<SdlTextEngine> text();
};

}  // namespace engine

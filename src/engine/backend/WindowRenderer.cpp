/*
 * Creates the window's renderer, falling back to software when no accelerated one can be made.
 */
#include "engine/backend/WindowRenderer.h"

#include <SDL.h>

namespace engine {

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync) {
    // SDL reads this hint while creating the renderer, so it must be set first.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return renderer;
}

}  // namespace engine

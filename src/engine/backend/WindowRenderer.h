#pragma once
// The SDL renderer of the game's window, made in one place so that the window
// benchmark draws with the same one: accelerated (with vsync when asked), else
// SDL's software renderer; blending on.
//
// SDL's OpenGL renderer is asked to use the fixed-function pipeline, not its
// shaders. It compiles those when it is made, and under Mesa (llvmpipe) they held
// about 18 MB of heap for the whole run, a third of the busiest level's peak in
// a window. We draw only RGBA textures and vertex colours, which the fixed
// pipeline draws the same: the game's windows were compared pixel for pixel.
// Other renderers (GLES2, Direct3D, Metal) ignore the hint.
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// nullptr when no renderer can be made (SDL_GetError tells why).
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync);

}  // namespace engine

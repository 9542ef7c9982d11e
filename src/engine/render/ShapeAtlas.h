#pragma once
// Pages of baked shape art shared by every ShapeArt, so that a board of planks and
// pins is a few hundred textured quads from one texture instead of hundreds of
// thousands of tiny triangles.
//
// A page is a blank Texture packed by its skyline: each block goes where its top
// edge ends lowest, which packs art of every height closely. Its top-left corner holds a
// few white texels, so untextured triangles (texture coordinates 0, 0) may share
// an item, and so a batch, with the baked quads. When every page is full, the
// page used longest ago is emptied and packed again; its generation grows, which
// tells the regions baked into it before that they are gone. A page drawn from in
// the current frame is never emptied, since the frame's quads still point into it.
//
// Baking costs a tessellation on the frame that asks for it, so each frame may
// bake only so much: art over the allowance is drawn as triangles for that frame
// and baked on a later one. Main thread only (the thread that builds frames).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ShapeAtlas {
public:
    // A page's size in texels. Its width is not a power of two on purpose: with
    // rows 4 KiB apart, the rows of a small region all fall into the same cache
    // set, and drawing from it keeps evicting itself.
    static constexpr int PAGE_WIDTH = 1040;
    static constexpr int PAGE_HEIGHT = 1024;
    static constexpr int MAX_PAGES = 4;
    // Art larger than this on screen (pixels on either side) stays triangles: it
    // is made of few of them for its area, and would crowd the pages out.
    static constexpr int MAX_BAKE_SIDE = 384;
    static constexpr int BAKES_PER_FRAME = 96;
    static constexpr int BAKED_PIXELS_PER_FRAME = 1 << 18;
    // The white corner every page keeps.
    static constexpr int WHITE_SIDE = 4;

    struct Region {
        int page = -1;
        std::uint32_t generation = 0;
        int x = 0, y = 0, width = 0, height = 0;  // texels
    };

    // The process's atlas.
    static ShapeAtlas& Shared();

    // A new frame: the pages used from now on count as used in it, and the bake
    // allowance is renewed.
    void BeginFrame();
    // Whether a bake of this size fits what is left of this frame's allowance.
    bool CanBake(int width, int height) const;
    // Reserves a block and counts it against the frame's allowance; nullopt when
    // it is too large or no page can take it this frame.
    std::optional<Region> Allocate(int width, int height);
    // Whether `region` still holds what was baked into it; marks its page as used
    // in this frame.
    bool Use(const Region& region);
    Texture& page(int index) const { return *_pages[static_cast<std::size_t>(index)].texture; }

    std::uint64_t frame() const { return _frame; }
    int pages() const { return static_cast<int>(_pages.size()); }
    std::uint64_t bakes() const { return _bakes; }        // since the last Reset
    std::uint64_t recycles() const { return _recycles; }  // pages emptied to make room, since then
    // Drops every page (tests, and a renderer that wants a clean start).
    void Reset();
    // How pages made from now on keep their texels (Texture::Storage). A window
    // whose one backend uploads them sets Uploads, so that the GPU holds the
    // only copy; anything that reads pixels needs Pixels (the default). A change
    // drops every page.
    void SetPageStorage(Texture::Storage storage);
    Texture::Storage pageStorage() const { return _storage; }

private:
    // The skyline: from x on, for width texels, everything above row y is taken.
    struct Span {
        int x = 0, y = 0, width = 0;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::uint32_t generation = 0;
        std::vector<Span> skyline;
        std::uint64_t lastFrame = 0;
    };
    // Makes `page` empty but for its white corner; `used`: it held art before.
    void Prepare(Page& page, bool used);
    static std::optional<Region> Pack(Page& page, int index, int width, int height);

    std::vector<Page> _pages;
    Texture::Storage _storage = Texture::Storage::Pixels;
    std::uint64_t _frame = 1;
    // Generations are numbered across pages and resets, so a region never
    // mistakes a later page for its own.
    std::uint32_t _nextGeneration = 1;
    int _bakesThisFrame = 0;
    long _pixelsThisFrame = 0;
    std::uint64_t _bakes = 0;
    std::uint64_t _recycles = 0;
};

}  // namespace engine

#include "engine/render/ShapeAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Shelf heights are rounded up to this, so that art of nearly the same height
// shares shelves.
constexpr int SHELF_STEP = 4;
// Empty texels left between neighbours, so that filtering never reads across.
constexpr int GAP = 1;

}  // namespace

ShapeAtlas& ShapeAtlas::Shared() {
    static ShapeAtlas atlas;
    return atlas;
}

void ShapeAtlas::BeginFrame() {
    ++_frame;
    _bakesThisFrame = 0;
    _pixelsThisFrame = 0;
}

bool ShapeAtlas::CanBake(int width, int height) const {
    if (width <= 0 || height <= 0 || width > MAX_BAKE_SIDE || height > MAX_BAKE_SIDE) return false;
    return _bakesThisFrame < BAKES_PER_FRAME &&
           _pixelsThisFrame + static_cast<long>(width) * height <= BAKED_PIXELS_PER_FRAME;
}

void ShapeAtlas::Prepare(Page& page) {
    page.generation = _nextGeneration++;
    page.shelves.clear();
    page.top = WHITE_SIDE + GAP;
    // The white corner sits in a shelf of its own height.
    page.shelves.push_back({0, WHITE_SIDE, WHITE_SIDE + GAP});
    page.texture->Paint({0, 0, PAGE_WIDTH, PAGE_HEIGHT}, [](std::uint8_t* rgba, int width) {
        std::memset(rgba, 0, static_cast<std::size_t>(width) * PAGE_HEIGHT * 4u);
        for (int y = 0; y < WHITE_SIDE; ++y) {
            std::memset(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u, 255,
                        static_cast<std::size_t>(WHITE_SIDE) * 4u);
        }
    });
}

std::optional<ShapeAtlas::Region> ShapeAtlas::Pack(Page& page, int index, int width, int height) {
    const int w = width + GAP;
    const int h = (height + GAP + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    // The lowest shelf that takes it without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height < h || s.height > h + h / 3 + SHELF_STEP || s.x + w > PAGE_WIDTH) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (page.top + h > PAGE_HEIGHT || w > PAGE_WIDTH) return std::nullopt;
        page.shelves.push_back({page.top, h, 0});
        page.top += h;
        best = &page.shelves.back();
    }
    Region r{index, page.generation, best->x, best->y, width, height};
    best->x += w;
    return r;
}

std::optional<ShapeAtlas::Region> ShapeAtlas::Allocate(int width, int height) {
    if (!CanBake(width, height)) return std::nullopt;
    std::optional<Region> region;
    for (std::size_t i = 0; i < _pages.size() && !region; ++i) region = Pack(_pages[i], static_cast<int>(i), width, height);
    if (!region && _pages.size() < MAX_PAGES) {
        Page page;
        page.texture = Texture::CreateBlank(PAGE_WIDTH, PAGE_HEIGHT);
        Prepare(page);
        _pages.push_back(std::move(page));
        region = Pack(_pages.back(), static_cast<int>(_pages.size() - 1), width, height);
    }
    if (!region) {
        // Empty the page used longest ago, unless this frame still draws from it.
        Page* oldest = nullptr;
        for (Page& p : _pages) {
            if (p.lastFrame != _frame && (!oldest || p.lastFrame < oldest->lastFrame)) oldest = &p;
        }
        if (!oldest) return std::nullopt;
        ++_recycles;
        Prepare(*oldest);
        region = Pack(*oldest, static_cast<int>(oldest - _pages.data()), width, height);
    }
    if (!region) return std::nullopt;
    ++_bakesThisFrame;
    ++_bakes;
    _pixelsThisFrame += static_cast<long>(width) * height;
    _pages[static_cast<std::size_t>(region->page)].lastFrame = _frame;
    return region;
}

bool ShapeAtlas::Use(const Region& region) {
    if (region.page < 0 || region.page >= static_cast<int>(_pages.size())) return false;
    Page& page = _pages[static_cast<std::size_t>(region.page)];
    if (page.generation != region.generation) return false;
    page.lastFrame = _frame;
    return true;
}

void ShapeAtlas::Reset() {
    _pages.clear();
    _bakes = 0;
    _recycles = 0;
    _bakesThisFrame = 0;
    _pixelsThisFrame = 0;
}

}  // namespace engine

/*
 * Hands out blocks of texture pages for baked art and later tells the holder whether a block is
 * still its own. Allocate checks the frame's allowance, then tries the existing pages, a new page
 * and last a recycled one, with Pack choosing the spot each time. The holder keeps the Region and
 * asks Use before drawing from it again; false means the block must be allocated and baked anew.
 * BeginFrame renews the allowance and moves the frame number on, without which pages already used
 * could not be recycled.
 */
#include "engine/render/ShapeAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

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

// The allowance counts texels without the gap. One block of the largest size, 384 x 384 = 147456,
// fits a fresh frame's 262144; a second would reach 294912 and is refused.
bool ShapeAtlas::CanBake(int width, int height) const {
    if (width <= 0 || height <= 0 || width > MAX_BAKE_SIDE || height > MAX_BAKE_SIDE) return false;
    return _bakesThisFrame < BAKES_PER_FRAME &&
           _pixelsThisFrame + static_cast<long>(width) * height <= BAKED_PIXELS_PER_FRAME;
}

void ShapeAtlas::Prepare(Page& page, bool used) {
    // The new number makes Use reject the regions handed out from this page earlier.
    page.generation = _nextGeneration++;
    // The white corner is taken from the start.
    page.skyline = {{0, WHITE_SIDE + GAP, WHITE_SIDE + GAP}, {WHITE_SIDE + GAP, 0, PAGE_WIDTH - WHITE_SIDE - GAP}};
    // A new page is blank already.
    if (used) page.texture->Clear({0, 0, PAGE_WIDTH, PAGE_HEIGHT});
    page.texture->Paint({0, 0, WHITE_SIDE, WHITE_SIDE}, [](std::uint8_t* rgba, int stride) {
        for (int y = 0; y < WHITE_SIDE; ++y) {
            std::memset(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) * 4u, 255,
                        static_cast<std::size_t>(WHITE_SIDE) * 4u);
        }
    });
}

std::optional<ShapeAtlas::Region> ShapeAtlas::Pack(Page& page, int index, int width, int height) {
    const int w = width + GAP, h = height + GAP;
    std::vector<Span>& sky = page.skyline;
    // The place whose block would end lowest; among those, the leftmost.
    std::size_t best = sky.size();
    int bestY = 0, bestTop = PAGE_HEIGHT + 1;
    for (std::size_t i = 0; i < sky.size(); ++i) {
        if (sky[i].x + w > PAGE_WIDTH) break;
        int y = 0;
        // The spans run without holes from 0 to PAGE_WIDTH and the block ends inside that, so this
        // walk stops before the list does. The block must start at the largest y beneath it.
        for (std::size_t j = i, covered = 0; covered < static_cast<std::size_t>(w); ++j) {
            y = std::max(y, sky[j].y);
            covered = static_cast<std::size_t>(sky[j].x + sky[j].width - sky[i].x);
        }
        // On a fresh page a 20 x 10 block takes 21 x 11 with its gap: at x 0 it would start under
        // the white corner and end at 16, at x 5 it ends at 11, so x 5 wins.
        if (y + h <= PAGE_HEIGHT && y + h < bestTop) {
            best = i;
            bestY = y;
            bestTop = y + h;
        }
    }
    if (best == sky.size()) return std::nullopt;
    const int x = sky[best].x;
    // The block's top becomes the skyline over its width; what it covers goes.
    std::vector<Span> next(sky.begin(), sky.begin() + static_cast<std::ptrdiff_t>(best));
    next.push_back({x, bestTop, w});
    for (std::size_t j = best; j < sky.size(); ++j) {
        const int end = sky[j].x + sky[j].width;
        if (end <= x + w) continue;
        // A span reaching past the block keeps only its right part; in the same example 5..1040
        // shrinks to 26..1040.
        const int from = std::max(sky[j].x, x + w);
        next.push_back({from, sky[j].y, end - from});
    }
    sky.clear();
    for (const Span& span : next) {
        if (!sky.empty() && sky.back().y == span.y) {
            sky.back().width += span.width;
        } else {
            sky.push_back(span);
        }
    }
    return Region{index, page.generation, x, bestY, width, height};
}

std::optional<ShapeAtlas::Region> ShapeAtlas::Allocate(int width, int height) {
    if (!CanBake(width, height)) return std::nullopt;
    std::optional<Region> region;
    for (std::size_t i = 0; i < _pages.size() && !region; ++i) region = Pack(_pages[i], static_cast<int>(i), width, height);
    if (!region && _pages.size() < MAX_PAGES) {
        Page page;
        page.texture = Texture::CreateBlank(PAGE_WIDTH, PAGE_HEIGHT, _storage);
        Prepare(page, false);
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
        Prepare(*oldest, true);
        region = Pack(*oldest, static_cast<int>(oldest - _pages.data()), width, height);
    }
    if (!region) return std::nullopt;
    ++_bakesThisFrame;
    ++_bakes;
    _pixelsThisFrame += static_cast<long>(width) * height;
    // Marked at once, so that a later Allocate in this frame cannot empty the page.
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

void ShapeAtlas::SetPageStorage(Texture::Storage storage) {
    if (storage == _storage) return;
    _storage = storage;
    // Regions in the pages dropped fail Use, and their art is baked again.
    _pages.clear();
}

// The frame and generation counters run on: if generations restarted, an old region could match a
// new page at the same index.
void ShapeAtlas::Reset() {
    _pages.clear();
    _bakes = 0;
    _recycles = 0;
    _bakesThisFrame = 0;
    _pixelsThisFrame = 0;
}

}  // namespace engine

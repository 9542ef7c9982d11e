/*
 * Records a frame's geometry and text as commands and draws them at EndFrame in two passes shared
 * among threads. The draw calls store the clip in force at that moment, so SetClip affects only
 * what is recorded after it. Bin turns each share of the triangles into lists per tile, and
 * DrawTile then clears one tile and replays its lists. No locks are needed: a binning job writes
 * only its own lists, and a drawing job writes only its own tile's pixels. Text surfaces are
 * cached across frames, and commands merely point at them.
 */
#include "engine/backend/SurfaceRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/backend/SdlTextEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleRaster.h"
#include "engine/render/WorkerPool.h"

namespace engine {
namespace {

// Counted since the text was last drawn, but checked only every 60th frame: a block last used in
// frame 100 is freed in frame 300, and one last used in frame 120 in frame 360.
constexpr std::uint64_t EVICT_AFTER_FRAMES = 180;
// The top bit tells a command number from a triangle number in a bin: 0x80000002 switches to
// command 2, while 0x00000005 is triangle 5.
constexpr std::uint32_t COMMAND_MARK = 0x80000000u;
// Real command numbers stay below COMMAND_MARK, so this can stand for "none yet" in Bin's record
// of marks and for "no triangle" when text is binned.
constexpr std::uint32_t NO_COMMAND = 0xFFFFFFFFu;
// The least share of a frame's triangles sorted into tiles by one job: fewer are
// quicker sorted by the thread already at it than handed to another.
constexpr std::size_t TRIANGLES_PER_BINNING_CHUNK = 8192;

// Twice the signed area of the triangle a, b, p, and zero when the three lie on one line. Corners
// (0,0), (4,0), (0,4) give 16.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The pixels whose centres lie in [lo, hi] along one axis, limited to [c0, c1).
// Computed in floats first so that far-off coordinates never overflow an int.
inline bool CentreRange(float lo, float hi, int c0, int c1, int& first, int& last) {
    // Pixel i has its centre at i + 0.5. From 2.3 to 5.6 the range is ceil(1.8) = 2 to floor(5.1)
    // = 5, both included; from 2.6 to 3.4 it is 3 to 2, so no centre is covered.
    float f = std::max(std::ceil(lo - 0.5f), static_cast<float>(c0));
    float l = std::min(std::floor(hi - 0.5f), static_cast<float>(c1 - 1));
    if (f > l) return false;
    first = static_cast<int>(f);
    last = static_cast<int>(l);
    return true;
}

}  // namespace

SurfaceRasterizer::SurfaceRasterizer(SDL_Surface* target, std::shared_ptr<SdlTextEngine> text, int threads)
    : _target(target), _text(std::move(text)) {
    if (threads <= 0) {
        // The process's pool, which also fills the frame's vertices: one set of
        // threads for the whole frame instead of two taking turns on the cores.
        _workers = &WorkerPool::Shared();
    } else if (threads > 1) {
        // The calling thread counts as one, so 8 threads asked for means 7 for the pool. With
        // exactly 1 no pool is set and EndFrame runs its jobs in a plain loop.
        _ownWorkers = std::make_unique<WorkerPool>(std::min(threads, 16) - 1);
        _workers = _ownWorkers.get();
    }
    _threads = _workers ? _workers->count() + 1 : 1;
    SetClip(nullptr);
}

SurfaceRasterizer::~SurfaceRasterizer() {
    // The private pool, if any, goes before the text surfaces its jobs draw from.
    _ownWorkers.reset();
    for (auto& [key, t] : _texts) {
        if (t.surface) SDL_FreeSurface(t.surface);
    }
}

void SurfaceRasterizer::BeginFrame(int, int, Color clear) {
    ++_frame;
    // Eviction happens before anything is recorded, so a surface that a command points at cannot
    // be freed before EndFrame has drawn it.
    if (_frame % 60 == 0) Evict();
    _commands.clear();
    _ownedVertices.clear();
    _ownedIndices.clear();
    SetClip(nullptr);
    // The tiles clear themselves while drawing, in parallel.
    _clearPixel = 0xFF000000u | static_cast<std::uint32_t>(Color::Byte(clear.r)) << 16 |
                  static_cast<std::uint32_t>(Color::Byte(clear.g)) << 8 | Color::Byte(clear.b);
}

void SurfaceRasterizer::SetClip(const RectInt* clip) {
    if (!_target) return;
    if (!clip) {
        _clip = {0, 0, _target->w, _target->h};
        return;
    }
    _clip.x0 = std::clamp(clip->x, 0, _target->w);
    _clip.y0 = std::clamp(clip->y, 0, _target->h);
    // The right edge is reckoned from the unclamped x, so a clip at x -10 with width 30 ends at
    // 20, not 30. Using _clip.x0 as the lower bound keeps the clip from turning inside out.
    _clip.x1 = std::clamp(clip->x + std::max(0, clip->width), _clip.x0, _target->w);
    _clip.y1 = std::clamp(clip->y + std::max(0, clip->height), _clip.y0, _target->h);
}

void SurfaceRasterizer::DrawGeometry(const Texture* texture, std::span<const Vertex> v, std::span<const int> idx) {
    Record(texture, v, idx, false);
}

void SurfaceRasterizer::DrawMesh(const Texture* texture, std::span<const Vertex> v, std::span<const int> idx,
                                 const GeometryHints& hints) {
    Record(texture, v, idx, hints.lasting);
}

void SurfaceRasterizer::Record(const Texture* texture, std::span<const Vertex> v, std::span<const int> idx,
                               bool lasting) {
    if (!_target || _clip.empty() || idx.size() < 3) return;
    // Textures painted since (the shape atlas) are brought up to date here, on the
    // thread that painted them, before the tiles read them in parallel.
    if (texture && texture->pixels().empty()) return;
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.vertexCount = v.size();
    // Indices left over after the last whole triangle are dropped: 8 indices count as 6.
    c.indexCount = idx.size() - idx.size() % 3;
    c.clip = _clip;
    if (lasting) {
        // Lasting arrays are read again by the drawing threads, so they must stay in place and
        // unchanged until EndFrame returns.
        c.vertices = v.data();
        c.indices = idx.data();
    } else {
        // Drawn only at EndFrame: keep copies, the caller may reuse its arrays.
        c.owned = true;
        c.firstVertex = _ownedVertices.size();
        c.firstIndex = _ownedIndices.size();
        // All the vertices are copied, not just those used, so the indices hold as they are,
        // counted from firstVertex.
        _ownedVertices.insert(_ownedVertices.end(), v.begin(), v.end());
        _ownedIndices.insert(_ownedIndices.end(), idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(c.indexCount));
    }
    _commands.push_back(c);
}

void SurfaceRasterizer::DrawText(const TextCommand& cmd) {
    if (!_text || !_target || cmd.text.empty() || _clip.empty()) return;
    Vector2 shares = AnchorShares(cmd.alignment);
    float wrap = cmd.wrap ? cmd.rect.width : 0.0f;
    // The key covers what Rasterize depends on. Colour and vertical alignment are left out because
    // they are applied when drawing, so a recoloured text or its shadow reuses the same surface.
    std::string key = Str(cmd.text, '\x1f', static_cast<int>(cmd.style.face), '/', cmd.style.pixelSize, '/',
                          cmd.style.lineSpacing, '/', static_cast<int>(std::lround(wrap)), '/', shares.x);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        CachedText entry;
        SDL_Surface* raw = _text->Rasterize(cmd.text, cmd.style, wrap, shares.x);
        // Glyphs reads 32-bit pixels with alpha in the top byte, so any other format is converted
        // once here.
        if (raw && raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
            entry.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        } else {
            entry.surface = raw;
        }
        ++_rasterizations;
        // A failed rasterisation is stored as a null surface too, so the same text is not tried
        // again until its entry is evicted.
        it = _texts.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = _frame;
    SDL_Surface* s = it->second.surface;
    if (!s) return;
    // The share splits the spare width: an 80 pixel block in a 200 pixel rectangle starts 60 in at
    // share 0.5 and 120 in at share 1.
    int x = static_cast<int>(std::lround(cmd.rect.x + (cmd.rect.width - static_cast<float>(s->w)) * shares.x));
    int y = static_cast<int>(std::lround(cmd.rect.y + (cmd.rect.height - static_cast<float>(s->h)) * shares.y));
    Command c;
    c.kind = Command::Kind::Text;
    c.glyphs = s;
    c.clip = _clip;
    // The shadow is recorded first so that the text lands on top of it. Its alpha is scaled by the
    // text's, so both fade together: 0.5 and 0.5 give 0.25.
    if (cmd.shadow && cmd.shadow->a > 0.0f) {
        c.x = x + static_cast<int>(std::lround(cmd.shadowOffset.x));
        c.y = y + static_cast<int>(std::lround(cmd.shadowOffset.y));
        c.color = Color32::From(cmd.shadow->WithAlpha(cmd.shadow->a * cmd.color.a));
        _commands.push_back(c);
    }
    c.x = x;
    c.y = y;
    c.color = Color32::From(cmd.color);
    _commands.push_back(c);
}

void SurfaceRasterizer::EndFrame() {
    if (!_target) return;
    if (SDL_MUSTLOCK(_target)) SDL_LockSurface(_target);
    // Number the frame's triangles; the owned arrays have stopped growing.
    std::size_t triangles = 0;
    for (Command& c : _commands) {
        // Text takes the number of the next triangle without using it up. Ten triangles, a text
        // and five triangles get 0, 10 and 10, with 15 in total; Bin uses this to keep the text in
        // its place.
        c.firstTriangle = triangles;
        if (c.kind != Command::Kind::Geometry) continue;
        if (c.owned) {
            c.vertices = _ownedVertices.data() + c.firstVertex;
            c.indices = _ownedIndices.data() + c.firstIndex;
        }
        triangles += c.indexCount / 3;
    }
    // Numbers reaching the mark bit would be misread in the bins, so such a frame shows only the
    // clear colour.
    if (triangles >= COMMAND_MARK || _commands.size() >= COMMAND_MARK) {
        Log::Error(Str("Rasterizer: ", triangles, " triangles in one frame is more than it can draw"));
        _commands.clear();
        triangles = 0;
    }
    // Rounded up so that a partial tile covers the edge: a width of 800 gives 13 tiles, the last
    // 32 pixels wide.
    _tilesX = (_target->w + TILE_SIZE - 1) / TILE_SIZE;
    _tilesY = (_target->h + TILE_SIZE - 1) / TILE_SIZE;
    const int tiles = _tilesX * _tilesY;
    // A few shares per thread, so that one thread held up (a busy machine) delays
    // only a small one.
    const int chunks = static_cast<int>(
        std::clamp<std::size_t>(triangles / TRIANGLES_PER_BINNING_CHUNK, 1, static_cast<std::size_t>(_threads) * 4));
    // With 100000 triangles and 4 threads there are 12 chunks, under the limit of 16. There is at
    // least one chunk even without triangles, so text is still binned and stale lists are emptied.
    const std::size_t binCount = static_cast<std::size_t>(chunks) * static_cast<std::size_t>(tiles);
    // The lists never shrink in number, so their memory is reused by later frames.
    if (_bins.size() < binCount) _bins.resize(binCount);
    _binnedPerChunk.assign(static_cast<std::size_t>(chunks), 0);
    const std::function<void(int)> bin = [&](int chunk) { Bin(chunk, chunks, triangles); };
    const std::function<void(int)> draw = [&](int i) { DrawTile(_tileOrder[static_cast<std::size_t>(i)], chunks); };
    auto run = [this](int jobs, const std::function<void(int)>& job) {
        if (_workers) {
            _workers->Run(jobs, job);
        } else {
            for (int i = 0; i < jobs; ++i) job(i);
        }
    };
    // Every bin must be complete before the loads are summed and the tiles drawn.
    run(chunks, bin);
    // The busiest tiles first, so that no thread is left with a heavy one at the end.
    _tileOrder.resize(static_cast<std::size_t>(tiles));
    _tileLoad.assign(static_cast<std::size_t>(tiles), 0);
    // Bins are laid out chunk by chunk, so the remainder is the tile: with 130 tiles, bin 265
    // belongs to chunk 2, tile 5.
    for (std::size_t i = 0; i < binCount; ++i) _tileLoad[i % static_cast<std::size_t>(tiles)] += _bins[i].size();
    for (int t = 0; t < tiles; ++t) _tileOrder[static_cast<std::size_t>(t)] = t;
    std::stable_sort(_tileOrder.begin(), _tileOrder.end(), [this](int a, int b) {
        return _tileLoad[static_cast<std::size_t>(a)] > _tileLoad[static_cast<std::size_t>(b)];
    });
    run(tiles, draw);
    _binned = 0;
    for (std::uint64_t n : _binnedPerChunk) _binned += n;
    if (SDL_MUSTLOCK(_target)) SDL_UnlockSurface(_target);
    _commands.clear();
    _ownedVertices.clear();
    _ownedIndices.clear();
}

// Sorts one contiguous share of the frame's triangles (and the text blocks among
// them) into the tiles they touch, in order.
void SurfaceRasterizer::Bin(int chunk, int chunks, std::size_t triangles) {
    const int tiles = _tilesX * _tilesY;
    std::vector<std::uint32_t>* bins = _bins.data() + static_cast<std::ptrdiff_t>(chunk) * tiles;
    for (int t = 0; t < tiles; ++t) bins[t].clear();
    // Holds, for each tile, the command this chunk last marked there. Each thread reuses its own
    // copy, so it has to be reset for every chunk.
    static thread_local std::vector<std::uint32_t> last;
    last.assign(static_cast<std::size_t>(tiles), NO_COMMAND);
    // Neighbouring chunks compute their common border by the same formula, so none is skipped or
    // doubled: 10 triangles in 3 chunks split into 0-2, 3-5 and 6-9.
    const std::size_t lo = triangles * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(chunks);
    const std::size_t hi = triangles * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(chunks);
    const bool lastChunk = chunk == chunks - 1;
    std::uint64_t binned = 0;
    // Adds an entry to every tile of an inclusive rectangle, putting a command mark before it
    // where the tile's command changes. Triangles 5 and 6 of command 2 in one tile become
    // 0x80000002, 5, 6.
    auto put = [&](int tx0, int ty0, int tx1, int ty1, std::uint32_t command, std::uint32_t entry) {
        for (int ty = ty0; ty <= ty1; ++ty) {
            for (int tx = tx0; tx <= tx1; ++tx) {
                int t = ty * _tilesX + tx;
                if (last[static_cast<std::size_t>(t)] != command) {
                    bins[t].push_back(COMMAND_MARK | command);
                    last[static_cast<std::size_t>(t)] = command;
                }
                if (entry != NO_COMMAND) bins[t].push_back(entry);
            }
        }
    };
    for (std::size_t ci = 0; ci < _commands.size(); ++ci) {
        const Command& c = _commands[ci];
        const auto command = static_cast<std::uint32_t>(ci);
        if (c.kind == Command::Kind::Text) {
            // A text block belongs to the share holding its place in the order.
            bool mine = (c.firstTriangle >= lo && c.firstTriangle < hi) || (lastChunk && c.firstTriangle == hi);
            // The last chunk also accepts a place equal to hi, or text recorded after the final
            // triangle would belong to no chunk.
            if (!mine) continue;
            int x0 = std::max(c.clip.x0, c.x), x1 = std::min(c.clip.x1, c.x + c.glyphs->w);
            int y0 = std::max(c.clip.y0, c.y), y1 = std::min(c.clip.y1, c.y + c.glyphs->h);
            if (x0 >= x1 || y0 >= y1) continue;
            // A text mark both draws the block and ends the geometry before it.
            put(x0 / TILE_SIZE, y0 / TILE_SIZE, (x1 - 1) / TILE_SIZE, (y1 - 1) / TILE_SIZE, command, NO_COMMAND);
            continue;
        }
        // A command may span several chunks or miss this one; in the latter case first is not
        // below end and the loop does nothing.
        const std::size_t first = std::max(lo, c.firstTriangle);
        const std::size_t end = std::min(hi, c.firstTriangle + c.indexCount / 3);
        const Vertex* v = c.vertices;
        for (std::size_t t = first; t < end; ++t) {
            const int* idx = c.indices + (t - c.firstTriangle) * 3;
            auto i0 = static_cast<std::size_t>(idx[0]), i1 = static_cast<std::size_t>(idx[1]),
                 i2 = static_cast<std::size_t>(idx[2]);
            // Negative indices wrap to huge ones here.
            if (i0 >= c.vertexCount || i1 >= c.vertexCount || i2 >= c.vertexCount) continue;
            const Vertex &a = v[i0], &b = v[i1], &d = v[i2];
            if (a.color.a == 0 && b.color.a == 0 && d.color.a == 0) continue;
            float area = Edge(a.x, a.y, b.x, b.y, d.x, d.y);
            if (area == 0.0f || !std::isfinite(area)) continue;  // also rules out NaN and infinite corners
            int x0, x1, y0, y1;
            // No pixel centre inside the bounds: nothing to draw, however many tiles.
            if (!CentreRange(std::min({a.x, b.x, d.x}), std::max({a.x, b.x, d.x}), c.clip.x0, c.clip.x1, x0, x1)) continue;
            if (!CentreRange(std::min({a.y, b.y, d.y}), std::max({a.y, b.y, d.y}), c.clip.y0, c.clip.y1, y0, y1)) continue;
            // Tiles are chosen by the triangle's bounds, so a slanting one may be listed in tiles
            // it does not cover.
            put(x0 / TILE_SIZE, y0 / TILE_SIZE, x1 / TILE_SIZE, y1 / TILE_SIZE, command, static_cast<std::uint32_t>(t));
            ++binned;
        }
    }
    _binnedPerChunk[static_cast<std::size_t>(chunk)] = binned;
}

void SurfaceRasterizer::DrawTile(int tile, int chunks) {
    const int tiles = _tilesX * _tilesY;
    Clip area;
    area.x0 = (tile % _tilesX) * TILE_SIZE;
    area.y0 = (tile / _tilesX) * TILE_SIZE;
    area.x1 = std::min(_target->w, area.x0 + TILE_SIZE);
    area.y1 = std::min(_target->h, area.y0 + TILE_SIZE);
    auto* pixels = static_cast<std::uint32_t*>(_target->pixels);
    // The pitch is in bytes and may exceed the visible width, so rows are stepped by it in 4-byte
    // pixels.
    const int pitch = _target->pitch / 4;
    for (int y = area.y0; y < area.y1; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        std::fill(row + area.x0, row + area.x1, _clearPixel);
    }
    const Command* c = nullptr;
    Clip clip;
    // Taking the chunks in ascending order restores submission order. Each chunk's list for a tile
    // opens with a command mark, so c and clip are set before any triangle is read.
    for (int chunk = 0; chunk < chunks; ++chunk) {
        for (std::uint32_t e : _bins[static_cast<std::size_t>(chunk) * static_cast<std::size_t>(tiles) +
                                     static_cast<std::size_t>(tile)]) {
            if (e & COMMAND_MARK) {
                c = &_commands[e & ~COMMAND_MARK];
                clip = {std::max(area.x0, c->clip.x0), std::max(area.y0, c->clip.y0), std::min(area.x1, c->clip.x1),
                        std::min(area.y1, c->clip.y1)};
                if (c->kind == Command::Kind::Text && !clip.empty()) Glyphs(*c, clip);
                continue;
            }
            // Triangle numbers run across the whole frame, so the command's first is taken off.
            // The vertex indices were range-checked in Bin before the triangle was listed.
            const int* idx = c->indices + (static_cast<std::size_t>(e) - c->firstTriangle) * 3;
            RasterTriangle(c->vertices[idx[0]], c->vertices[idx[1]], c->vertices[idx[2]], c->texture, clip.x0, clip.y0,
                         clip.x1, clip.y1, pixels, pitch);
        }
    }
}

// White glyphs whose alpha is their coverage, tinted and blended onto the target.
void SurfaceRasterizer::Glyphs(const Command& c, const Clip& clip) {
    const SDL_Surface* s = c.glyphs;
    int x0 = std::max(clip.x0, c.x), x1 = std::min(clip.x1, c.x + s->w);
    int y0 = std::max(clip.y0, c.y), y1 = std::min(clip.y1, c.y + s->h);
    if (x0 >= x1 || y0 >= y1 || c.color.a == 0) return;
    auto* dst = static_cast<std::uint32_t*>(_target->pixels);
    const int dpitch = _target->pitch / 4;
    const auto* src = static_cast<const std::uint32_t*>(s->pixels);
    const int spitch = s->pitch / 4;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* srow = src + static_cast<std::ptrdiff_t>(y - c.y) * spitch;
        std::uint32_t* drow = dst + static_cast<std::ptrdiff_t>(y) * dpitch;
        for (int x = x0; x < x1; ++x) {
            int coverage = static_cast<int>(srow[x - c.x] >> 24);
            if (coverage == 0) continue;
            // Scales coverage by the colour's alpha with rounding: 128 and 128 give 16511 / 255 =
            // 64, while coverage 1 at alpha 100 gives 0 and leaves the pixel alone.
            int a = (coverage * c.color.a + 127) / 255;
            if (a) drow[x] = Blend(drow[x], c.color.r, c.color.g, c.color.b, a);
        }
    }
}

void SurfaceRasterizer::Evict() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastFrame > EVICT_AFTER_FRAMES) {
            if (it->second.surface) SDL_FreeSurface(it->second.surface);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

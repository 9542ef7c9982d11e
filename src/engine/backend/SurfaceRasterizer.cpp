#include "engine/backend/SurfaceRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/backend/SdlTextEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/WorkerPool.h"

namespace engine {
namespace {

constexpr std::uint64_t EVICT_AFTER_FRAMES = 180;
constexpr std::uint32_t COMMAND_MARK = 0x80000000u;
constexpr std::uint32_t NO_COMMAND = 0xFFFFFFFFu;
// The least share of a frame's triangles sorted into tiles by one job: fewer are
// quicker sorted by the thread already at it than handed to another.
constexpr std::size_t TRIANGLES_PER_BINNING_CHUNK = 8192;

float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

inline std::uint32_t Blend(std::uint32_t dst, int r, int g, int b, int a) {
    if (a >= 255) return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    int inv = 255 - a;
    int dr = static_cast<int>((dst >> 16) & 0xFF), dg = static_cast<int>((dst >> 8) & 0xFF),
        db = static_cast<int>(dst & 0xFF), da = static_cast<int>(dst >> 24);
    int orr = (r * a + dr * inv + 127) / 255;
    int og = (g * a + dg * inv + 127) / 255;
    int ob = (b * a + db * inv + 127) / 255;
    int oa = a + (da * inv + 127) / 255;
    return static_cast<std::uint32_t>(oa << 24 | orr << 16 | og << 8 | ob);
}

// Bilinear sample of an RGBA texture at u, v (0..1), clamped at the edges.
void Sample(const Texture& t, float u, float v, float out[4]) {
    const int w = t.width(), h = t.height();
    float x = std::clamp(u * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
    float y = std::clamp(v * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const std::uint8_t* p = t.pixels().data();
    auto at = [&](int xx, int yy, int c) { return static_cast<float>(p[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(xx)) * 4 + static_cast<std::size_t>(c)]); };
    for (int c = 0; c < 4; ++c) {
        float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * fx;
        float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * fx;
        out[c] = top + (bottom - top) * fy;
    }
}

// The pixels whose centres lie in [lo, hi] along one axis, limited to [c0, c1).
// Computed in floats first so that far-off coordinates never overflow an int.
inline bool CentreRange(float lo, float hi, int c0, int c1, int& first, int& last) {
    float f = std::max(std::ceil(lo - 0.5f), static_cast<float>(c0));
    float l = std::min(std::floor(hi - 0.5f), static_cast<float>(c1 - 1));
    if (f > l) return false;
    first = static_cast<int>(f);
    last = static_cast<int>(l);
    return true;
}

// Where the edge from `top` down to `bottom` crosses the row through py. Both
// triangles sharing an edge compute it from the same two corners in the same
// order, so they agree on it to the last bit and split its pixels exactly.
inline float EdgeX(const Vertex& top, float slope, float py) { return top.x + (py - top.y) * slope; }

// The first pixel whose centre lies at or right of x, kept within [c0 - 1, c1]
// (in floats first, so far-off coordinates never overflow an int).
inline int FirstCentreAtOrAfter(float x, int c0, int c1) {
    float v = std::clamp(x - 0.5f, static_cast<float>(c0 - 1), static_cast<float>(c1));
    int i = static_cast<int>(v);  // v > -1 or v is c0 - 1, so truncation is floor except below zero
    if (static_cast<float>(i) < v) ++i;
    return i;
}

// The same for x well inside the range of an int: truncation goes towards zero,
// which is already the ceiling below zero.
inline int FirstCentreAtOrAfterNear(float x) {
    float v = x - 0.5f;
    int i = static_cast<int>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}

// Coordinates within this many pixels of the origin take the quick row set-up.
constexpr float NEAR_RANGE = 4194304.0f;

// One triangle into the pixels of `clip` (half-open), row by row between its left
// and right edges. Pixels are sampled at their centres; a centre exactly on an
// edge belongs to the triangle when the edge is a top or a left one, so triangles
// sharing an edge never blend it twice nor leave a gap. Everything is computed
// from absolute coordinates: a triangle split over tiles comes out as in one piece.
void DrawTriangle(const Vertex& p0, const Vertex& p1, const Vertex& p2, const Texture* texture, int cx0, int cy0,
                  int cx1, int cy1, std::uint32_t* pixels, int pitch) {
    if (p0.color.a == 0 && p1.color.a == 0 && p2.color.a == 0) return;
    // Sorted top to bottom (screen y grows downwards).
    const Vertex* v0 = &p0;
    const Vertex* v1 = &p1;
    const Vertex* v2 = &p2;
    if (v1->y < v0->y) std::swap(v0, v1);
    if (v2->y < v1->y) std::swap(v1, v2);
    if (v1->y < v0->y) std::swap(v0, v1);
    const float area = (v1->x - v0->x) * (v2->y - v0->y) - (v1->y - v0->y) * (v2->x - v0->x);
    if (area == 0.0f || !std::isfinite(area)) return;
    // Rows whose centres lie in [top, bottom).
    const int y0 = std::max(cy0, FirstCentreAtOrAfter(v0->y, cy0, cy1));
    const int y1 = std::min(cy1, FirstCentreAtOrAfter(v2->y, cy0, cy1));
    if (y0 >= y1) return;
    const float longSlope = (v2->x - v0->x) / (v2->y - v0->y);
    const float upperSlope = v1->y > v0->y ? (v1->x - v0->x) / (v1->y - v0->y) : 0.0f;
    const float lowerSlope = v2->y > v1->y ? (v2->x - v1->x) / (v2->y - v1->y) : 0.0f;
    // Negative area: the middle corner lies left of the long edge.
    const bool longOnRight = area < 0.0f;

    const bool near = std::min({v0->x, v1->x, v2->x}) > -NEAR_RANGE && std::max({v0->x, v1->x, v2->x}) < NEAR_RANGE;
    const Color32 ca = v0->color, cb = v1->color, cc = v2->color;
    const bool flat = !texture && ca == cb && cb == cc;
    // A soft edge: one colour fading out, only its alpha changes across the triangle.
    const bool fade = !texture && !flat && ca.WithAlpha(0) == cb.WithAlpha(0) && cb.WithAlpha(0) == cc.WithAlpha(0);
    const std::uint32_t solid = 0xFF000000u | static_cast<std::uint32_t>(ca.r << 16 | ca.g << 8 | ca.b);
    // Colour and texture coordinates are planes over the triangle: their value at
    // the first corner and their steps along x and y.
    float f0[6] = {}, fx[6] = {}, fy[6] = {};
    if (!flat) {
        const float a0[6] = {float(ca.r), float(ca.g), float(ca.b), float(ca.a), v0->u, v0->v};
        const float a1[6] = {float(cb.r), float(cb.g), float(cb.b), float(cb.a), v1->u, v1->v};
        const float a2[6] = {float(cc.r), float(cc.g), float(cc.b), float(cc.a), v2->u, v2->v};
        const float inv = 1.0f / area;
        const float e1x = v1->x - v0->x, e1y = v1->y - v0->y, e2x = v2->x - v0->x, e2y = v2->y - v0->y;
        // A soft edge reads only its alpha plane (most of a busy frame's triangles).
        const int firstPlane = fade ? 3 : 0, endPlane = fade ? 4 : 6;
        for (int k = firstPlane; k < endPlane; ++k) {
            float d1 = a1[k] - a0[k], d2 = a2[k] - a0[k];
            f0[k] = a0[k];
            fx[k] = (d1 * e2y - d2 * e1y) * inv;
            fy[k] = (d2 * e1x - d1 * e2x) * inv;
        }
    }

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float xLong = EdgeX(*v0, longSlope, py);
        float xShort = py < v1->y ? EdgeX(*v0, upperSlope, py) : EdgeX(*v1, lowerSlope, py);
        float left = longOnRight ? xShort : xLong, right = longOnRight ? xLong : xShort;
        const int xs = std::max(cx0, near ? FirstCentreAtOrAfterNear(left) : FirstCentreAtOrAfter(left, cx0, cx1));
        const int xe = std::min(cx1, near ? FirstCentreAtOrAfterNear(right) : FirstCentreAtOrAfter(right, cx0, cx1));  // exclusive
        if (xs >= xe) continue;
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        if (flat) {
            if (ca.a == 255) {
                std::fill(row + xs, row + xe, solid);
            } else {
                for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], ca.r, ca.g, ca.b, ca.a);
            }
            continue;
        }
        const float ox = static_cast<float>(xs) + 0.5f - v0->x, oy = py - v0->y;
        if (fade) {
            float al = f0[3] + fx[3] * ox + fy[3] * oy;
            for (int x = xs; x < xe; ++x, al += fx[3]) {
                int ai = std::clamp(static_cast<int>(al + 0.5f), 0, 255);
                if (ai) row[x] = Blend(row[x], ca.r, ca.g, ca.b, ai);
            }
            continue;
        }
        float r = f0[0] + fx[0] * ox + fy[0] * oy;
        float g = f0[1] + fx[1] * ox + fy[1] * oy;
        float bl = f0[2] + fx[2] * ox + fy[2] * oy;
        float al = f0[3] + fx[3] * ox + fy[3] * oy;
        float u = f0[4] + fx[4] * ox + fy[4] * oy;
        float v = f0[5] + fx[5] * ox + fy[5] * oy;
        for (int x = xs; x < xe; ++x, r += fx[0], g += fx[1], bl += fx[2], al += fx[3], u += fx[4], v += fx[5]) {
            float pr = r, pg = g, pb = bl, pa = al;
            if (texture) {
                float t[4];
                Sample(*texture, u, v, t);
                pr *= t[0] * (1.0f / 255.0f);
                pg *= t[1] * (1.0f / 255.0f);
                pb *= t[2] * (1.0f / 255.0f);
                pa *= t[3] * (1.0f / 255.0f);
            }
            int ai = std::clamp(static_cast<int>(pa + 0.5f), 0, 255);
            if (ai == 0) continue;
            row[x] = Blend(row[x], std::clamp(static_cast<int>(pr + 0.5f), 0, 255),
                           std::clamp(static_cast<int>(pg + 0.5f), 0, 255), std::clamp(static_cast<int>(pb + 0.5f), 0, 255),
                           ai);
        }
    }
}

}  // namespace

SurfaceRasterizer::SurfaceRasterizer(SDL_Surface* target, std::shared_ptr<SdlTextEngine> text, int threads)
    : _target(target), _text(std::move(text)) {
    if (threads <= 0) {
        // The process's pool, which also fills the frame's vertices: one set of
        // threads for the whole frame instead of two taking turns on the cores.
        _workers = &WorkerPool::Shared();
    } else if (threads > 1) {
        _ownWorkers = std::make_unique<WorkerPool>(std::min(threads, 16) - 1);
        _workers = _ownWorkers.get();
    }
    _threads = _workers ? _workers->count() + 1 : 1;
    SetClip(nullptr);
}

SurfaceRasterizer::~SurfaceRasterizer() {
    _ownWorkers.reset();
    for (auto& [key, t] : _texts) {
        if (t.surface) SDL_FreeSurface(t.surface);
    }
}

void SurfaceRasterizer::BeginFrame(int, int, Color clear) {
    ++_frame;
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
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.vertexCount = v.size();
    c.indexCount = idx.size() - idx.size() % 3;
    c.clip = _clip;
    if (lasting) {
        c.vertices = v.data();
        c.indices = idx.data();
    } else {
        // Drawn only at EndFrame: keep copies, the caller may reuse its arrays.
        c.owned = true;
        c.firstVertex = _ownedVertices.size();
        c.firstIndex = _ownedIndices.size();
        _ownedVertices.insert(_ownedVertices.end(), v.begin(), v.end());
        _ownedIndices.insert(_ownedIndices.end(), idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(c.indexCount));
    }
    _commands.push_back(c);
}

void SurfaceRasterizer::DrawText(const TextCommand& cmd) {
    if (!_text || !_target || cmd.text.empty() || _clip.empty()) return;
    Vector2 shares = AnchorShares(cmd.alignment);
    float wrap = cmd.wrap ? cmd.rect.width : 0.0f;
    std::string key = Str(cmd.text, '\x1f', static_cast<int>(cmd.style.face), '/', cmd.style.pixelSize, '/',
                          cmd.style.lineSpacing, '/', static_cast<int>(std::lround(wrap)), '/', shares.x);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        CachedText entry;
        SDL_Surface* raw = _text->Rasterize(cmd.text, cmd.style, wrap, shares.x);
        if (raw && raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
            entry.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        } else {
            entry.surface = raw;
        }
        ++_rasterizations;
        it = _texts.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = _frame;
    SDL_Surface* s = it->second.surface;
    if (!s) return;
    int x = static_cast<int>(std::lround(cmd.rect.x + (cmd.rect.width - static_cast<float>(s->w)) * shares.x));
    int y = static_cast<int>(std::lround(cmd.rect.y + (cmd.rect.height - static_cast<float>(s->h)) * shares.y));
    Command c;
    c.kind = Command::Kind::Text;
    c.glyphs = s;
    c.clip = _clip;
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
        c.firstTriangle = triangles;
        if (c.kind != Command::Kind::Geometry) continue;
        if (c.owned) {
            c.vertices = _ownedVertices.data() + c.firstVertex;
            c.indices = _ownedIndices.data() + c.firstIndex;
        }
        triangles += c.indexCount / 3;
    }
    if (triangles >= COMMAND_MARK || _commands.size() >= COMMAND_MARK) {
        Log::Error(Str("Rasterizer: ", triangles, " triangles in one frame is more than it can draw"));
        _commands.clear();
        triangles = 0;
    }
    _tilesX = (_target->w + TILE_SIZE - 1) / TILE_SIZE;
    _tilesY = (_target->h + TILE_SIZE - 1) / TILE_SIZE;
    const int tiles = _tilesX * _tilesY;
    // A few shares per thread, so that one thread held up (a busy machine) delays
    // only a small one.
    const int chunks = static_cast<int>(
        std::clamp<std::size_t>(triangles / TRIANGLES_PER_BINNING_CHUNK, 1, static_cast<std::size_t>(_threads) * 4));
    const std::size_t binCount = static_cast<std::size_t>(chunks) * static_cast<std::size_t>(tiles);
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
    run(chunks, bin);
    // The busiest tiles first, so that no thread is left with a heavy one at the end.
    _tileOrder.resize(static_cast<std::size_t>(tiles));
    _tileLoad.assign(static_cast<std::size_t>(tiles), 0);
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
    static thread_local std::vector<std::uint32_t> last;
    last.assign(static_cast<std::size_t>(tiles), NO_COMMAND);
    const std::size_t lo = triangles * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(chunks);
    const std::size_t hi = triangles * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(chunks);
    const bool lastChunk = chunk == chunks - 1;
    std::uint64_t binned = 0;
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
            if (!mine) continue;
            int x0 = std::max(c.clip.x0, c.x), x1 = std::min(c.clip.x1, c.x + c.glyphs->w);
            int y0 = std::max(c.clip.y0, c.y), y1 = std::min(c.clip.y1, c.y + c.glyphs->h);
            if (x0 >= x1 || y0 >= y1) continue;
            // A text mark both draws the block and ends the geometry before it.
            put(x0 / TILE_SIZE, y0 / TILE_SIZE, (x1 - 1) / TILE_SIZE, (y1 - 1) / TILE_SIZE, command, NO_COMMAND);
            continue;
        }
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
    const int pitch = _target->pitch / 4;
    for (int y = area.y0; y < area.y1; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        std::fill(row + area.x0, row + area.x1, _clearPixel);
    }
    const Command* c = nullptr;
    Clip clip;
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
            const int* idx = c->indices + (static_cast<std::size_t>(e) - c->firstTriangle) * 3;
            DrawTriangle(c->vertices[idx[0]], c->vertices[idx[1]], c->vertices[idx[2]], c->texture, clip.x0, clip.y0,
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

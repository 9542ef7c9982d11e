#include "engine/backend/SurfaceRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/backend/SdlTextEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::uint64_t EVICT_AFTER_FRAMES = 180;

float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// With the interior on the positive side, a top edge runs rightwards and a left
// edge upwards (screen y down); only those own the pixels lying exactly on them.
bool TopLeft(float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    return (dy == 0.0f && dx > 0.0f) || dy < 0.0f;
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

inline bool Inside(const float w[3], const bool owns[3]) {
    for (int e = 0; e < 3; ++e) {
        if (w[e] < 0.0f || (w[e] == 0.0f && !owns[e])) return false;
    }
    return true;
}

}  // namespace

SurfaceRasterizer::SurfaceRasterizer(SDL_Surface* target, std::shared_ptr<SdlTextEngine> text, int threads)
    : _target(target), _text(std::move(text)) {
    int hw = static_cast<int>(std::thread::hardware_concurrency());
    _threads = std::clamp(threads > 0 ? threads : hw, 1, 16);
    SetClip(nullptr);
}

SurfaceRasterizer::~SurfaceRasterizer() {
    for (auto& [key, t] : _texts) {
        if (t.surface) SDL_FreeSurface(t.surface);
    }
}

void SurfaceRasterizer::BeginFrame(int, int, Color clear) {
    ++_frame;
    if (_frame % 60 == 0) Evict();
    _commands.clear();
    _indices.clear();
    SetClip(nullptr);
    if (!_target) return;
    SDL_FillRect(_target, nullptr, SDL_MapRGBA(_target->format, Color::Byte(clear.r), Color::Byte(clear.g),
                                                Color::Byte(clear.b), 255));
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
    if (!_target || _clip.empty() || idx.empty()) return;
    // The vertices stay put until the frame ends; the indices are the caller's scratch.
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.vertices = v.data();
    c.vertexCount = v.size();
    c.firstIndex = _indices.size();
    c.indexCount = idx.size();
    c.clip = _clip;
    _indices.insert(_indices.end(), idx.begin(), idx.end());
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
    if (!_target || _commands.empty()) return;
    if (SDL_MUSTLOCK(_target)) SDL_LockSurface(_target);
    // Horizontal bands, one per thread: each draws every command clipped to its rows,
    // so the picture is the same as drawing in one piece, in the same order.
    int bands = std::clamp(_target->h / 48, 1, _threads);
    if (bands == 1) {
        Execute(0, _target->h);
    } else {
        std::vector<std::thread> workers;
        int rows = (_target->h + bands - 1) / bands;
        for (int i = 1; i < bands; ++i) {
            int y0 = i * rows, y1 = std::min(_target->h, y0 + rows);
            if (y0 < y1) workers.emplace_back([this, y0, y1] { Execute(y0, y1); });
        }
        Execute(0, std::min(_target->h, rows));
        for (auto& w : workers) w.join();
    }
    if (SDL_MUSTLOCK(_target)) SDL_UnlockSurface(_target);
    _commands.clear();
    _indices.clear();
}

void SurfaceRasterizer::Execute(int bandY0, int bandY1) {
    for (const Command& c : _commands) {
        Clip clip = c.clip;
        clip.y0 = std::max(clip.y0, bandY0);
        clip.y1 = std::min(clip.y1, bandY1);
        if (clip.empty()) continue;
        if (c.kind == Command::Kind::Text) {
            Glyphs(c, clip);
            continue;
        }
        const float top = static_cast<float>(clip.y0), bottom = static_cast<float>(clip.y1);
        for (std::size_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 3) {
            const Vertex& a = c.vertices[static_cast<std::size_t>(_indices[i])];
            const Vertex& b = c.vertices[static_cast<std::size_t>(_indices[i + 1])];
            const Vertex& d = c.vertices[static_cast<std::size_t>(_indices[i + 2])];
            // Most triangles miss a band entirely; skip them before any set-up.
            if (std::max({a.y, b.y, d.y}) < top - 1.0f || std::min({a.y, b.y, d.y}) > bottom + 1.0f) continue;
            Triangle(a, b, d, c.texture, clip);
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

void SurfaceRasterizer::Triangle(const Vertex& a, const Vertex& b0, const Vertex& c0, const Texture* texture,
                                 const Clip& clip) {
    const Vertex* b = &b0;
    const Vertex* c = &c0;
    float area = Edge(a.x, a.y, b->x, b->y, c->x, c->y);
    if (area == 0.0f || !std::isfinite(area)) return;
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    if (a.color.a == 0 && b->color.a == 0 && c->color.a == 0) return;
    int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b->x, c->x}))));
    int x1 = std::min(clip.x1 - 1, static_cast<int>(std::ceil(std::max({a.x, b->x, c->x}))));
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b->y, c->y}))));
    int y1 = std::min(clip.y1 - 1, static_cast<int>(std::ceil(std::max({a.y, b->y, c->y}))));
    if (x0 > x1 || y0 > y1) return;

    // Edge e is opposite vertex e; its weight, divided by the area, is that vertex's share.
    const float ex[3][4] = {{b->x, b->y, c->x, c->y}, {c->x, c->y, a.x, a.y}, {a.x, a.y, b->x, b->y}};
    bool owns[3];
    float stepX[3];
    for (int e = 0; e < 3; ++e) {
        owns[e] = TopLeft(ex[e][0], ex[e][1], ex[e][2], ex[e][3]);
        stepX[e] = -(ex[e][3] - ex[e][1]);
    }
    const float inv = 1.0f / area;
    const Color32 ca = a.color, cb = b->color, cc = c->color;
    bool flat = !texture && ca == cb && cb == cc;
    if (flat && ca.a == 0) return;
    // Per-pixel steps of r, g, b, a, u, v along x.
    float d[6] = {};
    if (!flat) {
        for (int e = 0; e < 3; ++e) {
            const Vertex& vx = e == 0 ? a : e == 1 ? *b : *c;
            float k = stepX[e] * inv;
            d[0] += vx.color.r * k;
            d[1] += vx.color.g * k;
            d[2] += vx.color.b * k;
            d[3] += vx.color.a * k;
            d[4] += vx.u * k;
            d[5] += vx.v * k;
        }
    }
    auto* pixels = static_cast<std::uint32_t*>(_target->pixels);
    const int pitch = _target->pitch / 4;

    // Edge weights at the first pixel centre, then stepped along rows and columns.
    float stepY[3], invStepX[3], wRow[3];
    for (int e = 0; e < 3; ++e) {
        stepY[e] = ex[e][2] - ex[e][0];
        invStepX[e] = stepX[e] != 0.0f ? 1.0f / stepX[e] : 0.0f;
        wRow[e] = Edge(ex[e][0], ex[e][1], ex[e][2], ex[e][3], static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f);
    }
    const float width = static_cast<float>(x1 - x0);
    for (int y = y0; y <= y1; ++y, wRow[0] += stepY[0], wRow[1] += stepY[1], wRow[2] += stepY[2]) {
        // The span of this row inside all three edges, in pixels from x0 (a hair of
        // slack at each end; the per-pixel test below is exact).
        float lo = 0.0f, hi = width;
        bool empty = false;
        for (int e = 0; e < 3; ++e) {
            if (stepX[e] > 0.0f) {
                lo = std::max(lo, std::ceil(-wRow[e] * invStepX[e] - 1e-3f));
            } else if (stepX[e] < 0.0f) {
                hi = std::min(hi, std::floor(-wRow[e] * invStepX[e] + 1e-3f));
            } else if (wRow[e] < 0.0f || (wRow[e] == 0.0f && !owns[e])) {
                empty = true;
            }
        }
        if (empty || lo > hi) continue;
        int xs = x0 + static_cast<int>(lo), xe = x0 + static_cast<int>(hi);
        float w[3];
        for (int e = 0; e < 3; ++e) w[e] = wRow[e] + stepX[e] * static_cast<float>(xs - x0);
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        if (flat) {
            for (int x = xs; x <= xe; ++x, w[0] += stepX[0], w[1] += stepX[1], w[2] += stepX[2]) {
                if (Inside(w, owns)) row[x] = Blend(row[x], ca.r, ca.g, ca.b, ca.a);
            }
            continue;
        }
        // Colour and texture coordinates are linear across the triangle: step them.
        float l0 = w[0] * inv, l1 = w[1] * inv, l2 = w[2] * inv;
        float r = ca.r * l0 + cb.r * l1 + cc.r * l2;
        float g = ca.g * l0 + cb.g * l1 + cc.g * l2;
        float bl = ca.b * l0 + cb.b * l1 + cc.b * l2;
        float al = ca.a * l0 + cb.a * l1 + cc.a * l2;
        float u = a.u * l0 + b->u * l1 + c->u * l2;
        float v = a.v * l0 + b->v * l1 + c->v * l2;
        for (int x = xs; x <= xe; ++x, w[0] += stepX[0], w[1] += stepX[1], w[2] += stepX[2], r += d[0], g += d[1],
                 bl += d[2], al += d[3], u += d[4], v += d[5]) {
            if (!Inside(w, owns)) continue;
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

/*
 * Queues painting work on a texture and carries it out only when the result is needed. Paint and
 * Clear add an area to the queue and raise the revision. A texture that keeps its pixels applies
 * the queue in pixels() and can tell which area changed since a revision; one for uploads only
 * builds temporary patches and hands each out once, to a single uploader. TakeChanges is the way
 * in for both kinds.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<std::uint64_t> gNextId{1};
Texture::Loader& TheLoader() {
    static Texture::Loader loader;
    return loader;
}

// A clear hands out zero texels in bands of about this many, not one patch the
// size of the texture.
constexpr std::size_t CLEAR_BAND_TEXELS = 1u << 16;

// Byte position of the area's first texel, at four bytes each: (2, 3) in a width of 10 gives (30 +
// 2) * 4 = 128. The casts come before the multiplication so that large textures do not overflow
// int.
std::size_t Offset(RectInt area, int width) {
    return (static_cast<std::size_t>(area.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(area.x)) * 4u;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, Storage storage)
    : _width(width), _height(height), _storage(storage), _pixels(std::move(rgba)), _id(gNextId++) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sign is tested first, because the casts would turn a negative size into a huge number.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Error(Str("Texture::Create: ", width, "x", height, " does not match ", rgba.size(), " bytes"));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height, Storage storage) {
    if (width <= 0 || height <= 0) {
        Log::Error(Str("Texture::CreateBlank: ", width, "x", height, " is not a size"));
        return nullptr;
    }
    // No pixels are allocated yet; pixels() fills in zeros when they are first asked for.
    return std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{}, storage);
}

void Texture::Paint(RectInt area, Painter painter) {
    // In the queue a null painter means "clear", so an empty one is dropped here rather than
    // wiping the area.
    if (painter) Queue(area, std::move(painter));
}

void Texture::Clear(RectInt area) { Queue(area, nullptr); }

void Texture::Queue(RectInt area, Painter painter) {
    if (area.empty()) return;
    // Painters write through a bare pointer, so an area that reaches past the edge must not get
    // into the queue.
    if (area.x < 0 || area.y < 0 || area.x + area.width > _width || area.y + area.height > _height) {
        Log::Error(Str("Texture: area ", area.x, ",", area.y, " ", area.width, "x", area.height, " is outside the ",
                       _width, "x", _height, " texture"));
        return;
    }
    _queued.push_back({area, std::move(painter)});
    ++_revision;
    // No history of areas is needed here: the queue itself holds what the uploader has yet to
    // receive.
    if (_storage == Storage::Uploads) return;
    // The oldest entry gives way; for revisions before the kept ones ChangedSince answers with the
    // whole texture.
    if (_changes.size() == KEPT_CHANGES) _changes.erase(_changes.begin());
    _changes.push_back({_revision, area});
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (_storage == Storage::Uploads) {
        if (!_complained) Log::Error("Texture: the pixels of a texture kept for uploads only were asked for");
        _complained = true;
        static const std::vector<std::uint8_t> none;
        return none;
    }
    const std::size_t bytes = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u;
    if (_pixels.size() != bytes) _pixels.assign(bytes, 0);
    // Applied oldest first, so later work covers earlier work where areas overlap.
    for (Work& work : _queued) {
        std::uint8_t* at = _pixels.data() + Offset(work.area, _width);
        if (work.painter) {
            // The painter starts at its area's first texel and steps rows by the texture's width,
            // not the area's.
            work.painter(at, _width);
            continue;
        }
        for (int y = 0; y < work.area.height; ++y) {
            std::memset(at + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) * 4u, 0,
                        static_cast<std::size_t>(work.area.width) * 4u);
        }
    }
    // Emptied so that each painter runs once.
    _queued.clear();
    return _pixels;
}

RectInt Texture::ChangedSince(std::uint64_t revision) const {
    if (revision >= _revision) return {};
    // Kept changes have consecutive revisions. If the oldest is 5, a caller at 4 gets an exact
    // box, but one at 3 has missed revision 4 and gets everything.
    if (_changes.empty() || _changes.front().revision > revision + 1) return {0, 0, _width, _height};
    // Starts inside out, so the first area counted sets all four edges.
    int x0 = _width, y0 = _height, x1 = 0, y1 = 0;
    for (const Change& c : _changes) {
        if (c.revision <= revision) continue;
        x0 = std::min(x0, c.area.x);
        y0 = std::min(y0, c.area.y);
        x1 = std::max(x1, c.area.x + c.area.width);
        y1 = std::max(y1, c.area.y + c.area.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Texture::TakeChanges(std::uint64_t revision, const PatchSink& sink) const {
    if (_storage == Storage::Uploads) {
        HandPatches(revision, sink);
        return;
    }
    const RectInt area = revision == NEVER ? RectInt{0, 0, _width, _height} : ChangedSince(revision);
    if (area.empty()) return;
    // Applies the queued work, so it must come before the pointer is taken for the sink.
    const std::vector<std::uint8_t>& px = pixels();
    sink(area, px.data() + Offset(area, _width), _width);
}

void Texture::HandPatches(std::uint64_t revision, const PatchSink& sink) const {
    // Only the very first handover sends the blank background; later ones build on what the
    // uploader already has.
    const bool first = revision == NEVER && _handed == 0;
    // Patches handed out earlier are gone, so a caller at another revision cannot catch up. This
    // is logged once per texture.
    if (!first && revision != _handed && !_complained) {
        Log::Error(Str("Texture: changes from ", revision == NEVER ? std::string("the start") : Str("revision ", revision),
                       " asked for, but they were handed out up to revision ", _handed,
                       "; only the texture's one uploader can follow it"));
        _complained = true;
    }
    std::vector<std::uint8_t> zeros, patch;
    auto clear = [&](RectInt area) {
        // At 1024 texels wide a band has 65536 / 1024 = 64 rows; a very wide area still gets one
        // row, and a low one no more than its height.
        const int rows = static_cast<int>(std::clamp<std::size_t>(
            CLEAR_BAND_TEXELS / static_cast<std::size_t>(area.width), 1, static_cast<std::size_t>(area.height)));
        zeros.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(rows) * 4u, 0);
        for (int y = 0; y < area.height; y += rows)
            sink({area.x, area.y + y, area.width, std::min(rows, area.height - y)}, zeros.data(), area.width);
    };
    if (first) clear({0, 0, _width, _height});
    for (const Work& work : _queued) {
        if (!work.painter) {
            clear(work.area);
            continue;
        }
        // Zeroed each time, so texels the painter leaves alone do not show the previous patch.
        // Rows here are only as wide as the area.
        patch.assign(static_cast<std::size_t>(work.area.width) * static_cast<std::size_t>(work.area.height) * 4u, 0);
        work.painter(patch.data(), work.area.width);
        sink(work.area, patch.data(), work.area.width);
    }
    _queued.clear();
    _handed = _revision;
}

std::shared_ptr<Texture> Texture::Load(const std::string& file) {
    if (!TheLoader()) {
        Log::Warning(Str("Image '", file, "' not loaded: no image loader installed"));
        return nullptr;
    }
    std::error_code ec;
    // Checked before the loader runs, so a missing file and an unreadable one give different
    // warnings.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning(Str("Image '", file, "' not found"));
        return nullptr;
    }
    auto texture = TheLoader()(file);
    if (!texture) Log::Warning(Str("Image '", file, "' could not be read"));
    return texture;
}

void Texture::SetLoader(Loader loader) { TheLoader() = std::move(loader); }
bool Texture::hasLoader() { return static_cast<bool>(TheLoader()); }

}  // namespace engine

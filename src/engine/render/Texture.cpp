#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextId{1};
Texture::Loader& TheLoader() {
    static Texture::Loader loader;
    return loader;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)), _id(gNextId++) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Error(Str("Texture::Create: ", width, "x", height, " does not match ", rgba.size(), " bytes"));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(Str("Texture::CreateBlank: ", width, "x", height, " is not a size"));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{});
}

void Texture::Paint(RectInt area, Painter painter) {
    if (!painter) return;
    _queued.emplace_back(area, std::move(painter));
    ++_revision;
    if (_changes.size() == KEPT_CHANGES) _changes.erase(_changes.begin());
    _changes.push_back({_revision, area});
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (_queued.empty()) return _pixels;
    const std::size_t bytes = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u;
    if (_pixels.size() != bytes) _pixels.assign(bytes, 0);
    for (auto& [area, painter] : _queued) painter(_pixels.data(), _width);
    _queued.clear();
    return _pixels;
}

RectInt Texture::ChangedSince(std::uint64_t revision) const {
    if (revision >= _revision) return {};
    if (_changes.empty() || _changes.front().revision > revision + 1) return {0, 0, _width, _height};
    int x0 = _width, y0 = _height, x1 = 0, y1 = 0;
    for (const Change& c : _changes) {
        if (c.revision <= revision) continue;
        x0 = std::min(x0, c.area.x);
        y0 = std::min(y0, c.area.y);
        x1 = std::max(x1, c.area.x + c.area.width);
        y1 = std::max(y1, c.area.y + c.area.height);
    }
    x0 = std::clamp(x0, 0, _width);
    y0 = std::clamp(y0, 0, _height);
    x1 = std::clamp(x1, x0, _width);
    y1 = std::clamp(y1, y0, _height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<Texture> Texture::Load(const std::string& file) {
    if (!TheLoader()) {
        Log::Warning(Str("Image '", file, "' not loaded: no image loader installed"));
        return nullptr;
    }
    std::error_code ec;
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

#include "engine/render/Texture.h"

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

/*
 * Resolves resource paths to shared sprites through one process-wide cache. Load tries the cache,
 * then the shape library, then PNG files under the root, and remembers a failed path so that the
 * disk is not searched for it on every call. Paths of sprites read from files are tracked apart,
 * which lets the unloader handed to Resources drop those that only the cache still holds.
 */
#include "engine/render/Sprite.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ShapeLibrary.h"

namespace engine {
namespace {

struct SpriteCache {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    std::unordered_set<std::string> missing;  // warned once each
    std::unordered_set<std::string> fromFiles;  // loaded from disk: may be dropped when unused
    std::string root;
    bool rootSet = false;
};

// Built on first use, so it is ready even for code that runs during static initialization.
SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Resource paths are names inside the assets folder, never a way out of it.
bool SafeResourcePath(const std::string& path) {
    // The loop below compares whole path components: "Shapes/../x" is refused, while a name such
    // as "a..b" passes.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// Pictures read from files and held by nothing but the cache; shapes and
// registered sprites stay (a registered one could not be made again).
std::size_t ReleaseUnusedFileSprites() {
    SpriteCache& c = Cache();
    std::size_t released = 0;
    for (auto it = c.fromFiles.begin(); it != c.fromFiles.end();) {
        auto found = c.sprites.find(*it);
        // The sprite may have left the cache already, for example through Register with null; only
        // its tracking entry remains to be removed.
        if (found == c.sprites.end()) {
            it = c.fromFiles.erase(it);
        } else if (found->second.use_count() == 1) {
            // A use count of 1 means the cache is the sole owner. A later Load of the path reads
            // the file again.
            c.sprites.erase(found);
            it = c.fromFiles.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// The initializer runs for its side effect, registering the unloader at startup.
[[maybe_unused]] const bool gSpriteUnloader = Resources::AddUnloader(ReleaseUnusedFileSprites);

}  // namespace

void Sprite::SetRoot(std::string assetsDir) {
    Cache().root = std::move(assetsDir);
    Cache().rootSet = true;
}

const std::string& Sprite::root() {
    SpriteCache& c = Cache();
    if (!c.rootSet) {
        // Read once, and only if SetRoot has not been called before; an unset or empty variable
        // gives "assets".
        const char* env = std::getenv("PLANKWALK_ASSETS");
        c.root = env && *env ? env : "assets";
        c.rootSet = true;
    }
    return c.root;
}

void Sprite::ClearCache() {
    Cache().sprites.clear();
    Cache().missing.clear();
    Cache().fromFiles.clear();
}

void Sprite::Register(const std::string& path, std::shared_ptr<Sprite> sprite) {
    if (!sprite) {
        Cache().sprites.erase(path);
        return;
    }
    Cache().sprites[path] = std::move(sprite);
    Cache().missing.erase(path);
    // Keeps the unloader from dropping a registered sprite that replaced one loaded from a file.
    Cache().fromFiles.erase(path);
}

std::shared_ptr<Sprite> Sprite::FromShape(std::string name, ShapeArt art) {
    auto s = std::make_shared<Sprite>();
    s->_name = std::move(name);
    // The size must be copied before the next line moves the art away.
    s->_size = art.size;
    s->_art = std::move(art);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture, float ppu,
                                            Rect region, Vector2 pivot, Rect border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->_name = std::move(name);
    if (region.width <= 0 || region.height <= 0) {
        region = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    s->_texture = std::move(texture);
    s->_region = region;
    s->_border = border;
    s->_pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
    // A region of 200 x 50 pixels at 100 pixels per unit measures 2 x 0.5 world units.
    s->_size = {region.width / s->_pixelsPerUnit, region.height / s->_pixelsPerUnit};
    s->_pivot = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    SpriteCache& c = Cache();
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    if (auto make = ShapeLibrary::Find(path)) {
        auto s = FromShape(path, make());
        c.sprites[path] = s;
        return s;
    }
    // Tested after the shape library, so a shape added later is still found under a path that
    // failed before.
    if (c.missing.count(path)) return nullptr;
    if (SafeResourcePath(path)) {
        std::vector<std::string> candidates;
        if (EndsWith(path, ".png")) {
            candidates = {root() + "/sprites/" + path, root() + "/" + path};
        } else {
            candidates = {root() + "/sprites/" + path + ".png", root() + "/" + path + ".png"};
        }
        // With an error code, a failed file query counts as "no such file" instead of throwing.
        std::error_code ec;
        for (const auto& file : candidates) {
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            // A file that exists but cannot be read does not end the search; the next candidate is
            // tried.
            if (auto texture = Texture::Load(file)) {
                auto s = FromTexture(path, std::move(texture));
                c.sprites[path] = s;
                c.fromFiles.insert(path);
                return s;
            }
        }
    }
    c.missing.insert(path);
    Log::Warning(Str("Sprite '", path, "' not found"));
    return nullptr;
}

}  // namespace engine

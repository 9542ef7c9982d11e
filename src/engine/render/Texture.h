#pragma once
// A bitmap (8-bit RGBA, rows top to bottom). Backends upload it on first use and
// keep their copy while the Texture lives; `id` tells them apart, and `revision`
// tells them when to upload again.
//
// A blank texture is drawn into after it is made (the shape atlas): Paint and
// Clear queue work on an area, and the queued work runs in order when the texture
// is next read. How it is read is chosen when the texture is made:
// - Storage::Pixels: `pixels()` runs the queue on a copy in memory, allocated on
//   the first read, so a texture that no backend ever reads (headless runs) costs
//   neither memory nor drawing. Any number of readers may read it, the offscreen
//   rasteriser among them.
// - Storage::Uploads: there is no copy in memory. `TakeChanges` paints each
//   queued area into a small patch of its own and hands it to the one backend
//   that uploads the texture, then forgets it. Only that backend can ever show
//   what was painted, which halves what the atlas costs in a window (the GPU's
//   copy is the only one).
// Painting and reading belong to one thread (the one that builds the frame;
// backends read while the frame is submitted).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    enum class Storage { Pixels, Uploads };

    // `rgba` holds width * height * 4 bytes; a wrong size gives nullptr (logged).
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba);
    // Reads an image file through the installed loader (SDL_image in the backend).
    // nullptr with a warning naming the file when it is missing, unreadable or no
    // loader is installed.
    static std::shared_ptr<Texture> Load(const std::string& file);

    // Transparent black texels.
    static std::shared_ptr<Texture> CreateBlank(int width, int height, Storage storage = Storage::Pixels);

    // Writes every texel of the area it is given: `rgba` points at the area's
    // top-left texel, and its rows lie `stride` texels apart. What it finds there
    // beforehand is not to be relied on.
    using Painter = std::function<void(std::uint8_t* rgba, int stride)>;
    void Paint(RectInt area, Painter painter);
    // Makes `area` transparent black.
    void Clear(RectInt area);

    using Loader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    static void SetLoader(Loader loader);
    static bool hasLoader();

    int width() const { return _width; }
    int height() const { return _height; }
    Storage storage() const { return _storage; }
    // Runs the queued work first. Always empty for Storage::Uploads (an error,
    // logged once).
    const std::vector<std::uint8_t>& pixels() const;
    std::uint64_t id() const { return _id; }
    // Grows with every Paint and Clear.
    std::uint64_t revision() const { return _revision; }

    // What changed after `revision` (NEVER: everything), as patches handed to
    // `sink` in the order they were painted; `rgba` points at the patch's
    // top-left texel, with rows `stride` texels apart, and lives until `sink`
    // returns. With Storage::Pixels that is one patch of the copy in memory over
    // every area changed (the whole texture when the change is older than the
    // changes kept). With Storage::Uploads, each queued area in turn, painted
    // there and then; a fresh texture's first patches clear it. Its changes are
    // handed out once: a second backend, or one that skipped a revision, gets
    // only what is still queued (an error, logged).
    static constexpr std::uint64_t NEVER = ~std::uint64_t{0};
    using PatchSink = std::function<void(RectInt area, const std::uint8_t* rgba, int stride)>;
    void TakeChanges(std::uint64_t revision, const PatchSink& sink) const;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, Storage storage = Storage::Pixels);

private:
    struct Change {
        std::uint64_t revision = 0;
        RectInt area;
    };
    struct Work {
        RectInt area;
        Painter painter;  // none: a clear
    };
    static constexpr std::size_t KEPT_CHANGES = 256;

    void Queue(RectInt area, Painter painter);
    RectInt ChangedSince(std::uint64_t revision) const;
    void HandPatches(std::uint64_t revision, const PatchSink& sink) const;

    int _width;
    int _height;
    Storage _storage;
    mutable std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    mutable std::vector<Work> _queued;
    std::vector<Change> _changes;  // the last KEPT_CHANGES, oldest first (Storage::Pixels)
    mutable std::uint64_t _handed = 0;  // the revision handed out up to (Storage::Uploads)
    mutable bool _complained = false;
};

}  // namespace engine

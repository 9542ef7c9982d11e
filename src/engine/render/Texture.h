#pragma once
// A bitmap in memory (8-bit RGBA, rows top to bottom). Backends upload it on first
// use and keep their copy while the Texture lives; `id` tells them apart, and
// `revision` tells them when to upload again.
//
// A blank texture is drawn into after it is made (the shape atlas): Paint queues
// a painter for an area, and the queued painters run in order the next time the
// pixels are read. The pixels themselves are allocated then too, so a texture
// that no backend ever reads (headless runs) costs neither memory nor drawing.
// Painting and the first read after it belong to one thread (the one that
// builds the frame); backends read the pixels while the frame is submitted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

class Texture {
public:
    // `rgba` holds width * height * 4 bytes; a wrong size gives nullptr (logged).
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba);
    // Reads an image file through the installed loader (SDL_image in the backend).
    // nullptr with a warning naming the file when it is missing, unreadable or no
    // loader is installed.
    static std::shared_ptr<Texture> Load(const std::string& file);

    // Transparent black pixels, allocated when first read.
    static std::shared_ptr<Texture> CreateBlank(int width, int height);

    // Writes into the whole texture's RGBA array (`width` pixels a row); it should
    // change nothing outside `area`.
    using Painter = std::function<void(std::uint8_t* rgba, int width)>;
    void Paint(RectInt area, Painter painter);

    using Loader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    static void SetLoader(Loader loader);
    static bool hasLoader();

    int width() const { return _width; }
    int height() const { return _height; }
    // Runs the queued painters first.
    const std::vector<std::uint8_t>& pixels() const;
    std::uint64_t id() const { return _id; }
    // Grows with every Paint.
    std::uint64_t revision() const { return _revision; }
    // The area painted after `revision` (empty if none; the whole texture when
    // that is longer ago than the changes kept).
    RectInt ChangedSince(std::uint64_t revision) const;

    Texture(int width, int height, std::vector<std::uint8_t> rgba);

private:
    struct Change {
        std::uint64_t revision = 0;
        RectInt area;
    };
    static constexpr std::size_t KEPT_CHANGES = 256;

    int _width;
    int _height;
    mutable std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    mutable std::vector<std::pair<RectInt, Painter>> _queued;
    std::vector<Change> _changes;  // the last KEPT_CHANGES, oldest first
};

}  // namespace engine

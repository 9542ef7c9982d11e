#pragma once
// A bitmap in memory (8-bit RGBA, rows top to bottom). Backends upload it on first
// use and keep their copy while the Texture lives; `id` tells them apart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    // `rgba` holds width * height * 4 bytes; a wrong size gives nullptr (logged).
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba);
    // Reads an image file through the installed loader (SDL_image in the backend).
    // nullptr with a warning naming the file when it is missing, unreadable or no
    // loader is installed.
    static std::shared_ptr<Texture> Load(const std::string& file);

    using Loader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    static void SetLoader(Loader loader);
    static bool hasLoader();

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::uint64_t id() const { return _id; }

    Texture(int width, int height, std::vector<std::uint8_t> rgba);

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
};

}  // namespace engine

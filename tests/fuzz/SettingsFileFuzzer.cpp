// Feeds bytes to the build settings file reader, as the file it reads at start-up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ISSettings.h"
#include "engine/core/Log.h"

namespace {

std::string gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    gPath = (std::filesystem::temp_directory_path() /
             ("plankwalk-fuzz-settings-" + std::to_string(::getpid()) + ".json")).string();
    std::atexit([] { std::filesystem::remove(gPath); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The inner block closes the stream before LoadFile opens the same path, so the bytes are
        // all on file by then; trunc drops what a longer earlier input left.
        std::ofstream out(gPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The values read are not checked: an input fails here when loading it crashes or throws.
    pw::ISSettings settings = pw::ISSettings::LoadFile(gPath);
    (void)settings;
    return 0;
}

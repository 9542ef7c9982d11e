/*
 * Turns a resource name into a shared clip whose length comes from the sound file's own bytes.
 * Load asks the cache first, then FindFile tries the main root and the extra roots, and ReadLength
 * tries the data as WAV and then as Ogg Vorbis. The outcome is stored under the name, with null
 * standing for a failure. Changing the roots drops the entries the change could make stale. The
 * cache is shared by the whole process and has no lock, so calls must not overlap between threads.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> gNextClipId{1};

struct ClipCache {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;  // nullptr: known missing
    std::string root;
    bool rootSet = false;
    std::vector<std::string> extraRoots;
    bool extraSet = false;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
ClipCache& Cache() {
    static ClipCache c;
    return c;
}

// Clips nothing plays or keeps; a name known to be missing stays known.
[[maybe_unused]] const bool gClipUnloader = Resources::AddUnloader([] {
    // A use count of 1 means the map holds the last reference. The result is the number of clips
    // dropped.
    return static_cast<std::size_t>(std::erase_if(
        Cache().clips, [](const auto& kv) { return kv.second != nullptr && kv.second.use_count() == 1; }));
});

// Reads little-endian at any alignment and on any host: the bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// In one read: the music is megabytes, and a character at a time took a good part
// of the game's start.
std::vector<unsigned char> ReadAll(const std::string& file) {
    // Opened at the end so that tellg gives the size. An empty file and a failed tellg (-1) both
    // yield an empty vector.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return {};
    return data;
}

// Walks the RIFF chunks until "data". The "fmt " chunk must come first, because the rate and block
// size are needed there. For example, 176400 data bytes in blocks of 4 are 44100 frames, which at
// 44100 Hz last 1 second.
float WavLength(const std::vector<unsigned char>& d, int* freq, int* chans) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return -1;
    std::uint32_t rate = 0, blockAlign = 0, channels = 0;
    std::size_t pos = 12;
    while (pos + 8 <= d.size()) {
        std::uint32_t size = U32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        std::size_t avail = d.size() - (pos + 8);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && avail >= 16) {
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) return -1;
            // The header may claim more than the file holds; a truncated file gets the length of
            // what is there.
            std::uint32_t bytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, avail));
            if (freq) *freq = static_cast<int>(rate);
            if (chans) *chans = static_cast<int>(channels);
            return static_cast<float>(static_cast<double>(bytes / blockAlign) / rate);
        }
        // Chunk bodies are padded to an even size: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1u);
    }
    return -1;
}

float OggLength(const std::vector<unsigned char>& d, int* freq, int* chans) {
    if (d.size() < 64 || std::memcmp(d.data(), "OggS", 4) != 0) return -1;
    // The Vorbis identification header sits in the first page.
    const unsigned char tag[7] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    std::size_t id = 0;
    // The bound keeps the rate's four bytes, at offsets 12 to 15 from the tag, inside the data.
    for (std::size_t i = 0; i + 16 < std::min<std::size_t>(d.size(), 512); ++i) {
        if (std::memcmp(&d[i], tag, 7) == 0) {
            id = i;
            break;
        }
    }
    // 0 can mean "not found" because offset 0 holds "OggS".
    if (id == 0) return -1;
    // The 7 tag bytes and a 4-byte version come before the channel count; the rate follows it.
    int channels = d[id + 11];
    std::uint32_t rate = U32(&d[id + 12]);
    if (rate == 0) return -1;
    // The last page's granule position counts the samples of the whole stream.
    for (std::size_t i = d.size() - 14; i > 0; --i) {
        // The backward scan starts 14 bytes from the end, so the granule bytes at i + 6 to i + 13
        // exist.
        if (std::memcmp(&d[i], "OggS", 4) == 0) {
            std::uint64_t granule = 0;
            // Little-endian, so the highest byte goes in first. A granule of 88200 at 44100 Hz
            // gives 2 seconds.
            for (int b = 7; b >= 0; --b) granule = granule << 8 | d[i + 6 + static_cast<std::size_t>(b)];
            if (freq) *freq = static_cast<int>(rate);
            if (chans) *chans = channels;
            return static_cast<float>(static_cast<double>(granule) / rate);
        }
    }
    return -1;
}

// Resource names stay inside the sounds folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

std::string FindFile(const std::string& name) {
    if (!SafeName(name)) return {};
    std::error_code ec;
    ClipCache& c = Cache();
    // The environment is read at most once, and not at all after AddSearchRoot.
    if (!c.extraSet) {
        c.extraSet = true;
        if (const char* env = std::getenv("PLANKWALK_GENERATED_ASSETS"); env && *env) c.extraRoots.emplace_back(env);
    }
    std::vector<std::string> roots{AudioClip::root()};
    roots.insert(roots.end(), c.extraRoots.begin(), c.extraRoots.end());
    // Order decides between duplicates: an earlier root wins, and within one root .wav wins over
    // .ogg.
    for (const auto& r : roots) {
        for (const char* ext : {".wav", ".ogg"}) {
            std::string f = r + "/sounds/" + name + ext;
            // With an error code the check does not throw; a path that cannot be examined counts
            // as absent.
            if (std::filesystem::is_regular_file(f, ec)) return f;
        }
    }
    return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string file, float length, int frequency, int channels)
    : _name(std::move(name)), _file(std::move(file)), _length(length), _frequency(frequency), _channels(channels),
      _id(gNextClipId++) {}

void AudioClip::SetRoot(std::string assetsDir) {
    // Setting the same root again keeps the cached clips.
    if (Cache().rootSet && Cache().root == assetsDir) return;
    Cache().root = std::move(assetsDir);
    Cache().rootSet = true;
    // Hits and misses both depend on the root. Clips still held elsewhere live on through their
    // shared pointers.
    Cache().clips.clear();
}

const std::string& AudioClip::root() {
    ClipCache& c = Cache();
    if (!c.rootSet) {
        const char* env = std::getenv("PLANKWALK_ASSETS");
        c.root = env && *env ? env : "assets";
        c.rootSet = true;
    }
    return c.root;
}

void AudioClip::AddSearchRoot(std::string dir) {
    ClipCache& c = Cache();
    c.extraSet = true;  // an explicit root replaces the environment's default
    for (const auto& r : c.extraRoots) {
        if (r == dir) return;
    }
    c.extraRoots.push_back(std::move(dir));
    // Names known to be missing may exist under the new root.
    std::erase_if(c.clips, [](const auto& kv) { return kv.second == nullptr; });
}

void AudioClip::ClearCache() { Cache().clips.clear(); }

// The content decides the format, not the extension. The outputs are written only on success.
float AudioClip::ReadLength(const std::string& file, int* frequency, int* channels) {
    std::vector<unsigned char> data = ReadAll(file);
    if (data.empty()) return -1;
    float len = WavLength(data, frequency, channels);
    if (len < 0) len = OggLength(data, frequency, channels);
    return len;
}

// Not entered in the cache, so Load does not find it by name. A negative length becomes 0.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), "", std::max(0.0f, lengthSeconds), 44100, 2);
}

// A search made here is not cached, so a later Load still does its own and can warn.
bool AudioClip::Exists(const std::string& name) {
    auto& clips = Cache().clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second != nullptr;
    return !FindFile(name).empty();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    auto& clips = Cache().clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::string file = FindFile(name);
    std::shared_ptr<AudioClip> clip;
    if (file.empty()) {
        Log::Warning(Str("Audio clip '", name, "' not found"));
    } else {
        int freq = 0, chans = 0;
        float len = ReadLength(file, &freq, &chans);
        if (len < 0) {
            Log::Warning(Str("Audio clip '", name, "' could not be read (", file, ")"));
        } else {
            clip = std::make_shared<AudioClip>(name, file, len, freq, chans);
        }
    }
    // Storing null as well keeps a failed name from being searched and warned about again.
    clips[name] = clip;
    return clip;
}

}  // namespace engine

#pragma once

#include "synth/AudioBuffer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pw::synth {

// One clip of the game: its resource name, what it must look like, and how to make it.
struct SoundEntry {
    std::string name;  // resource path, e.g. "Bridge_Sound/drop wood 1"
    int channels = 1;
    bool loop = false;  // played end to end again and again: the end must lead into the start
    double minSeconds = 0.0;
    double maxSeconds = 0.0;
    std::function<AudioBuffer()> render;
};

// Every sound the game asks for, in a fixed order.
const std::vector<SoundEntry>& SoundCatalogue();

// Where a clip lives under an output folder: the resource name as a relative path plus ".wav".
std::filesystem::path ClipPath(const std::filesystem::path& root, const std::string& name);

} // namespace pw::synth

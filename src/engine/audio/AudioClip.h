#pragma once
// A sound loaded by resource name: "Bridge_Sound/walk" is the file
// <root>/sounds/Bridge_Sound/walk.wav (or .ogg). Each name is looked up once: the
// clip, or its absence, is cached. A missing clip is one warning naming it; every
// play of it is silent.
//
// The clip knows its file and length (read from the file's header, so headless
// runs know how long a sound lasts); the audio backend decodes the samples.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // nullptr for a name without a readable .wav or .ogg file.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // True when Load would give a clip; never warns.
    static bool Exists(const std::string& name);
    // A clip without a file (tests, generated sounds): silent on real devices.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

    // Folder that holds the assets (the host sets it; default $PLANKWALK_ASSETS or "assets").
    static void SetRoot(std::string assetsDir);
    static const std::string& root();
    // A further folder searched after the root (sounds made at build time); the
    // default is $PLANKWALK_GENERATED_ASSETS when set.
    static void AddSearchRoot(std::string dir);
    static void ClearCache();

    const std::string& name() const { return _name; }
    const std::string& file() const { return _file; }
    float length() const { return _length; }  // seconds
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    std::uint64_t id() const { return _id; }

    // Length of a .wav or .ogg (Vorbis) file from its headers; negative when unreadable.
    static float ReadLength(const std::string& file, int* frequency = nullptr, int* channels = nullptr);

    AudioClip(std::string name, std::string file, float length, int frequency, int channels);

private:
    std::string _name;
    std::string _file;
    float _length;
    int _frequency;
    int _channels;
    std::uint64_t _id;
};

}  // namespace engine

#pragma once
// The runtime's audio: the backend every AudioSource plays through (the null one
// unless a host sets another), advanced once a frame.
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioSystem : public RuntimeSystem {
public:
    static AudioSystem& Get();
    static AudioSystem* Find();

    int order() const override { return 500; }
    void OnUpdate() override;

    // nullptr restores the null backend. The backend must outlive its use.
    void SetBackend(AudioBackend* backend) { _backend = backend; }
    AudioBackend& backend() { return _backend ? *_backend : _null; }
    NullAudioBackend& nullBackend() { return _null; }

private:
    NullAudioBackend _null;
    AudioBackend* _backend = nullptr;
};

}  // namespace engine

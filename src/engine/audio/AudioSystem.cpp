/*
 * Connects sources to the current runtime's audio system and advances its backend by unscaled
 * time, whatever the game's time scale.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return Runtime::Current().System<AudioSystem>(); }

AudioSystem* AudioSystem::Find() { return Runtime::Exists() ? Runtime::Current().FindSystem<AudioSystem>() : nullptr; }

void AudioSystem::OnUpdate() { backend().Update(Time::unscaledDeltaTime()); }

}  // namespace engine

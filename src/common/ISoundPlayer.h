#pragma once
// What the world's components need from the level's sound player: one-shot effects
// and looping effects addressed by sound name ("Bridge_Sound/walk"). The level's
// AudioController implements it; a component holding none stays silent.
//
// It is a component so that holders keep an engine::Ref to it, which resolves to
// nothing once the player is gone, instead of a raw pointer.
#include <string>

#include "engine/core/Component.h"

namespace pw {

class ISoundPlayer : public engine::Component {
public:
    // Plays the named effect once at `volume` (0..1) over whatever plays.
    virtual void PlayOneShot(const std::string& audioName, float volume) = 0;
    // Starts a looping effect; each start needs its own stop.
    virtual void PlayLoopSoundEffect(const std::string& audioName) = 0;
    // Stops one start of a looping effect; a name that is not looping is ignored.
    virtual void StopLoopSoundEffect(const std::string& audioName) = 0;
};

}  // namespace pw

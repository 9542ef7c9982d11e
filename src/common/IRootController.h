#pragma once
// What the world's pickups need from the application's root controller: its sound
// player and the in-level interface's key flight. The root controller implements it
// next to its other bases; a key looks for it among the components of the loaded
// scenes when it is created, and a level scene started on its own has none.
//
// Not a component itself, so the root controller stays a single engine::Component;
// holders keep an engine::Ref to the component and cast when they use it.
namespace pw {

class ISoundPlayer;
class IKeyFlight;

class IRootController {
public:
    virtual ~IRootController() = default;
    // The shared sound player; nullptr when there is none.
    virtual ISoundPlayer* SoundPlayer() = 0;
    // The in-level interface's key box; nullptr when no interface is shown.
    virtual IKeyFlight* KeyFlight() = 0;
};

}  // namespace pw

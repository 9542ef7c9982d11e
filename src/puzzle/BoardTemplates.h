#pragma once
// The board's own templates, registered at their resource paths: the slot
// highlights a held bar shows, the anchor marker a held joint lights up, the
// automatic joint the board pins support bars with, the build effect and the road
// preview's beam and its connected / disconnected effects. Call Register once at start-up,
// after the game's art (GameArt) they draw with (and after the piece catalogue's
// templates, or before: they do not depend on each other).
namespace pw {

class BoardTemplates {
public:
    static void Register();

    // The automatic joint put on an empty anchor at the end of a support bar.
    static constexpr const char* AUTOMATIC_JOINT = "Prefabs/Board/Joint";
    // As light as the player's joints (the catalogue's "joint"), so a bar pinned
    // automatically carries as one pinned by hand.
    static constexpr float AUTOMATIC_JOINT_MASS = 0.1f;
};

}  // namespace pw

#pragma once
// The contact sheet of the stickman's skins: every skin the skeleton draws, in the
// order of Stickman::SKINS, as a standing figure beside its avatar ("avatar_<id>")
// on a tile named with the id. Look at it after a change to the skeleton file:
//
//     plankwalk --headless --scene SkinSheet --frames 2 --screenshot skins.png
namespace pw {

// Registers the scene "SkinSheet".
void RegisterSkinSheet();

}  // namespace pw

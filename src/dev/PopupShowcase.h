#pragma once
// Scenes to look at popups over a real scene: "PopupComplete", "PopupSaveMe",
// "PopupGetPrize", "PopupUnlockDecor" (a won sofa), "PopupOpenChest" (two chests
// opened), "PopupSkins" (a few skins owned, one previewed) and "PopupUnlockSkin"
// (a won knight's skin) open Level1 at its
// third board under a stand-in for the application's root controller and show the
// popup once play is open; "PopupDecor" opens the lobby and shows the decor panel
// over its room; "PopupSetting" and "PopupRate" (four stars picked) show over
// Level1 too, and "PopupNewPuzzleItem" opens Level5, which announces its weight as
// play opens. Nothing is credited or spent and no level is booked; the gem box
// shows the saved gems.
namespace pw {

// Registers the scenes (Level1 must be registered to show them over it).
void RegisterPopupShowcase();

}  // namespace pw

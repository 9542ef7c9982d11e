#pragma once
// The saved records' JSON text as a new player's records are written: the
// defaults, member for member in their table order.

namespace data_tests {

inline const char* const DEFAULT_USER =
    R"({"CurrentLevel":0,"Gem":0,"Key":0,"IsFirstOpen":true,"IsFirstTimePlaying":true,"IsShowIntro":false,)"
    R"("IsAcceptGDPR":false,"IsReceiveFreeSkin":false})";
inline const char* const DEFAULT_SETTING =
    R"({"HasRate":false,"Sound":true,"Music":true,"Notification":true,"Vibration":false,)"
    R"("UndoRedo":true,"KeepBuild":true,"Hints":true,"DesktopKeys":true,)"
    R"("SpeedControls":true,"StressView":true,"FailureLine":true,"LevelSelect":true})";
inline const char* const DEFAULT_SAVE_GAME =
    R"({"NumLevelCompleted":0,"NumVideoAdView":0,"NumInterAdView":0,"UserActiveSession":0,"UserActiveDay":0,)"
    R"("LastActiveDateTime":"0001-01-01T00:00:00","keysObtain":[],"selectedSkin":"default_skin",)"
    R"("unlockedSkins":["default_skin"],"unlockedDecors":[],"lastUnlockDecor":null,)"
    R"("SelectedDecors":{"Wall":null,"Floor":null,"Carpet":null,"Curtain":null,"Light":null,"Sofa":null,"Table":null},)"
    R"("currentStage":0,"levelStatistic":{"level":0,"dieCounts":{}},"announcedPuzzleItems":[]})";

}  // namespace data_tests

#pragma once
// The game's fixed constants, and the interface size in reference units that the
// root controller works out from the window when it is created.
namespace pw {

class CONST {
public:
    // Reference size of the user interface.
    static constexpr int CANVAS_WIDTH = 1080;
    static constexpr int CANVAS_HEIGHT = 1920;
    static constexpr float CANVAS_SCALE = 0.01f;

    // Interface size in reference units: 0 until the root controller is created,
    // then 1080 wide and as high as the window's shape gives (see ScreenHeightFor).
    static inline int SCREEN_WIDTH = 0;
    static inline int SCREEN_HEIGHT = 0;
    // `pixelHeight` * 1080 / `pixelWidth` in integer arithmetic (the remainder is
    // dropped); 0 for a width below 1.
    static constexpr int ScreenHeightFor(int pixelWidth, int pixelHeight) {
        return pixelWidth < 1 ? 0 : static_cast<int>(static_cast<long long>(pixelHeight) * CANVAS_WIDTH / pixelWidth);
    }

    // Store keys of the saved records.
    static constexpr const char* PLAYER_PREF_SAVE_GAME_DATA = "SaveGameData";
    static constexpr const char* PLAYER_PREF_SETTING_DATA = "SettingData";
    static constexpr const char* PLAYER_PREF_USER_DATA = "UserData";

    static constexpr const char* VERSION_NAME = "0.1";
    // The HUD offers an update when the remote latest version code is greater.
    static constexpr int VERSION_CODE = 1;
    // A level position at or above this leads to the "LevelComingSoon" scene.
    static constexpr int MAX_LEVEL = 80;
};

}  // namespace pw

#pragma once
// Where everything of the lobby sits: the stickman in the middle of its room (the
// room's places are RoomLayout's), the gem box in the top-right corner, the level caption with the
// level's stage marks under it, Play at the bottom, the skin and decoration
// buttons either side of it. Canvas units from the screen's centre (y up); the
// stickman in world metres before a camera that frames it.
#include "engine/core/Vector2.h"

namespace pw {

class UILobbyController;

class LobbyLayout {
public:
    // Builds the lobby and its controller in the scene being built.
    static UILobbyController* Build();
    // The number of boards of the level at the player's position (3 when unknown).
    static int CurrentLevelBoards();

    static constexpr float CAMERA_SIZE = 2.6f;  // half the view's height, metres
    static constexpr float STICKMAN_SCALE = 1.1f;
    static constexpr engine::Vector2 STICKMAN_FEET{0.0f, -0.85f};  // on the room's floor
    static constexpr engine::Vector2 CAPTION_POSITION{0.0f, 620.0f};
    static constexpr engine::Vector2 CAPTION_SIZE{900.0f, 160.0f};
    static constexpr int CAPTION_TEXT_SIZE = 110;
    static constexpr float STAGES_Y = 480.0f;
    static constexpr float STAGE_SPACING = 130.0f;
    static constexpr float STAGE_SIZE = 90.0f;
    static constexpr float BOSS_SIZE = 48.0f;
    static constexpr engine::Vector2 PLAY_POSITION{0.0f, -640.0f};
    static constexpr engine::Vector2 PLAY_SIZE{520.0f, 200.0f};
    static constexpr int PLAY_TEXT_SIZE = 96;
    static constexpr engine::Vector2 SIDE_SIZE{200.0f, 200.0f};
    static constexpr float SIDE_X = 390.0f;
    static constexpr int SIDE_TEXT_SIZE = 40;
    static constexpr const char* PLAY = "PLAY";
    static constexpr const char* SKINS = "SKINS";
    static constexpr const char* DECOR = "ROOM";
};

}  // namespace pw

#pragma once
// Builds the camera rig and scenery of a level scene from code: the camera with
// its rooms and two cinematics, the sky, the city on the horizon, the clouds, the
// islands under the boards' ends, and the win confetti. Level scenes call these
// while they are built; each piece can also be set up by hand.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pw {

class CameraController;
class ThemeManager;
class WinConfettiEffect;
class WaterArea;

struct SceneryLayout {
    float left = -10.0f;    // world x where the level's scenery begins
    float right = 10.0f;    // ... and ends
    float horizon = 0.0f;   // world y of the still water
    float cloudHeight = 5.2f;  // clouds drift this far above the horizon
    float cityScale = 0.55f;   // the city is far away
};

class SceneryBuilder {
public:
    // Registers the cloud template (CLOUD_TEMPLATE). Safe to repeat.
    static void Register();

    // The main camera, its rig and rooms (one per board, in order, centred on it)
    // and cinematics: the begin one shows the last board (the goal) and travels
    // back over the boards to the first; the end one pulls out over the whole level.
    static CameraController* BuildCamera(const std::vector<engine::GameObject*>& boards);
    // Sky, city, clouds and the ThemeManager that paints them (and `water`, when
    // given) with the theme it is handed. The manager applies it on its first frame.
    static ThemeManager* BuildScenery(const SceneryLayout& layout, engine::GameObject* water = nullptr);
    // An island: the ground (IslandTerrain) with its pattern laid over it
    // (IslandPattern), both through the same control points (local to `at`).
    static engine::GameObject* BuildIsland(const std::string& name, engine::Vector2 at,
                                           std::vector<engine::Vector2> points, engine::Transform* parent = nullptr);
    // Confetti from the view's two lower corners (children of `camera`) and the
    // praise text on an interface canvas of its own; starts hidden.
    static WinConfettiEffect* BuildWinConfetti(engine::GameObject& camera);

    static constexpr const char* CLOUD_TEMPLATE = "Prefabs/World/Cloud";
    static constexpr const char* PRAISE_TEXT = "Perfect!";
    // A board's room before SetRoomSize scales it to the board. Small enough that
    // on every board the crossing (the stickman at the start and the goal, which the
    // level frames in the room) decides the view, so a wide board is drawn as large
    // as its crossing allows: with 6.2 x 10 a ten-wide board got 17 m of view for a
    // 14.4 m crossing, 30 px a cell in a 518 px window.
    static constexpr float ROOM_WIDTH = 5.2f;
    static constexpr float ROOM_HEIGHT = 9.0f;
    // The camera's resting view (half its height), which the cinematics zoom from.
    static constexpr float BASE_VIEW_HALF_HEIGHT = 5.5f;
    // The end view's margins past the outer boards' centres: the banks and the
    // stickman cheering a little beyond the last board's end.
    static constexpr float END_VIEW_MARGIN_X = 4.65f;
    static constexpr float END_VIEW_MARGIN_Y = 5.0f;
    // The end view's widest pull-out, as a multiple of a room's view: enough for a
    // level of three boards spread over about 30 m on a portrait screen.
    static constexpr float MAX_END_ZOOM = 6.0f;
    // Sorting orders in the "Background" layer, back to front.
    static constexpr int SKY_ORDER = -100;
    static constexpr int CLOUD_ORDER = -80;
    static constexpr int CITY_ORDER = -60;
    static constexpr int ISLAND_ORDER = -20;
};

}  // namespace pw

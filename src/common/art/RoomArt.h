#pragma once
// The pictures of the lobby room: for each of its seven decoration places (wall,
// floor, window curtain, carpet, sofa, table, light) a few styles the player can
// buy, and the plain wall and floor a new room has. Each is a shape sprite under
// "Room/<Name>" ("Room/WallBrick"), drawn flat in the game's palette.
//
// Sizes are hundreds of canvas units, the size of the room place the picture is
// made for, so an image of that place shows it unstretched; in a square tile it is
// drawn with its aspect kept. The decor panel's tiles ("Panel/DecorTile",
// "Panel/DecorTileChosen") and the prize chest's body and lid ("Prize/ChestBody",
// "Prize/ChestLid") are registered with them.
#include <string>
#include <vector>

#include "engine/render/ShapeArt.h"

namespace pw {

class RoomArt {
public:
    // Whether `path` ("Room/<Name>") is one of the room's pictures.
    static bool Has(const std::string& path);
    // Every picture's sprite path, in a fixed order.
    static const std::vector<std::string>& Paths();
    // The picture of a path; an empty art for an unknown one.
    static engine::ShapeArt Make(const std::string& path);
    // Registers every picture as a shape sprite; calling it again changes nothing.
    static void Register();

    static constexpr const char* PREFIX = "Room/";
    // What a room without a chosen wall or floor shows.
    static constexpr const char* WALL_DEFAULT = "Room/WallPlain";
    static constexpr const char* FLOOR_DEFAULT = "Room/FloorPlain";
    static constexpr const char* TILE = "Panel/DecorTile";
    static constexpr const char* TILE_CHOSEN = "Panel/DecorTileChosen";
    static constexpr const char* CHEST_BODY = "Prize/ChestBody";
    static constexpr const char* CHEST_LID = "Prize/ChestLid";
};

}  // namespace pw

#pragma once
// The goal's, the key's and the start marker's templates, registered at their
// resource paths, with the art they show and the effects they make: the idle
// glow on a goal ("Bridge FX/Prefab/Item_Idle") and the burst where a key is taken.
// Call Register once at start-up, after the game's art (GameArt) it draws with.
//
// The builders fill an object being made (a scene or a template under
// construction), so a caller can still change the fields before Awake reads them.
#include <string>

namespace engine {
class GameObject;
}

namespace pw {

class CheckPoint;
class Key;

class PickupTemplates {
public:
    static void Register();

    // A goal showing `item` ("flag", "trophy", "star", "gem" or "key", the pictures
    // the stickman can hold); with `attach` the stickman takes it on touching.
    static CheckPoint* BuildCheckPoint(engine::GameObject& root, const std::string& item = "flag", bool attach = false);
    static Key* BuildKey(engine::GameObject& root);

    // Sprite path of an item's picture; the flag's for an unknown item.
    static const char* ItemSprite(const std::string& item);

    static constexpr const char* GOAL = "Prefabs/World/Goal";
    static constexpr const char* KEY = "Prefabs/World/Key";
    static constexpr const char* START_POSITION = "Prefabs/World/StartPosition";
    static constexpr const char* ITEM_IDLE = "Bridge FX/Prefab/Item_Idle";
    static constexpr const char* KEY_OBTAIN = "Bridge FX/Prefab/Key_Obtain";
    static constexpr const char* FLAG_SPRITE = "Shapes/Goal/Flag";
    static constexpr const char* TROPHY_SPRITE = "Shapes/Goal/Trophy";
    // Over the road and the bars, under the stickman.
    static constexpr int SORTING_ORDER = 5;
};

}  // namespace pw

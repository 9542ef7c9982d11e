#pragma once
// The lobby's level caption: "LEVEL N" for the next level to play, or "COMING
// SOON" once the player has gone past the last playable entry of the level order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace pw {

class LevelProgess : public engine::Component {
public:
    // --- Set when the lobby is built.
    engine::Ref<engine::Text> levelText;

    // Writes Caption(CurrentLevel, the level order's length) into levelText.
    void Init();
    // N = currentLevel + 1: "LEVEL N" while N is below `orderLength`, else "COMING SOON".
    static std::string Caption(int currentLevel, int orderLength);

    static constexpr const char* COMING_SOON = "COMING SOON";
};

}  // namespace pw

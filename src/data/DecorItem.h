#pragma once
// One decor item of the lobby room, as the catalogue folder "Decors" holds it: its
// id, the picture shown in lists and popups, the picture put in the room, and the
// room place it goes to. Pictures are sprite paths (the room's shape art).
#include <string>

#include "data/DecorCategory.h"

namespace pw {

struct DecorItem {
    std::string id;
    std::string icon;
    std::string displaySprite;
    DecorCategory category = DecorCategory::Wall;
};

}  // namespace pw

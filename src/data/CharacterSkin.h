#pragma once
// One skin the stickman can wear, as its record under assets/Skins/ reads:
//
//   { "skinName": "Cowboy", "skin": "cowboy", "avatar": "avatar_cowboy" }
//
// `skin` is the id: the name of the skin in the stickman's skeleton, the key in
// the saved lists and in the skin rules. `avatar` is the resource name of its
// picture in lists and prize displays (a shape sprite or a picture file); a skin
// whose picture is not there shows a plain stickman instead.
#include <string>

namespace pw {

struct CharacterSkin {
    std::string skinName;  // shown to the player; also in analytics position names
    std::string skin;      // the id
    std::string avatar;

    bool operator==(const CharacterSkin&) const = default;
};

}  // namespace pw

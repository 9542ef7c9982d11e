#pragma once
// Reads one decoration of a level file into a LevelDecoration, checking every
// field (unknown ones too, so a misspelt name is never passed over), the art
// names against DecorArt, and a skeleton's skin and animations against the
// skeleton files.
//
//   {"name": "Boat", "art": "Boat", "position": [x, y], "scale": 1 or [sx, sy],
//    "rotation": 0, "order": 6, "flipX": false, "opacity": 1,
//    "variants": ["Boat", "BoatBlue"],
//    "tweens": [{"when": "start", "type": "Move", "to": [x, y], "rotation": 0,
//                "duration": 4, "delay": 0.5, "easing": "OutSine",
//                "jumpPower": 0.4, "targetOpacity": 0}]}
//   {"name": "Friend", "skeleton": "stickman", "skin": "baseball", "position": [x, y],
//    "animationStart": "idle", "animationResults": ["win_pump", "win"],
//    "resultDelay": 0.4, "clearAll": false, "randomAnimation": false}
#include <optional>

#include "level/LevelDecoration.h"

namespace pw {

class ContentObject;
class SkeletonCatalogue;

class DecorationReader {
public:
    // Every problem is recorded in the object's reader; none when there was any.
    // Without `skeletons` a skeleton's skin and animation names are not checked.
    static std::optional<LevelDecoration> Read(const ContentObject& decoration, const SkeletonCatalogue* skeletons);
};

}  // namespace pw

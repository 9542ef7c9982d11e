#pragma once
// One decorative object of a level, as its level file places it: a picture from
// DecorArt (or a decorative skeleton), where it stands, how it is drawn, and the
// tweens and animations it plays when the level starts or is won. Decorations
// never collide and always draw on the "Background" layer, behind the boards.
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
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "world/scenery/SceneryTween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pw {

// A tween of a decoration: TweenWhenStart ("start") or TweenWhenSuccess ("success").
struct DecorationTween {
    bool onSuccess = false;
    SceneryTween::Kind type = SceneryTween::Kind::Move;
    bool hasTo = false;
    engine::Vector2 to;    // world position of the destination (Move, Jump)
    bool hasRotation = false;
    float rotation = 0.0f;  // degrees, the destination's rotation (Rotate)
    float duration = 1.0f;  // seconds
    float delay = 0.0f;     // seconds
    engine::Ease easing = engine::Ease::Linear;
    float jumpPower = 0.0f;      // metres (Jump)
    float targetOpacity = 0.0f;  // 0..1 (Opacity)
};

class LevelDecoration {
public:
    // Builds the decoration as a child of `parent`, placed in world space; each
    // tween's destination becomes a hidden object under `destinations`.
    engine::GameObject* Build(engine::Transform& parent, engine::Transform& destinations) const;

    // The easing of a name as written in level files ("OutSine"); false for none.
    static bool EaseNamed(const std::string& name, engine::Ease& out);
    // Whether `name` is a decorative skeleton ("stickman", "octopus", ...).
    static bool IsSkeleton(const std::string& name);

    std::string name;
    std::string art;       // a DecorArt picture, or empty for a skeleton
    std::string skeleton;  // a skeleton name, or empty for a picture
    std::string skin;      // skeleton only; empty keeps the default skin
    engine::Vector2 position;
    engine::Vector2 scale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees
    int order = 0;          // order in the "Background" layer
    bool flipX = false;     // mirrored (negative scale x), so a FlipX tween turns it back
    float opacity = 1.0f;   // pictures only
    std::vector<std::string> variants;  // pictures picked from at random on the first frame
    std::vector<DecorationTween> tweens;
    std::string animationStart;                 // skeleton only
    std::vector<std::string> animationResults;  // skeleton only
    float resultDelay = 0.0f;                   // seconds before the results; 0 plays at once
    bool clearAll = false;
    bool randomAnimation = false;  // starts on a random animation of its skeleton
};

}  // namespace pw

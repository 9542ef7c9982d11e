#pragma once
// Where the lobby room's seven decoration places sit, and the room built from
// them: a canvas drawn behind the world, so the stickman stands in front of the
// wall, on the floor, between the table and the sofa. Canvas units from the
// screen's centre (y up); the floor line is where the lobby's stickman stands.
#include <map>

#include "data/DecorCategory.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace pw {

class DecorImage;

class RoomLayout {
public:
    struct Place {
        DecorCategory category;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    // Builds the room in the scene being built: every place empty but the wall's
    // and the floor's default pictures, until the decor manager fills them.
    static std::map<DecorCategory, engine::Ref<DecorImage>> Build();

    static constexpr float FLOOR_Y = -300.0f;
    // Back to front.
    static constexpr Place PLACES[] = {
        {DecorCategory::Wall, {0.0f, 330.0f}, {1080.0f, 1260.0f}},
        {DecorCategory::Floor, {0.0f, -630.0f}, {1080.0f, 660.0f}},
        {DecorCategory::Curtain, {-290.0f, 180.0f}, {400.0f, 520.0f}},
        {DecorCategory::Light, {-400.0f, 760.0f}, {180.0f, 400.0f}},
        {DecorCategory::Carpet, {0.0f, -330.0f}, {760.0f, 110.0f}},
        {DecorCategory::Table, {-330.0f, -200.0f}, {300.0f, 220.0f}},
        {DecorCategory::Sofa, {290.0f, -170.0f}, {440.0f, 280.0f}},
    };
    static constexpr float EFFECT_HEIGHT = 26.0f;
    static constexpr int CANVAS_ORDER = -10;
};

}  // namespace pw

#pragma once
// The stickman standing in a popup, dressed in a skin and idling: the skin
// collection's preview and the skin-unlocked popup's new skin. The figure is the
// real skeleton drawn on the interface canvas (engine::SkeletonGraphic), so a
// preview shows exactly what the level and the lobby will show.
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace pw {

class SkinPreview {
public:
    // A figure under `parent` with its feet at `feet` (canvas units, y up) and
    // `height` canvas units tall, idling on while a popup pauses the game.
    static engine::SkeletonAnimation* Build(engine::Transform* parent, engine::Vector2 feet, float height);
    // Dresses the figure in skin `id` (an id the skeleton lacks wears the base look,
    // logged) and keeps it idling; returns the skin now worn, "" without a figure.
    static std::string Wear(engine::SkeletonAnimation* figure, const std::string& id);

    static constexpr const char* IDLE = "idle";
};

}  // namespace pw

#pragma once
// The short show of a road: light trails (beams) run along the path anchor by
// anchor, with a connected effect at the start and, once the trails have arrived,
// a connected or disconnected effect where the path ends. Its objects live on by
// themselves; the beams fade and remove themselves.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Component;
}

namespace pw {

class Anchor;

class RoadPreview {
public:
    // `owner` runs the delayed end effect and carries the beams' sequence, so the
    // preview ends with it.
    explicit RoadPreview(engine::Component& owner) : _owner(owner) {}

    // Plays the preview of `path` (start first) with its running `costs`: with an
    // empty path only the disconnected effect under `start`. A step that costs
    // nothing (a portal jump) gets no beam. `roadFound` picks the end effect;
    // `scale` widens the beams.
    void RenderRoadAnimation(const std::vector<engine::Ref<Anchor>>& path, const std::vector<float>& costs,
                             Anchor* start, bool roadFound, float scale);
    // A copy of the template `particle` at `position`, at top level, `delay` game
    // seconds from now.
    engine::Routine DelayInstantiate(std::string particle, engine::Vector3 position, float delay);

    static constexpr const char* VFX_ROAD_CHECK = "Bridge FX/Prefab/VFX_RoadCheck";
    static constexpr const char* VFX_CONNECTED = "Bridge FX/Prefab/VFX_Connected";
    static constexpr const char* VFX_DISCONNECTED = "Bridge FX/Prefab/VFX_Disconnected";
    // Seconds each beam takes from one anchor to the next.
    static constexpr float BEAM_STEP = 0.1f;
    // Seconds before the first beam sets off.
    static constexpr float BEAM_LEAD = 0.05f;

private:
    engine::Component& _owner;
};

}  // namespace pw

#pragma once
// The sky's clouds: they drift from the manager's own position (right of the sky)
// to `endPoint` (left of it). The sky is pre-warmed when the theme starts the
// clouds, so it is already full when the level opens; after that a cloud enters
// at the start every `spawnInterval` seconds for as long as the manager lives.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "world/scenery/ThemeProfile.h"

namespace pw {

class Cloud;

class CloudManager : public engine::Component {
public:
    // Takes the theme's clouds, fills the sky between the end point and the start,
    // and schedules the first spawn after spawnInterval. A later call only changes
    // the look of the clouds already drifting and of those to come.
    void InitCloud(const ThemeProfile& profile);
    // A cloud at world (x, y + a random height error), a child of the manager.
    // nullptr (logged) when the template is missing.
    Cloud* SpawnCloud(float x, float y);

    // --- Configuration.
    std::string cloudPrefab;  // template path of a cloud
    engine::Ref<engine::GameObject> endPoint;
    float spawnInterval = 8.0f;           // seconds
    float cloudSpeed = 0.2f;              // world units per second
    float distancePerPrewarmCloud = 2.5f; // world units between pre-warmed clouds
    float cloudHeightError = 1.0f;        // world units up or down

    engine::Vector3 startPosition() const { return _startPosition; }
    const ThemeProfile& profile() const { return _profile; }
    bool initialized() const { return _initialized; }
    // The clouds drifting now, in spawn order.
    std::vector<Cloud*> clouds() const;

    void Awake() override;

private:
    void Prewarm();
    engine::Routine SpawnLoop();
    float EndX() const;

    engine::Vector3 _startPosition;
    ThemeProfile _profile;
    bool _initialized = false;
};

}  // namespace pw

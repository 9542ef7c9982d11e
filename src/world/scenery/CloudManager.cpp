/*
 * Keeps a line of clouds moving from the manager's position to the end point. The first InitCloud
 * stores the theme, fills the line through Prewarm and starts SpawnLoop; both create clouds
 * through SpawnCloud. Each cloud then moves and destroys itself, so the manager keeps no list and
 * reads its children when it needs them.
 */
#include "world/scenery/CloudManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "world/scenery/Cloud.h"

namespace pw {

using engine::Log;
using engine::Str;

void CloudManager::Awake() { _startPosition = transform().position(); }

// Without an end point this is the start itself, which leaves no distance to fill.
float CloudManager::EndX() const {
    engine::GameObject* end = endPoint.Get();
    return end ? end->transform().position().x : _startPosition.x;
}

void CloudManager::InitCloud(const ThemeProfile& profile) {
    // Stored before the early return below, so clouds spawned later also take the new theme.
    _profile = profile;
    if (_initialized) {
        // A theme change restyles the sky rather than filling it twice.
        for (Cloud* cloud : clouds()) {
            if (!_profile.clouds.empty())
                cloud->SetSprite(_profile.clouds[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(_profile.clouds.size())))]);
        }
        return;
    }
    _initialized = true;
    if (!endPoint) {
        // Without an end no cloud could ever leave the sky.
        Log::Warning(Str("CloudManager '", gameObject().name(), "': no end point; no clouds"));
        return;
    }
    Prewarm();
    if (spawnInterval > 0.0f) {
        StartRoutine(SpawnLoop());
    } else {
        // A zero interval would spawn a cloud every frame.
        Log::Warning(Str("CloudManager '", gameObject().name(), "': spawn interval ", spawnInterval,
                         " s; no clouds will follow the first"));
    }
}

void CloudManager::Prewarm() {
    if (distancePerPrewarmCloud <= 0.0f) {
        Log::Warning(Str("CloudManager '", gameObject().name(), "': distance per pre-warm cloud ",
                         distancePerPrewarmCloud, "; the sky starts empty"));
        return;
    }
    const float e = EndX();
    const float x = _startPosition.x;
    // Rounding up keeps the gaps no wider than asked: a span of 21 at 2.5 gives 9 clouds about
    // 2.33 apart. When the start is not right of the end, the count is zero or less and the loop
    // does not run.
    const int n = static_cast<int>(std::ceil((x - e) / distancePerPrewarmCloud));
    for (int i = 0; i < n; ++i) SpawnCloud(e + (x - e) / static_cast<float>(n) * static_cast<float>(i), _startPosition.y);
}

engine::Routine CloudManager::SpawnLoop() {
    for (;;) {
        // The wait comes first because the pre-warmed clouds already fill the line up to one gap
        // before the start.
        co_await engine::WaitForSeconds(spawnInterval);
        SpawnCloud(_startPosition.x, _startPosition.y);
    }
}

Cloud* CloudManager::SpawnCloud(float x, float y) {
    engine::GameObject* go = engine::Templates::Instantiate(cloudPrefab, &transform());
    if (!go) return nullptr;
    Cloud* cloud = go->GetComponent<Cloud>();
    if (!cloud) cloud = go->AddComponent<Cloud>();
    // A theme without clouds leaves the template's own sprite in place.
    if (!_profile.clouds.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(_profile.clouds.size()));
        cloud->SetSprite(_profile.clouds[static_cast<std::size_t>(pick)]);
    }
    float height = engine::Random::Range(-cloudHeightError, cloudHeightError);
    go->transform().SetPosition({x, y + height, 0.0f});
    // The end x is handed over once, so moving the end point later affects only clouds spawned
    // after that.
    cloud->StartFloating(cloudSpeed, EndX());
    return cloud;
}

std::vector<Cloud*> CloudManager::clouds() const {
    std::vector<Cloud*> out;
    engine::Transform& t = const_cast<CloudManager*>(this)->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        // A destroyed cloud can still be among the children for a while, and must not be restyled
        // or counted.
        if (child.destroyPending()) continue;
        if (Cloud* cloud = child.GetComponent<Cloud>()) out.push_back(cloud);
    }
    return out;
}

}  // namespace pw

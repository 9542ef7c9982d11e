#pragma once
// The prize chest's animation, a small track player over the chest's body, lid
// and glow (interface images): "idle_idle" the closed chest breathing, "action"
// shaking and throwing its lid open (once, ACTION_TIME), "idle" open with its
// glow pulsing. Like a skeleton's track 0: SetAnimation replaces what plays and
// empties the queue, AddAnimation queues one to follow the current one.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace pw {

class PrizeChest : public engine::Component {
public:
    engine::Ref<engine::RectTransform> body;
    engine::Ref<engine::RectTransform> lid;
    engine::Ref<engine::Image> glow;

    // Only track 0 exists; other tracks are ignored.
    void SetAnimation(int track, const std::string& name, bool loop);
    void AddAnimation(int track, const std::string& name, bool loop, float delay);
    const std::string& currentAnimation() const { return _current.name; }
    bool HasAnimation(const std::string& name) const;

    void Awake() override;
    void Update() override;

    static constexpr const char* IDLE_IDLE = "idle_idle";
    static constexpr const char* ACTION = "action";
    static constexpr const char* IDLE = "idle";
    static constexpr float ACTION_TIME = 0.9f;

private:
    struct Entry {
        std::string name;
        bool loop = false;
        float delay = 0.0f;
    };
    void Pose();
    float Duration(const std::string& name) const;

    Entry _current;
    float _time = 0.0f;
    std::deque<Entry> _queue;
    engine::Vector2 _bodyRest;
    engine::Vector2 _lidRest;
};

}  // namespace pw

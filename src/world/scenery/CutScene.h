#pragma once
// A cut scene: the timeline on the same object (a TimelineDirector), played on
// request. While the component is enabled, the end of the timeline invokes
// completeAction when one is set.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace pw {

class TimelineDirector;

class CutScene : public engine::Component {
public:
    // Starts the timeline from its beginning; logged when there is none.
    void Play();

    std::function<void()> completeAction;

    TimelineDirector* director() const { return _director.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<TimelineDirector> _director;
    engine::Event<>::Handle _listener = 0;
};

}  // namespace pw

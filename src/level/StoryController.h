#pragma once
// A story scene's controller: the cut scene between two levels. The timeline on
// its own object (a TimelineDirector) plays the scene; the stickman in it is the
// skeleton under the scene object named "Main", dressed in the saved skin
// (SaveGameData::selectedSkin) on the first frame. When the timeline has run to
// its end inside the application, the level sequencer loads the next level (the
// sequencer advanced the position before it loaded the story).
//
// Without a root controller (the scene opened alone) the cut scene plays and
// stops there.
#include <string>

#include "common/BaseController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace pw {

class TimelineDirector;

class StoryController : public BaseController {
public:
    // --- Found when the controller is created (the layout may set them before).
    engine::Ref<engine::Component> MainController;
    engine::Ref<TimelineDirector> director;
    engine::Ref<engine::SkeletonAnimation> character;

    bool isHasMainController() const { return _isHasMainController; }
    // The timeline has ended and the next level was asked for (once).
    bool finished() const { return _finished; }

    // Puts the saved skin on the stickman, in its set-up pose, posed at once.
    void UpdateCharacterSkin();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr const char* CHARACTER_OBJECT = "Main";

private:
    void FindParts();
    void OnTimelineStopped();

    bool _isHasMainController = false;
    bool _finished = false;
    engine::Event<>::Handle _listener = 0;
    engine::Ref<TimelineDirector> _listened;
};

}  // namespace pw

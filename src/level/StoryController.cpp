/*
 * Finds the timeline and the stickman, dresses the figure, and turns the timeline's stop into a
 * request for the next level. Waking, starting and enabling each look for the parts again, filling
 * only references that are still empty. The stop listener lives from enabling to disabling, so a
 * disabled controller does not react to its timeline.
 */
#include "level/StoryController.h"

#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/scenery/TimelineDirector.h"

namespace pw {

using engine::Log;

void StoryController::Awake() {
    BaseController::Awake();
    // Asks the base class only when the layout set nothing. It is kept as a Component and cast
    // back to IRootController when the story ends.
    if (!MainController) MainController = dynamic_cast<engine::Component*>(BaseController::MainController());
    _isHasMainController = static_cast<bool>(MainController);
    Log::Info(std::string("Is Has Main Controller: ") + (_isHasMainController ? "True" : "False"));
    FindParts();
}

void StoryController::FindParts() {
    if (!director) director = gameObject().GetComponent<TimelineDirector>();
    if (!character) {
        if (engine::GameObject* main = engine::GameObject::Find(CHARACTER_OBJECT))
            character = main->GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
}

void StoryController::Start() {
    BaseController::Start();
    // A scene still being built when this woke may have placed its parts since.
    FindParts();
    if (!character) Log::Warning("StoryController: no stickman under \"Main\"");
    UpdateCharacterSkin();
}

void StoryController::UpdateCharacterSkin() {
    engine::SkeletonAnimation* figure = character.Get();
    if (!figure) return;
    const std::string& skin = DataManager::Instance().SaveGameData().selectedSkin;
    if (!figure->skeleton().SetSkin(skin)) Log::Warning("StoryController: the stickman has no skin \"" + skin + "\"");
    // Slots may still hold attachments from the previous look, so they are reset and the figure is
    // posed again at once. An unknown skin is only logged; the reset still runs.
    figure->skeleton().SetSlotsToSetupPose();
    figure->RefreshPose();
}

void StoryController::OnEnable() {
    FindParts();
    TimelineDirector* timeline = director.Get();
    if (!timeline || _listened) return;
    engine::Ref<StoryController> self(this);
    _listener = timeline->stopped.Add([self] {
        if (StoryController* story = self.Get()) story->OnTimelineStopped();
    });
    // Remembers which timeline holds the handle, so OnDisable removes the listener from that one
    // even if director has been changed since.
    _listened = timeline;
}

void StoryController::OnDisable() {
    if (TimelineDirector* timeline = _listened.Get()) timeline->stopped.Remove(_listener);
    _listened = nullptr;
}

void StoryController::OnTimelineStopped() {
    // A timeline cut short by its scene going away reports a stop too: that is no
    // end of the story.
    TimelineDirector* timeline = director.Get();
    if (_finished || !timeline || !timeline->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    // Set before the load, so a second stop cannot ask for another level.
    _finished = true;
    Log::Info("Story: the cut scene has ended");
    if (!_isHasMainController) return;
    auto* root = dynamic_cast<IRootController*>(MainController.Get());
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->LoadNextLevel();
    } else {
        Log::Warning("StoryController: no level sequencer; the next level is not loaded");
    }
}

}  // namespace pw

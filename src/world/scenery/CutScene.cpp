/*
 * Plays the timeline found in Awake and passes its stopped event on to completeAction for as long
 * as the component is enabled.
 */
#include "world/scenery/CutScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/scenery/TimelineDirector.h"

namespace pw {

void CutScene::Awake() { _director = gameObject().GetComponent<TimelineDirector>(); }

void CutScene::OnEnable() {
    TimelineDirector* director = _director.Get();
    // A nonzero handle means the listener is already in place, so a repeated enable does not add a
    // second.
    if (!director || _listener) return;
    engine::Ref<CutScene> self(this);
    // The action is looked up when the timeline stops, so it may be assigned after enabling.
    _listener = director->stopped.Add([self] {
        CutScene* scene = self.Get();
        if (scene && scene->completeAction) scene->completeAction();
    });
}

void CutScene::OnDisable() {
    if (TimelineDirector* director = _director.Get(); director && _listener) director->stopped.Remove(_listener);
    _listener = 0;
}

void CutScene::Play() {
    TimelineDirector* director = _director.Get();
    if (!director) {
        engine::Log::Warning(engine::Str("CutScene on '", gameObject().name(), "': no timeline to play"));
        return;
    }
    director->Play();
}

}  // namespace pw

/*
 * Runs a pointing hand that taps in place, by looping a punch on the picture while the hint's own
 * object stays still. Create builds the object hidden, Awake picks up the picture, and Show and
 * Hide switch the object on and off.
 */
#include "puzzle/tutorial/HandPointHint.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/tutorial/HandArt.h"

namespace pw {

using engine::Vector3;

void HandPointHint::Awake() {
    _transform = &gameObject();
    // The picture is found by position, so it must be the first child by the time this runs;
    // Create adds it before the component for that reason.
    engine::Transform* first = transform().GetChild(0);
    _transformHand = first ? &first->gameObject() : nullptr;
}

engine::Transform* HandPointHint::hand() const {
    engine::GameObject* go = _transformHand.Get();
    return go ? &go->transform() : nullptr;
}

void HandPointHint::Show() {
    // Switching on wakes a hint made inside a scene build, which takes its parts then.
    gameObject().SetActive(true);
    engine::Transform* picture = hand();
    if (!picture) return;
    // A second Show would otherwise stack another endless punch on the first, starting from
    // wherever the picture then was.
    engine::Tweens::KillTweensOf(&picture->gameObject());
    picture->SetLocalPosition(Vector3{0.0f, 0.0f, 0.0f});
    engine::DOPunchPosition(*picture, Vector3{0.0f, -PUNCH_DEPTH, 0.0f}, PUNCH_DURATION, PUNCH_VIBRATO, PUNCH_ELASTICITY)
        ->SetLoops(-1, engine::LoopType::Restart);
}

void HandPointHint::Hide() { gameObject().SetActive(false); }

HandPointHint* HandPointHint::Create(engine::Transform* parent) {
    engine::RectTransform* root = engine::UIFactory::CreateElement("Hand Point Hint", parent, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    HandArt::CreatePicture(&root->transform());
    auto* hint = root->gameObject().AddComponent<HandPointHint>();
    root->gameObject().SetActive(false);
    return hint;
}

}  // namespace pw

/*
 * Moves the tutorial hand along screen points in an endless loop. The tween drives this object's
 * own transform, while the picture below it keeps the fingertip on that transform's origin, so the
 * way points are where the fingertip goes.
 */
#include "puzzle/tutorial/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "common/art/Palette.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/tutorial/HandArt.h"

namespace pw {

using engine::Vector2;
using engine::Vector3;

bool TutorialHand::shown() const { return gameObject().activeSelf(); }

void TutorialHand::ShowTutorial(const std::vector<Vector2>& wayPoints) {
    _wayPoints = wayPoints;
    // With no points only the record above changes; the object and its tween are left as they are.
    if (wayPoints.empty()) return;
    gameObject().SetActive(true);
    // The old path has to end before the hand is placed, or it would go on pulling the hand along
    // the earlier route.
    engine::Tweens::KillTweensOf(&gameObject());
    transform().SetPosition(Vector3{wayPoints.front().x, wayPoints.front().y, 0.0f});
    // A single point gives no path to travel, so the hand is already where it must wait.
    if (wayPoints.size() < 2) return;
    std::vector<Vector3> path;
    for (Vector2 p : wayPoints) path.emplace_back(p.x, p.y, 0.0f);
    // Straight segments: between two points there is nothing to curve.
    engine::DOPath(transform(), std::move(path), LOOP_DURATION)
        ->SetEase(engine::Ease::OutSine)
        .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialHand::Hide() {
    engine::Tweens::KillTweensOf(&gameObject());
    gameObject().SetActive(false);
}

TutorialHand* TutorialHand::Create(engine::Transform* parent) {
    engine::RectTransform* root = engine::UIFactory::CreateElement("Tutorial Hand", parent, {0.0f, 1.0f}, {}, {0.0f, 0.0f});
    HandArt::CreatePicture(&root->transform());
    auto* hand = root->gameObject().AddComponent<TutorialHand>();
    root->gameObject().SetActive(false);
    return hand;
}

}  // namespace pw

#include "meta/SkinPreview.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UIFactory.h"
#include "world/character/Stickman.h"
#include "world/character/StickmanSkins.h"

namespace pw {

engine::SkeletonAnimation* SkinPreview::Build(engine::Transform* parent, engine::Vector2 feet, float height) {
    // The element is the figure's box, its pivot at the feet, so touches on the figure land on it.
    const float width = height * 0.6f;
    engine::RectTransform* rt = engine::UIFactory::CreateElement("Character", parent, {0.5f, 0.5f}, feet, {width, height});
    rt->SetPivot({0.5f, 0.0f});
    auto* figure = rt->gameObject().AddComponent<engine::SkeletonAnimation>();
    figure->skeletonPath = Stickman::SkeletonPath();
    figure->initialAnimation = IDLE;
    figure->unscaledTime = true;
    auto* graphic = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
    graphic->unitSize = height / Stickman::HEIGHT;
    graphic->raycastTarget = false;
    return figure;
}

std::string SkinPreview::Wear(engine::SkeletonAnimation* figure, const std::string& id) {
    if (!figure) return {};
    // A figure built inactive has not read its skeleton yet.
    if (figure->data().empty() && !figure->skeletonPath.empty()) figure->LoadSkeleton(figure->skeletonPath);
    const std::string worn = StickmanSkins::Wear(*figure, id);
    figure->SetAnimationName(IDLE, true);
    return worn;
}

}  // namespace pw

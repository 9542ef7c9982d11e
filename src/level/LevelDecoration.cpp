/*
 * Builds the scene object of one decoration: first its place in the world, then a picture or an
 * animated skeleton to draw, then one trigger component per tween. Two tables turn the names used
 * in level files into skeleton paths and easings, and the static lookups let those names be tested
 * before anything is built. Art wins over a skeleton when both are set; with neither, the object
 * is still made and returned, with a warning.
 */
#include "level/LevelDecoration.h"

#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/DecorArt.h"
#include "world/character/RandomSpineAnimation.h"
#include "world/character/SpineSprite.h"
#include "world/scenery/SpriteSwitch.h"
#include "world/scenery/TweenWhenStart.h"
#include "world/scenery/TweenWhenSuccess.h"

namespace pw {

using engine::Ease;
using engine::GameObject;

namespace {

constexpr const char* LAYER = "Background";

struct SkeletonFile {
    const char* name;
    const char* file;  // under the assets folder
};

// Only these files can be named, so a level file never picks a path of its own.
constexpr SkeletonFile SKELETONS[] = {
    {"stickman", "skeletons/stickman.json"},
    {"octopus", "skeletons/creatures/octopus.json"},
    {"piranha", "skeletons/creatures/piranha.json"},
    {"eel", "skeletons/creatures/eel.json"},
    {"shark", "skeletons/creatures/shark.json"},
    {"crocodile", "skeletons/creatures/crocodile.json"},
};

const char* SkeletonFileOf(const std::string& name) {
    for (const SkeletonFile& s : SKELETONS) {
        if (name == s.name) return s.file;
    }
    return nullptr;
}

struct EaseName {
    const char* name;
    Ease ease;
};

constexpr EaseName EASES[] = {
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce}, {"OutElastic", Ease::OutElastic},
};

// Fills either kind of trigger with the same code, since the two components each have a TweenType
// of their own. The type is carried over by its number, so SceneryTween::Kind and both TweenType
// enums must give the same kind the same number; a kind inserted in one of them alone would start
// the wrong tween.
template <typename Trigger, typename Type>
void AddTrigger(GameObject& go, const DecorationTween& t, GameObject* destination) {
    auto* trigger = go.AddComponent<Trigger>();
    trigger->type = static_cast<Type>(static_cast<int>(t.type));
    trigger->destination = destination;
    trigger->duration = t.duration;
    trigger->delay = t.delay;
    trigger->easing = t.easing;
    trigger->jumpPower = t.jumpPower;
    trigger->targetOpacity = t.targetOpacity;
}

}  // namespace

// The match is exact, capitals included, and `out` is written only on a match, so the caller's
// value survives an unknown name.
bool LevelDecoration::EaseNamed(const std::string& name, Ease& out) {
    for (const EaseName& e : EASES) {
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    }
    return false;
}

bool LevelDecoration::IsSkeleton(const std::string& name) { return SkeletonFileOf(name) != nullptr; }

GameObject* LevelDecoration::Build(engine::Transform& parent, engine::Transform& destinations) const {
    GameObject* go = GameObject::Create(name, &parent);
    engine::Transform& t = go->transform();
    t.SetPosition({position.x, position.y, 0.0f});
    t.SetRotation(rotation);
    // The flip is the sign of the x scale: with scale (1.5, 2) and flipX the object gets (-1.5, 2,
    // 1).
    t.SetLocalScale({flipX ? -scale.x : scale.x, scale.y, 1.0f});

    if (!art.empty()) {
        auto* picture = go->AddComponent<engine::SpriteRenderer>();
        picture->sprite = DecorArt::Get(art);
        // White leaves the picture's own colours as they are, so opacity is the one thing this
        // changes.
        picture->color = engine::Color(1, 1, 1, opacity);
        picture->SetSortingLayerName(LAYER);
        picture->sortingOrder = order;
        if (!variants.empty()) {
            auto* looks = go->AddComponent<SpriteSwitch>();
            for (const std::string& v : variants) {
                // A variant with no picture is dropped, so the list can be shorter than
                // `variants`.
                if (auto sprite = DecorArt::Get(v)) looks->randomLists.push_back(std::move(sprite));
            }
        }
    } else if (const char* file = SkeletonFileOf(skeleton)) {
        // The skeleton comes before its companions, which look it up when they wake.
        auto* figure = go->AddComponent<engine::SkeletonAnimation>();
        figure->initialSkin = skin;
        figure->skeletonPath = engine::Sprite::root() + "/" + file;
        figure->LoadSkeleton(figure->skeletonPath);
        auto* drawn = go->AddComponent<engine::SkeletonRenderer>();
        drawn->SetSortingLayerName(LAYER);
        drawn->sortingOrder = order;
        auto* sprite = go->AddComponent<SpineSprite>();
        sprite->animationStart = animationStart;
        sprite->animationResults = animationResults;
        // A delay of 0 turns the waiting off instead of asking for a wait of no length.
        sprite->isDelay = resultDelay > 0.0f;
        sprite->delay = resultDelay;
        sprite->clearAll = clearAll;
        if (randomAnimation) go->AddComponent<RandomSpineAnimation>();
    } else {
        engine::Log::Warning(engine::Str("Decoration '", name, "': nothing to draw"));
    }

    for (std::size_t i = 0; i < tweens.size(); ++i) {
        const DecorationTween& tween = tweens[i];
        // The components tween towards an object, so each gets a hidden one of its own.
        GameObject* destination = GameObject::Create(engine::Str(name, " Destination ", i + 1), &destinations);
        // A tween that gives no target keeps the decoration's own place: for a decoration at (2,
        // 1), a tween with just a rotation gets a destination at (2, 1, 0). The rotation falls
        // back to the decoration's own in the same way.
        destination->transform().SetPosition({tween.hasTo ? tween.to.x : position.x,
                                               tween.hasTo ? tween.to.y : position.y, 0.0f});
        destination->transform().SetRotation(tween.hasRotation ? tween.rotation : rotation);
        if (tween.onSuccess) {
            AddTrigger<TweenWhenSuccess, TweenWhenSuccess::TweenType>(*go, tween, destination);
        } else {
            AddTrigger<TweenWhenStart, TweenWhenStart::TweenType>(*go, tween, destination);
        }
    }
    return go;
}

}  // namespace pw

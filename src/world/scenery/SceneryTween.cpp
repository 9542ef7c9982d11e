/*
 * Turns one set of tween settings into a running tween on an object's transform or sprite. The
 * kind picks the engine tween, and the easing is applied once at the end to whatever was created.
 * A flip happens at once and leaves no tween, so callers must be ready for a null result.
 */
#include "world/scenery/SceneryTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"

namespace pw {

engine::TweenPtr SceneryTween::Run(engine::GameObject& self, const Settings& s) {
    engine::Transform& t = self.transform();
    engine::GameObject* dest = s.destination.Get();
    auto needDestination = [&] {
        if (!dest) engine::Log::Warning(engine::Str("Scenery tween on '", self.name(), "': no destination"));
        return dest != nullptr;
    };
    engine::TweenPtr tween;
    switch (s.type) {
        case Kind::Move:
            if (needDestination()) tween = engine::DOMove(t, dest->transform().position(), s.duration);
            break;
        case Kind::Rotate:
            if (needDestination()) tween = engine::DORotate(t, dest->transform().rotation(), s.duration);
            break;
        case Kind::Jump:
            if (needDestination()) tween = engine::DOJump(t, dest->transform().position(), s.jumpPower, 1, s.duration);
            break;
        case Kind::Opacity:
            if (auto* sprite = self.GetComponent<engine::SpriteRenderer>())
                tween = engine::DOFade(*sprite, s.targetOpacity, s.duration);
            break;
        case Kind::FlipX: {
            // Negating x mirrors the object and keeps its size. A second run flips it back: 2
            // becomes -2, then 2 again.
            engine::Vector3 scale = t.localScale();
            t.SetLocalScale({-scale.x, scale.y, scale.z});
            break;
        }
        case Kind::Scale:
            break;
    }
    if (tween) tween->SetEase(s.easing);
    return tween;
}

}  // namespace pw

/*
 * Builds tweens that fade or tint a component through a getter and setter pair. Tweens::To
 * registers the tween, then the component is set as its target. That target guards the raw pointer
 * held by the lambdas: the tween is killed before its setter runs on a destroyed component.
 */
#include "engine/tween/FadeTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

template <class T>
TweenPtr FadeColor(T& target, float alpha, float duration) {
    T* p = &target;
    auto tw = Tweens::To([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
    tw->SetTarget(p);
    return tw;
}

// Interpolates alpha along with the other channels, so a fade running on the same component
// competes with it for alpha.
template <class T>
TweenPtr TintColor(T& target, Color color, float duration) {
    T* p = &target;
    auto tw = Tweens::To([p] { return p->color; }, [p](Color c) { p->color = c; }, color, duration);
    tw->SetTarget(p);
    return tw;
}

}  // namespace

TweenPtr DOFade(SpriteRenderer& sprite, float alpha, float duration) { return FadeColor(sprite, alpha, duration); }
TweenPtr DOColor(SpriteRenderer& sprite, Color color, float duration) { return TintColor(sprite, color, duration); }
TweenPtr DOFade(Graphic& graphic, float alpha, float duration) { return FadeColor(graphic, alpha, duration); }
TweenPtr DOColor(Graphic& graphic, Color color, float duration) { return TintColor(graphic, color, duration); }

// A group is faded through its own alpha field, so FadeColor does not fit.
TweenPtr DOFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    auto tw = Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
    tw->SetTarget(g);
    return tw;
}

}  // namespace engine

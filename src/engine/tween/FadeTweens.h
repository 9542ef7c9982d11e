#pragma once
// Fades and colour tweens of what the player sees: world sprites, interface
// graphics (images, texts) and canvas groups. Each tween targets the component,
// so it stops when the component goes away.
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;
class Graphic;
class CanvasGroup;

TweenPtr DOFade(SpriteRenderer& sprite, float alpha, float duration);
TweenPtr DOColor(SpriteRenderer& sprite, Color color, float duration);
TweenPtr DOFade(Graphic& graphic, float alpha, float duration);  // Image, Text
TweenPtr DOColor(Graphic& graphic, Color color, float duration);
TweenPtr DOFade(CanvasGroup& group, float alpha, float duration);

}  // namespace engine

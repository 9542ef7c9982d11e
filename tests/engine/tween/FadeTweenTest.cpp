// Fades of sprites, interface graphics and canvas groups.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Runs three half-second fades side by side on the Runtime's ticks, reads them partway and past
// their end, then destroys a component whose new fade has just begun.
TEST(FadeTweenTest, SpriteImageAndGroupReachTheirAlphaAndStopWithTheirComponent) {
    Runtime rt;
    auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    auto* image = GameObject::Create("i")->AddComponent<Image>();
    auto* group = GameObject::Create("g")->AddComponent<CanvasGroup>();
    DOFade(*sprite, 0.0f, 0.5f)->SetEase(Ease::Linear);
    DOColor(*image, Color{1, 0, 0, 0.5f}, 0.5f)->SetEase(Ease::Linear);
    DOFade(*group, 0.25f, 0.5f)->SetEase(Ease::Linear);
    for (int i = 0; i < 3; ++i) rt.Tick(0.1);
    // Three ticks make 0.3 s of 0.5 s, so 60 % of the way from 1 down to 0 leaves 0.4.
    EXPECT_NEAR(sprite->color.a, 0.4f, 1e-4f);
    // Six ticks make 0.6 s, past the duration, so the end values are final.
    for (int i = 0; i < 3; ++i) rt.Tick(0.1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);

    DOFade(*sprite, 1.0f, 1.0f);
    DestroyImmediate(sprite);
    rt.Tick(0.1);  // the tween must not touch the destroyed renderer
    // Zero also means that the three finished fades have left the manager.
    EXPECT_EQ(rt.System<TweenManager>().activeCount(), 0u);
}

}  // namespace

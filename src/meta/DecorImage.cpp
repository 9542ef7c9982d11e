/*
 * Changes a place's picture by shifting fill between two images over several frames. ChangeImage
 * hands the current picture to the mask, puts the new one on the base and starts Wipe, which ends
 * through EndEffect. _isRunningEffect and _effectCoroutine track the single wipe in progress, and
 * StopImmediately cuts it short.
 */
#include "meta/DecorImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pw {

using engine::Image;

void DecorImage::Awake() {
    engine::Component::Awake();
    FindEffect();
}

void DecorImage::FindEffect() {
    // A place built outside a scene's build wakes before its effect is set.
    if (_effectRect) return;
    engine::GameObject* fx = effect.Get();
    if (!fx) return;
    _effectRect = fx->GetComponent<engine::RectTransform>();
    // A late lookup must not hide the bar of a wipe already under way.
    if (!_isRunningEffect) fx->SetActive(false);
}

void DecorImage::Init(std::shared_ptr<engine::Sprite> sprite) {
    FindEffect();
    Image* base = baseImage.Get();
    Image* mask = maskImage.Get();
    if (!base || !mask) return;
    std::shared_ptr<engine::Sprite> shown = sprite ? sprite : defaultImage;
    // With neither a sprite nor a default both images are disabled, and shownSprite then gives
    // null.
    base->SetEnabled(shown != nullptr);
    mask->SetEnabled(shown != nullptr);
    base->sprite = shown;
    mask->sprite = shown;
    mask->SetFillAmount(0.0f);
    base->SetFillAmount(1.0f);
}

void DecorImage::ChangeImage(std::shared_ptr<engine::Sprite> newSprite, bool disableBaseImage) {
    Image* base = baseImage.Get();
    Image* mask = maskImage.Get();
    if (!base || !mask) return;
    FindEffect();
    // A wipe still running hands over from where it is.
    if (_isRunningEffect) StopRoutine(_effectCoroutine);
    // The wipe starts from the base's picture, so the mask copies its sprite and enabled state
    // before the base is overwritten. An empty place has a disabled base, so nothing is wiped
    // away.
    base->SetFillAmount(0.0f);
    mask->SetFillAmount(1.0f);
    mask->sprite = base->sprite;
    mask->SetEnabled(base->enabled());
    base->SetEnabled(true);
    if (disableBaseImage) {
        // The old sprite stays on the disabled base; shownSprite checks the enabled state and so
        // reports null.
        base->SetEnabled(false);
    } else {
        base->sprite = std::move(newSprite);
        base->SetEnabled(base->sprite != nullptr);
    }
    if (engine::GameObject* fx = effect.Get()) fx->SetActive(true);
    _isRunningEffect = true;
    _effectCoroutine = StartRoutine(Wipe());
}

engine::Routine DecorImage::Wipe() {
    for (;;) {
        Image* base = baseImage.Get();
        Image* mask = maskImage.Get();
        if (!base || !mask || mask->fillAmount() <= 0.0f) break;
        // The lobby's pictures move on while a popup pauses the game.
        const float step = engine::Time::unscaledDeltaTime() / WIPE_TIME;
        // A frame of 0.25 s takes the mask from 1 to 0.75 and the base from 0 to 0.25; four such
        // frames end the wipe.
        mask->SetFillAmount(mask->fillAmount() - step);
        base->SetFillAmount(base->fillAmount() + step);
        if (engine::RectTransform* fx = _effectRect.Get()) {
            const float height = mask->rectTransform().rect().height;
            // The bar rides the line between the pictures, measured from the place's bottom.
            fx->SetAnchoredPosition({fx->anchoredPosition().x, height * (1.0f - mask->fillAmount())});
        }
        co_await engine::NextFrame();
    }
    EndEffect();
}

void DecorImage::EndEffect() {
    _isRunningEffect = false;
    if (engine::GameObject* fx = effect.Get()) fx->SetActive(false);
}

void DecorImage::StopImmediately() {
    if (Image* mask = maskImage.Get()) mask->SetFillAmount(0.0f);
    if (Image* base = baseImage.Get()) base->SetFillAmount(1.0f);
    if (_isRunningEffect) {
        // A stopped routine does not reach its own EndEffect, so it is called here.
        StopRoutine(_effectCoroutine);
        EndEffect();
    }
}

void DecorImage::Clear() {
    if (defaultImage) {
        ChangeImage(defaultImage, false);
    } else {
        ChangeImage(nullptr, true);
    }
}

std::shared_ptr<engine::Sprite> DecorImage::shownSprite() const {
    Image* base = baseImage.Get();
    if (!base || !base->enabled()) return nullptr;
    return base->sprite;
}

}  // namespace pw

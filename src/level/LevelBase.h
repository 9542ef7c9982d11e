#pragma once
// The fixed interface objects of a level scene (Go and Skip buttons, fade panel,
// item tray, water, confetti), the fade in at the start and the Go button's
// place while the Skip button is shown.
#include "common/BaseController.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace pw {

class CreateButtonGroup;
class ItemTray;
class WaterArea;
class WinConfettiEffect;

class LevelBase : public BaseController {
public:
    // The fade panel in a pale cream at full alpha, cleared over FADE_IN_TIME, then hidden.
    void FadeIn();
    // The panel from clear to full alpha over FADE_OUT_TIME.
    void FadeOut();
    // Shows Skip and moves Go aside to buttonGoLeftPos.
    void TurnOnSkip();
    // Hides Skip and puts Go back where the scene had it.
    void TurnOffSkip();
    // The Go button's "Ready" look: lit once the board's road is found.
    void SetGoReady(bool ready);
    bool goReady() const { return _goReady; }
    bool skipShown() const;
    // Takes the Go button's place as the one Skip moves it away from (the scene
    // calls it once the button is assigned).
    void RememberGoPosition();

    void Awake() override;
    void Start() override;

    engine::Ref<engine::Image> PanelLoader;
    engine::Ref<engine::Button> buttonGo;
    engine::Ref<engine::Button> buttonSkip;
    engine::Ref<CreateButtonGroup> createButtonsGroup;
    engine::Ref<ItemTray> itemTray;
    engine::Ref<WaterArea> waterArea;
    engine::Ref<WinConfettiEffect> winConfettiEffect;
    // The board viewport's entry animation, played each time play opens (state "ViewportEntry").
    engine::Ref<engine::Animator> viewportAnimator;
    engine::Vector3 buttonGoLeftPos;  // in the Go button's parent, as the scene laid them out

    static constexpr float FADE_IN_TIME = 0.5f;
    static constexpr float FADE_OUT_TIME = 0.1f;

private:
    engine::Routine Fade(float from, float to, float seconds, bool hideAfter);

    engine::Vector3 _buttonGoOriginalPos;
    bool _goReady = false;
    engine::RoutineId _fade;
};

}  // namespace pw

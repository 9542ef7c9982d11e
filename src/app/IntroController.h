#pragma once
// The first run's scene: the consent notice when it is asked for and not yet
// accepted, then the tutorial card, whose continue button lets the first level
// (loaded meanwhile, held back) in. Seeing the intro is recorded at once, so the
// next start opens the lobby.
#include <memory>

#include "common/BaseController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AsyncOperation;
class Button;
}  // namespace engine

namespace pw {

class PopupController;

class IntroController : public BaseController {
public:
    void Start() override;
    // The card outlives the scene: its button forgets this scene's action.
    void OnDestroy() override;

    // The continue button's action: the HUD into play with the level's title, the
    // tutorial and level-start events, and the level scene let in. Once only.
    void Continue();
    bool continued() const { return _continued; }

    static constexpr const char* FIRST_LEVEL_SCENE = "Scenes/Levels/Level1";

private:
    PopupController* Popups() const;

    std::shared_ptr<engine::AsyncOperation> _load;
    bool _continued = false;
    engine::Ref<engine::Button> _button;
    engine::Event<>::Handle _clickHandle = 0;
};

}  // namespace pw

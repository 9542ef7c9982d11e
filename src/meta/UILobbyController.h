#pragma once
// The lobby, the home screen between levels: the stickman in the chosen skin
// idling, the gem total, the caption of the next level and its stage marks, and
// three buttons: Play (the level sequencer loads the current level), the skin
// collection and the room decoration.
//
// The decoration button opens the decor panel over the room (the popups' decor
// manager, handed the lobby's room when the lobby starts); a decor item won in a
// prize chest is put in its place when the lobby shows. The skin collection opens
// what exists of it; until it is there a press is logged and nothing else changes. Without a root controller (the
// scene opened alone) Play only logs, as there is no sequencer to ask.
#include <map>
#include <vector>

#include "common/BaseController.h"
#include "data/DecorCategory.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace pw {

class DecorImage;
class DecorManager;
class LevelProgess;
class PopupController;
class LevelSelect;
class UILevelStage;

class UILobbyController : public BaseController {
public:
    // --- Set when the lobby is built.
    engine::Ref<engine::SkeletonAnimation> character;
    engine::Ref<LevelProgess> levelProgress;
    engine::Ref<engine::GameObject> gemBox;
    engine::Ref<engine::Text> gemValue;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> skinCollectionButton;
    engine::Ref<engine::Button> decorButton;
    // The won levels to replay; its button goes with the others in decoration mode.
    engine::Ref<LevelSelect> levelSelect;
    // The room decoration's controller (found on the popups when the lobby
    // starts), with its own close button.
    engine::Ref<DecorManager> decorManager;
    engine::Ref<engine::Button> decorCloseButton;
    // The room's seven places.
    std::map<DecorCategory, engine::Ref<DecorImage>> room;
    // The current level's boards, in play order.
    std::vector<engine::Ref<UILevelStage>> stages;
    // The lobby's interface, shown by Show and hidden by Hide.
    engine::Ref<engine::GameObject> lobbyObject;

    // Refreshes the caption, gems, skin and stage marks, and shows the lobby.
    void Show();
    void Hide();
    // The user record's gems through MyFunc::FormatMoney.
    void UpdateGemText();
    // The saved game record's selectedSkin on the stickman, posed at once; an id
    // the skeleton lacks wears "default_skin" (StickmanSkins::WearSelected).
    void UpdateCharacterSkin();
    // Marks the current level's boards against the saved stage.
    void UpdateStages();

    // --- The buttons' actions.
    void OnStart();
    void OnSkinCollection();
    void OnDecor();
    void OnDecorClose();
    bool started() const { return _started; }

    void Start() override;
    void OnDestroy() override;

    static constexpr const char* READY = "Ready";
    static constexpr const char* IDLE = "idle";
    // Now and then the stickman looks round or stretches, then idles on.
    static constexpr const char* IDLE_VARIANTS[] = {"idle_look", "idle_stretch", "idle_tap"};
    static constexpr float IDLE_VARIANT_EVERY = 4.0f;

private:
    engine::Routine Idle();
    // Hands the room to the decor manager and the panel's close to the lobby.
    void StartRoom();
    void ShowMainButtons(bool shown);
    PopupController* Popups() const;

    bool _started = false;
    engine::Event<>::Handle _popupHidden = 0;
    engine::Ref<PopupController> _listenedPopups;
};

}  // namespace pw

#pragma once
// One chest of the key-chest grid, a button. Closed, a press runs OnClick (the
// popup decides what it holds); opened, it shows its gems or the skin it held and
// ignores presses until Reset().
//
// Its animator has the trigger "Open": the closed chest flips open and what it
// held pops out of it.
#include <functional>
#include <memory>

#include "common/BaseController.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace pw {

class Chest : public BaseController {
public:
    // --- Set when the chest is built.
    engine::Ref<engine::Image> skinIcon;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::Text> receiveText;
    engine::Ref<engine::Animator> animator;

    // Run by a press while the chest is closed.
    std::function<void()> OnClick;
    // Gems in this chest.
    int coin = 0;

    // Opens it: the skin it held (isSkin) or its gems.
    void Open(bool isSkin);
    // Closed again, the "Open" trigger cleared.
    void Reset();
    bool IsOpen() const { return _isOpen; }
    void UpdateSkinIcon(std::shared_ptr<engine::Sprite> sprite);

    void Awake() override;

    static constexpr const char* OPEN = "Open";
    static constexpr const char* STATE_CLOSED = "Closed";
    static constexpr const char* STATE_OPENED = "Opened";
    // The chest's template and the picture of an opened chest.
    static constexpr const char* TEMPLATE = "Prefabs/Chests/Chest";
    static constexpr const char* OPEN_ART = "Shapes/ChestOpen";
    static void RegisterTemplates();

private:
    bool _isOpen = false;
};

}  // namespace pw

#pragma once
// One tile of the decor panel: the item's icon on a background, and under it the
// one action the item offers: its gem price or an advertisement while it is not
// owned, "USE" while owned and not chosen, none (a chosen mark instead) while it
// is the category's choice. A press on the tile or on its action button asks
// ClickCallback what to do.
#include <functional>
#include <memory>

#include "data/DecorItem.h"
#include "data/UnlockRequirement.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace pw {

class DecorItemButton;
using DelegateDecorItem = std::function<void(DecorItemButton&)>;

class DecorItemButton : public engine::Component {
public:
    DecorItem item;
    UnlockType unlockType = UnlockType::Gold;
    int value = 0;
    bool isOwned = false;
    bool isSelected = false;

    // --- Set when the tile is built.
    std::shared_ptr<engine::Sprite> defaultBackground;
    std::shared_ptr<engine::Sprite> selectedBackground;
    engine::Ref<engine::GameObject> selectedStatus;
    engine::Vector2 buttonPos;
    engine::Ref<engine::Image> avatar;
    // Makers of the three action buttons, each under the given parent.
    std::function<engine::Button*(engine::Transform*)> _buttonGold;
    std::function<engine::Button*(engine::Transform*)> _buttonAds;
    std::function<engine::Button*(engine::Transform*)> _buttonUse;

    // The current action button; none while the item is the choice.
    engine::Ref<engine::Button> button;
    DelegateDecorItem ClickCallback;

    // Rebuilds the tile from item, the requirement and the two flags.
    void Init();

    void Awake() override;
    void Start() override;

private:
    void Click();

    engine::Ref<engine::Image> _buttonBackground;
};

}  // namespace pw

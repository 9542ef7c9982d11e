#pragma once
// One skin of the skin collection: its picture, a lock while it is not owned,
// the worn mark, the highlight of the skin being previewed, and one action
// button under it: the gem price or the advertisement (not owned), "Use" (owned,
// not worn), or none (worn).
//
// A press on the slot runs SelectCallback (preview); a press on its action button
// runs ClickCallback (buy, watch, wear). The popup decides what they do.
#include <functional>
#include <memory>
#include <string>

#include "common/BaseController.h"
#include "data/CharacterSkin.h"
#include "data/UnlockRequirement.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace pw {

class SkinSlot;
using DelegateSkinSlot = std::function<void(SkinSlot&)>;

class SkinSlot : public BaseController {
public:
    // The slot's action button, as InitButtonState() chose it.
    enum class ButtonKind { None, Gold, Ads, Use };

    // --- Set when the slot is built.
    CharacterSkin skin;
    engine::Ref<engine::RectTransform> buttonPos;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::GameObject> frameCurrent;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> selectedStatus;
    std::shared_ptr<engine::Sprite> defaultBackground;
    std::shared_ptr<engine::Sprite> selectedBackground;
    engine::Color defaultColor = engine::Color::white();
    engine::Color selectedColor = engine::Color::white();
    // Template paths of the three action buttons.
    std::string _buttonGold = BUTTON_GOLD;
    std::string _buttonAds = BUTTON_ADS;
    std::string _buttonUse = BUTTON_USE;
    engine::Ref<engine::Image> _buttonBackground;

    // --- State, copied in by the popup on every list update.
    UnlockType unlockType = UnlockType::Gold;
    int value = 0;
    bool isOwned = false;
    bool isSelected = false;  // worn

    DelegateSkinSlot SelectCallback;
    DelegateSkinSlot ClickCallback;

    // Rebuilds the look from the state above (the action button made afresh).
    void InitButtonState();
    void Highlight();
    void UnHighlight();
    bool highlighted() const;

    // The current action button and its kind; none for the worn skin.
    engine::Ref<engine::Button> button;
    ButtonKind buttonKind() const { return _kind; }
    // The text on the action button ("500", "AD 0/1", "Use"); empty without one.
    std::string buttonLabel() const;

    void Start() override;

    // The action buttons; RegisterTemplates() makes them.
    static constexpr const char* BUTTON_GOLD = "Prefabs/Skins/ButtonGold";
    static constexpr const char* BUTTON_ADS = "Prefabs/Skins/ButtonAds";
    static constexpr const char* BUTTON_USE = "Prefabs/Skins/ButtonUse";
    // The label of "Use"; an advertisement button counts the videos watched of one.
    static constexpr const char* USE_LABEL = "Use";
    static constexpr const char* ADS_PROGRESS = "AD 0/1";
    static void RegisterTemplates();

private:
    engine::Text* ButtonText() const;

    ButtonKind _kind = ButtonKind::None;
    bool _wired = false;
};

}  // namespace pw

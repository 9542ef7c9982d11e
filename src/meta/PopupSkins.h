#pragma once
// The skin collection: a preview of one skin over the grid of every skin's slot.
//
// Pressing a slot previews its skin and moves the highlight to it; nothing is
// saved. Its action button wears an owned skin (the popup stays), buys a skin for
// its gem price, or asks for a rewarded advertisement that unlocks it; a bought or
// unlocked skin is worn at once, this popup closes and the skin-unlocked popup
// celebrates it. A purchase that cannot be paid (too few gems, no advertisement)
// changes nothing. The slots are rebuilt from the saved record on every Show().
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace pw {

class SkinSlot;

class PopupSkins : public PopupFullScreen {
public:
    // --- Set when the popup is built.
    // The preview: the stickman wearing the skin, idling, and the skin's name.
    engine::Ref<engine::SkeletonAnimation> character;
    engine::Ref<engine::Text> characterName;

    // Rebuilds the slots, then shows the popup.
    void Show() override;
    // The worn skin previewed, highlighted and marked; every slot takes its skin's
    // rule and ownership and rebuilds its button.
    void UpdateSkinList();
    // A press on a slot: highlight and preview move to it.
    void SelectCallback(SkinSlot& slot);
    // A press on a slot's action button: wear, buy or watch (see above).
    void HandlePurchase(SkinSlot& slot);
    // The skin is owned and worn; this popup hides and the unlocked popup shows it.
    void PurchaseSkinSuccess(SkinSlot& slot);
    // The preview shows the skin of that id.
    void UpdateCharacterSkin(const std::string& skin);

    // --- For the lobby, the autoplayer and tests.
    const std::vector<engine::Ref<SkinSlot>>& slots() const { return _skinSlots; }
    SkinSlot* Slot(const std::string& skin) const;
    SkinSlot* currentSelected() const { return _currentSelected.Get(); }
    SkinSlot* lastSlot() const { return _lastSlot.Get(); }
    const std::string& previewed() const { return _previewed; }

    void Start() override;

    static constexpr const char* AD_POSITION_PREFIX = "UnlockSkin_";
    static constexpr const char* CURRENCY = "Gem";
    // A gem button without the gems shakes this long.
    static constexpr float NO_GEMS_SHAKE_TIME = 0.5f;
    static constexpr float NO_GEMS_SHAKE = 12.0f;

private:
    std::vector<engine::Ref<SkinSlot>> _skinSlots;
    engine::Ref<SkinSlot> _currentSelected;
    engine::Ref<SkinSlot> _lastSlot;
    std::string _previewed;
};

}  // namespace pw

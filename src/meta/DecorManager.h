#pragma once
// The room decoration: the decor catalogue, what the player owns and has chosen
// per category, the decor panel's tabs and tiles, and the lobby room's places.
//
// It lives on the decor popup (so it survives scene loads with the popups) and
// registers with the root as its decor catalogue; the lobby hands it its room
// (SetRoom) each time a lobby is built. Choices are in the saved game record:
// unlockedDecors (ownership, never undone) and SelectedDecors (one owned item or
// none per category). Buying or winning an item also chooses it.
//
// A tile's press: an owned item is chosen; a Gold item is bought when the player
// has the gems (with fewer nothing changes); a Video item is granted only when a
// rewarded advertisement grants its reward.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/IDecorManager.h"
#include "data/DecorCategory.h"
#include "data/DecorItem.h"
#include "data/UnlockRequirement.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace pw {

class DecorCategoryButton;
class DecorImage;
class DecorItemButton;

class DecorManager : public IDecorManager {
public:
    // --- The catalogue.
    std::vector<std::string> AllDecorIds() override;
    // Every item grouped by category, in catalogue order.
    std::map<DecorCategory, std::vector<DecorItem>> DecorItems;
    // What an item costs: DecorConfig's entry, else DEFAULT_PRICE gems.
    static UnlockRequirement RequirementOf(const std::string& id);

    // --- The room.
    // The lobby's places; each shows its category's choice (or its default) at once.
    void SetRoom(std::map<DecorCategory, engine::Ref<DecorImage>> places);
    // Puts the item `decorId` in its place with the wipe and chooses it (a prize
    // won away from the lobby); an unknown id changes nothing.
    void ChangeDecor(const std::string& decorId);
    std::map<DecorCategory, engine::Ref<DecorImage>> decorImageConfigs;

    // --- The panel.
    // Slides the panel in / out.
    void Show();
    void Hide();
    // Lists the tiles of `category` after the clear tile, and marks its tab.
    void LoadDecorItems(DecorCategory category);
    // A press on a tile or on its action button.
    void HandClick(DecorItemButton& tile);
    // Empties the shown category's choice and wipes its place back to its default.
    void ClearCategory();
    DecorCategory shownCategory() const { return _shownCategory; }
    const std::vector<engine::Ref<DecorItemButton>>& tiles() const { return _decorButtons; }
    const std::vector<engine::Ref<DecorCategoryButton>>& categoryButtons() const { return _categoryButtons; }
    engine::Button* clearButton() const;

    // --- Set when the panel is built.
    // The containers of the tabs and of the tiles.
    engine::Ref<engine::GameObject> categoryScrollView;
    engine::Ref<engine::GameObject> decorItemScrollView;
    std::function<DecorItemButton*(engine::Transform*)> decorItemButtonPrefab;
    std::function<DecorCategoryButton*(engine::Transform*)> decorCategoryButtonPrefab;
    std::function<engine::Button*(engine::Transform*)> clearButtonPrefab;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> gemValue;
    engine::Ref<engine::RectTransform> decorsGroup;
    // Where decorsGroup rests while the panel is open.
    engine::Vector2 shownPosition;

    void Awake() override;
    void Start() override;

    static constexpr int DEFAULT_PRICE = 500;
    static constexpr float SLIDE = 200.0f;  // canvas units
    static constexpr float SLIDE_TIME = 0.3f;
    static constexpr float COUNT_DELAY = 0.5f;
    static constexpr float COUNT_TIME = 1.0f;
    static constexpr const char* AD_POSITION_PREFIX = "UnlockDecor_";
    static constexpr const char* CURRENCY = "Gem";

private:
    void EnsureLoaded();
    // Builds the tabs once.
    void Init();
    void BuyDecor(DecorItemButton& tile);
    // Makes `tile` the category's choice and wipes its place to it.
    void Select(DecorItemButton& tile);
    void Rebuild(const DecorItemButton* selected);
    DecorImage* PlaceOf(DecorCategory category) const;
    std::optional<DecorItem> Find(const std::string& id) const;
    void TweenNumber(int from, int to, engine::Text* text, float delay);
    void UpdateGemText();

    bool _loaded = false;
    bool _built = false;
    std::vector<DecorItem> _loadedDecorItems;
    std::vector<engine::Ref<DecorItemButton>> _decorButtons;
    std::vector<engine::Ref<DecorCategoryButton>> _categoryButtons;
    engine::Ref<engine::Button> _clearButton;
    DecorCategory _shownCategory = DecorCategory::Wall;
    engine::SequencePtr _sq;
};

}  // namespace pw

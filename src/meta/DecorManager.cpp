/*
 * Ties the saved decor choices to two views, the room's places and the panel's tiles. Presses
 * arrive through callbacks; a purchase goes from HandClick through BuyDecor to Select, which marks
 * the tiles, saves and wipes the place. EnsureLoaded fills the item lists on demand, so code that
 * searches them has to call it first. Callbacks hold Refs because a tile or the manager may be
 * gone when a press or a reward arrives.
 */
#include "meta/DecorManager.h"

#include <algorithm>

#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/IRootController.h"
#include "common/MyFunc.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/DecorCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "common/BaseController.h"
#include "meta/DecorCategoryButton.h"
#include "meta/DecorImage.h"
#include "meta/DecorItemButton.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

// Gives a reference to the live record: writes through it count at once but are saved only by
// Keep.
SaveGameData& Saved() { return DataManager::Instance().SaveGameData(); }

bool Owns(const std::string& id) {
    const auto& owned = Saved().unlockedDecors;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// A category without an entry and one with an empty entry both give nullopt here. SetRoom does
// tell them apart: the first leaves the place untouched, the second shows its default.
std::optional<std::string> ChoiceOf(DecorCategory category) {
    const std::optional<std::string>* choice = Saved().SelectedDecors.Find(category);
    return choice ? *choice : std::nullopt;
}

// A purchase or a choice is kept at once: the gems it cost already are.
void Keep() { DataManager::Instance().SaveGame(); }

}  // namespace

void DecorManager::Awake() {
    IDecorManager::Awake();
    // Without a root the registration is skipped.
    if (IRootController* root = BaseController::MainController()) root->RegisterDecorManager(this);
}

void DecorManager::Start() {
    IDecorManager::Start();
    EnsureLoaded();
    Init();
}

void DecorManager::EnsureLoaded() {
    // Read again while empty: the popups may be built before the content is loaded.
    if (_loaded && !_loadedDecorItems.empty()) return;
    _loaded = true;
    _loadedDecorItems = DecorCatalogue::Loaded().items();
    // Cleared first, so that a repeated read does not list items twice.
    DecorItems.clear();
    for (const DecorItem& item : _loadedDecorItems) DecorItems[item.category].push_back(item);
}

std::vector<std::string> DecorManager::AllDecorIds() {
    EnsureLoaded();
    std::vector<std::string> ids;
    for (const DecorItem& item : _loadedDecorItems) ids.push_back(item.id);
    return ids;
}

UnlockRequirement DecorManager::RequirementOf(const std::string& id) {
    if (const UnlockRequirement* configured = ConfigGame::DecorConfig.Find(id)) return *configured;
    return {UnlockType::Gold, DEFAULT_PRICE};
}

// Searches only what EnsureLoaded has read; before that every id is unknown.
std::optional<DecorItem> DecorManager::Find(const std::string& id) const {
    for (const DecorItem& item : _loadedDecorItems) {
        if (item.id == id) return item;
    }
    return std::nullopt;
}

// Null when the room has no such place or its Ref no longer leads to one. Callers then skip the
// picture but still save the choice.
DecorImage* DecorManager::PlaceOf(DecorCategory category) const {
    auto it = decorImageConfigs.find(category);
    return it == decorImageConfigs.end() ? nullptr : it->second.Get();
}

// ---------------------------------------------------------------- the room

void DecorManager::SetRoom(std::map<DecorCategory, engine::Ref<DecorImage>> places) {
    // The saved ids are looked up in DecorItems below, so the catalogue must be read first.
    EnsureLoaded();
    decorImageConfigs = std::move(places);
    for (const auto& [category, id] : Saved().SelectedDecors) {
        DecorImage* place = PlaceOf(category);
        if (!place) continue;
        if (!id) {
            place->Init(nullptr);
            continue;
        }
        // A saved id the catalogue no longer has leaves the place as it was built.
        const auto& items = DecorItems[category];
        auto it = std::find_if(items.begin(), items.end(), [&](const DecorItem& item) { return item.id == *id; });
        if (it != items.end()) {
            place->Init(engine::Sprite::Load(it->displaySprite));
        } else {
            Log::Warning(Str("DecorManager: the saved ", DecorCategoryName(category), " \"", *id,
                             "\" is not in the catalogue"));
        }
    }
}

// Records the choice but not ownership. A caller granting an item adds it to unlockedDecors
// beforehand, as the advertisement branch of HandClick does; otherwise its tile would still ask
// for payment.
void DecorManager::ChangeDecor(const std::string& decorId) {
    EnsureLoaded();
    std::optional<DecorItem> item = Find(decorId);
    if (!item) {
        Log::Warning("DecorManager: no decor item \"" + decorId + "\" to put in the room");
        return;
    }
    if (DecorImage* place = PlaceOf(item->category)) {
        // Completes an earlier wipe first, so its target is the whole picture the new wipe starts
        // from.
        place->StopImmediately();
        place->ChangeImage(engine::Sprite::Load(item->displaySprite), false);
    }
    Saved().SelectedDecors[item->category] = decorId;
    Keep();
    // An open panel on that category shows the new choice.
    if (_built && _shownCategory == item->category) LoadDecorItems(item->category);
}

// ---------------------------------------------------------------- the panel

void DecorManager::Init() {
    if (_built) return;
    _built = true;
    engine::Ref<DecorManager> self(this);
    if (decorCategoryButtonPrefab) {
        for (DecorCategory category : DECOR_CATEGORIES) {
            engine::GameObject* tabs = categoryScrollView.Get();
            DecorCategoryButton* tab = decorCategoryButtonPrefab(tabs ? &tabs->transform() : nullptr);
            if (!tab) continue;
            tab->category = category;
            if (engine::Button* b = tab->button.Get()) {
                // Each handler captures its own copy of category, so every tab opens its own list.
                b->onClick.Add([self, category] {
                    if (DecorManager* manager = self.Get()) manager->LoadDecorItems(category);
                });
            }
            _categoryButtons.emplace_back(tab);
        }
    }
    // Comes after the tabs are made, because LoadDecorItems also marks the matching tab.
    LoadDecorItems(DecorCategory::Wall);
}

void DecorManager::Show() {
    EnsureLoaded();
    gameObject().SetActive(true);
    UpdateGemText();
    if (engine::RectTransform* group = decorsGroup.Get()) {
        // An earlier slide must end first, or two tweens would write the same position.
        engine::Tweens::KillTweensOf(&group->gameObject());
        // With shownPosition.y at 0 the group starts at -200 and rises to 0.
        group->SetAnchoredPosition({shownPosition.x, shownPosition.y - SLIDE});
        engine::Ref<engine::RectTransform> g(group);
        auto tween = engine::Tweens::To([g] { return g ? g->anchoredPosition() : engine::Vector2{}; },
                                        [g](engine::Vector2 v) {
                                            if (engine::RectTransform* r = g.Get()) r->SetAnchoredPosition(v);
                                        },
                                        shownPosition, SLIDE_TIME);
        // The target is what lets KillTweensOf find this slide in Hide or in the next Show.
        tween->SetUpdate(true).SetTarget(&group->gameObject());
    }
    // The panel opens on what the room shows now.
    if (_built) LoadDecorItems(_shownCategory);
}

void DecorManager::Hide() {
    if (engine::RectTransform* group = decorsGroup.Get()) {
        engine::Tweens::KillTweensOf(&group->gameObject());
        // Moves the group down in one step, without a tween, and leaves the object active.
        group->SetAnchoredPosition({shownPosition.x, shownPosition.y - SLIDE});
    }
    // This may leave the gem label in mid-count; the next Show writes the real balance.
    if (_sq) _sq->Kill();
}

engine::Button* DecorManager::clearButton() const { return _clearButton.Get(); }

void DecorManager::LoadDecorItems(DecorCategory category) {
    EnsureLoaded();
    _shownCategory = category;
    engine::GameObject* listObject = decorItemScrollView.Get();
    engine::Transform* list = listObject ? &listObject->transform() : nullptr;
    if (list) {
        // The children are gathered before any is destroyed, since removing them during the walk
        // would shift the indexes.
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < list->childCount(); ++i) children.push_back(&list->GetChild(i)->gameObject());
        for (engine::GameObject* child : children) engine::DestroyImmediate(child);
    }
    _decorButtons.clear();
    engine::Ref<DecorManager> self(this);
    // Without a choice, isSelected is false for every tile below.
    const std::optional<std::string> choice = ChoiceOf(category);
    if (decorItemButtonPrefab) {
        for (const DecorItem& item : DecorItems[category]) {
            DecorItemButton* tile = decorItemButtonPrefab(list);
            if (!tile) continue;
            tile->item = item;
            const UnlockRequirement requirement = RequirementOf(item.id);
            tile->unlockType = requirement.type;
            tile->value = requirement.value;
            tile->isOwned = Owns(item.id);
            tile->isSelected = choice && *choice == item.id;
            // Init reads the fields set above, so it comes after them. ClickCallback can follow,
            // because it is read only when a press happens.
            tile->Init();
            tile->ClickCallback = [self](DecorItemButton& t) {
                if (DecorManager* manager = self.Get()) manager->HandClick(t);
            };
            _decorButtons.emplace_back(tile);
        }
    }
    _clearButton = nullptr;
    if (clearButtonPrefab) {
        if (engine::Button* clear = clearButtonPrefab(list)) {
            // The clear tile is made after the item tiles, so it has to be moved to the front.
            clear->transform().SetAsFirstSibling();
            clear->onClick.Add([self] {
                if (DecorManager* manager = self.Get()) manager->ClearCategory();
            });
            _clearButton = clear;
        }
    }
    for (const auto& tab : _categoryButtons) {
        if (DecorCategoryButton* t = tab.Get()) {
            if (t->category == category) {
                t->Select();
            } else {
                t->UnSelect();
            }
        }
    }
}

void DecorManager::ClearCategory() {
    // Null matches no tile, so all of them lose the chosen mark.
    Rebuild(nullptr);
    // An empty entry is stored instead of removing the key, so that SetRoom sets the place to its
    // default.
    Saved().SelectedDecors[_shownCategory] = std::nullopt;
    Keep();
    if (DecorImage* place = PlaceOf(_shownCategory)) {
        place->StopImmediately();
        place->Clear();
    }
}

void DecorManager::HandClick(DecorItemButton& tile) {
    // Tested before any payment, so an owned item is never charged again.
    if (tile.isOwned) {
        Select(tile);
        return;
    }
    IRootController* root = BaseController::MainController();
    const std::string id = tile.item.id;
    if (tile.unlockType == UnlockType::Video) {
        IAdController* ads = root ? root->Ads() : nullptr;
        if (!ads) return;
        if (IAnalyticController* analytics = root->Analytics()) analytics->AdVideoPositionName = AD_POSITION_PREFIX + id;
        engine::Ref<DecorItemButton> t(&tile);
        engine::Ref<DecorManager> self(this);
        // A copy, because the tile may be destroyed before the reward arrives.
        const DecorItem item = tile.item;
        ads->ShowRewardAds([self, t, item] {
            DecorManager* manager = self.Get();
            if (!manager) return;
            // A watched advertisement is paid even if the panel has moved to another
            // category meanwhile and the tile is gone.
            if (DecorItemButton* granted = t.Get()) {
                // The item may have become owned while the advertisement ran; then there is
                // nothing left to grant.
                if (!granted->isOwned) manager->BuyDecor(*granted);
            } else if (!Owns(item.id)) {
                Saved().unlockedDecors.push_back(item.id);
                // ChangeDecor saves, which stores the new ownership together with the choice. If
                // its category is on show again, the tiles are listed anew and this one appears as
                // owned.
                manager->ChangeDecor(item.id);
            }
        });
        return;
    }
    if (tile.unlockType != UnlockType::Gold) return;
    UserData& user = DataManager::Instance().UserData();
    // A price of 500 with 499 gems ends here, with nothing changed.
    if (user.Gem() < tile.value || !root) return;
    if (IAnalyticController* analytics = root->Analytics())
        analytics->LogEconomySpend(AD_POSITION_PREFIX + id, CURRENCY, tile.value);
    // Read before spending, as the counter needs the old balance: 1200 gems and a price of 500
    // count from 1200 down to 700.
    const int before = user.Gem();
    // A refused payment ends here, before any ownership is recorded.
    if (!root->SpendGem(tile.value)) return;
    TweenNumber(before, before - tile.value, gemValue.Get(), 0.0f);
    BuyDecor(tile);
}

void DecorManager::BuyDecor(DecorItemButton& tile) {
    // The check keeps an id from being stored twice.
    if (!Owns(tile.item.id)) Saved().unlockedDecors.push_back(tile.item.id);
    Saved().SelectedDecors[tile.item.category] = tile.item.id;
    // Must be set before Select, whose Rebuild reads it; otherwise the bought tile would still
    // show its price. The save inside Select covers the ownership added above.
    tile.isOwned = true;
    Select(tile);
}

void DecorManager::Select(DecorItemButton& tile) {
    // Moves the mark on the tiles already listed, so the list is not built again and `tile` stays
    // valid for the lines below.
    Rebuild(&tile);
    Saved().SelectedDecors[tile.item.category] = tile.item.id;
    Keep();
    if (DecorImage* place = PlaceOf(tile.item.category)) {
        place->StopImmediately();
        place->ChangeImage(engine::Sprite::Load(tile.item.displaySprite), false);
    }
}

void DecorManager::Rebuild(const DecorItemButton* selected) {
    // Rebuilding a tile replaces its action button, which may be the one being
    // pressed: the tiles are rebuilt after the press has been handled.
    for (const auto& ref : _decorButtons) {
        if (DecorItemButton* t = ref.Get()) {
            // Compares addresses, so at most one tile is marked and the previous choice loses its
            // mark in the same pass.
            t->isSelected = t == selected;
            t->Init();
        }
    }
}

void DecorManager::UpdateGemText() {
    if (engine::Text* text = gemValue.Get()) text->text = MyFunc::FormatMoney(DataManager::Instance().UserData().Gem());
}

void DecorManager::TweenNumber(int from, int to, engine::Text* text, float delay) {
    // Stops an earlier count, so that two sequences do not write to the same label.
    if (_sq) _sq->Kill();
    _sq = engine::Sequence::Create();
    engine::Ref<engine::Text> label(text);
    engine::TweenPtr count = engine::Tweens::Counter(from, to, COUNT_TIME, [label](int value) {
        if (engine::Text* t = label.Get()) t->text = MyFunc::FormatMoney(value);
    });
    engine::Ref<DecorManager> self(this);
    // With no extra delay the label waits 0.5 s, counts for 1 s and then takes the actual balance,
    // which may have changed during the count.
    _sq->AppendInterval(delay + COUNT_DELAY).Append(count).AppendCallback([self] {
        if (DecorManager* manager = self.Get()) manager->UpdateGemText();
    });
    _sq->SetUpdate(true);
    _sq->SetTarget(&gameObject());
}

}  // namespace pw

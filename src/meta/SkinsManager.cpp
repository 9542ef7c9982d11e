/*
 * Answers questions about skins from two sources: the records, copied from the catalogue into
 * _skins on first use, and the player's owned and worn ids, read from the saved game record at
 * each call. Instance methods that need the records go through EnsureLoaded, so they work before
 * Start has run. The static ones touch only the saved record or the configuration and need no
 * instance.
 */
#include "meta/SkinsManager.h"

#include <algorithm>

#include "common/BaseController.h"
#include "common/IRootController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/SkinCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace pw {

namespace {

SaveGameData& Saved() { return DataManager::Instance().SaveGameData(); }

}  // namespace

void SkinsManager::Awake() {
    ISkinsManager::Awake();
    if (IRootController* root = BaseController::MainController()) root->RegisterSkinsManager(this);
}

void SkinsManager::Start() {
    ISkinsManager::Start();
    engine::DontDestroyOnLoad(&gameObject());
    EnsureLoaded();
}

void SkinsManager::LoadFromResources() {
    _skins.clear();
    if (auto catalogue = SkinCatalogue::Loaded()) _skins = catalogue->skins();
    if (_skins.empty()) engine::Log::Warning("SkinsManager: no skin records are loaded");
    // Set even when nothing was found, so an empty catalogue is not read again on every call; only
    // a direct call to LoadFromResources tries again.
    _loaded = true;
}

void SkinsManager::EnsureLoaded() {
    if (!_loaded) LoadFromResources();
}

const std::vector<CharacterSkin>& SkinsManager::skins() {
    EnsureLoaded();
    return _skins;
}

UnlockRequirement SkinsManager::Requirement(const std::string& id) {
    if (const UnlockRequirement* rule = ConfigGame::SkinConfig.Find(id)) return *rule;
    return {UnlockType::Gold, DEFAULT_GOLD_PRICE};
}

// The pointer leads into _skins, so it must not be kept across LoadFromResources, which clears and
// refills that list.
const CharacterSkin* SkinsManager::GetSkin(const std::string& id) {
    EnsureLoaded();
    for (const CharacterSkin& skin : _skins) {
        if (skin.skin == id) return &skin;
    }
    engine::Log::Warning("No character skin found for skin " + id);
    return nullptr;
}

const CharacterSkin* SkinsManager::GetRandomNotOwned() {
    EnsureLoaded();
    std::vector<const CharacterSkin*> left;
    for (const CharacterSkin& skin : _skins) {
        // The rule is looked up at each draw and not stored with the record, so a changed
        // configuration counts at once. Skins with any other unlock type are left out.
        const UnlockType type = Requirement(skin.skin).type;
        if ((type == UnlockType::Gold || type == UnlockType::Video) && !IsOwned(skin.skin)) left.push_back(&skin);
    }
    if (left.empty()) return nullptr;
    // The draw relies on the upper bound being excluded: with 3 skins left, the index is 0, 1 or
    // 2.
    return left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
}

std::optional<std::string> SkinsManager::GetRandomNotOwnedSkin() {
    if (const CharacterSkin* skin = GetRandomNotOwned()) return skin->skin;
    return std::nullopt;
}

std::optional<std::string> SkinsManager::Get(const std::string& id) {
    if (const CharacterSkin* skin = GetSkin(id)) return skin->skin;
    return std::nullopt;
}

bool SkinsManager::IsOwned(const std::string& id) {
    const auto& owned = Saved().unlockedSkins;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

const std::string& SkinsManager::Worn() { return Saved().selectedSkin; }

bool SkinsManager::Wear(const std::string& id) {
    if (!IsOwned(id)) return false;
    Saved().selectedSkin = id;
    return true;
}

void SkinsManager::Unlock(const std::string& id) {
    SaveGameData& saved = Saved();
    // Written directly and not through Wear, which would refuse an id that is not in the owned
    // list yet.
    saved.selectedSkin = id;
    saved.unlockedSkins.push_back(id);
}

SkinsManager* SkinsManager::Current() {
    IRootController* root = BaseController::MainController();
    // The root hands out the interface type; when it holds none, or another implementation, the
    // cast gives null and the scenes are searched.
    if (auto* held = root ? dynamic_cast<SkinsManager*>(root->Skins()) : nullptr) return held;
    return engine::FindFirstObjectOfType<SkinsManager>(true);
}

}  // namespace pw

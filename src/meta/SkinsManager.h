#pragma once
// The skin catalogue of a run: every skin record (assets/Skins/) with its unlock
// rule, and the player's skins as the saved game record holds them (unlockedSkins,
// owned; selectedSkin, worn).
//
// It lives across scenes on the root's object and registers with the root when it
// is created. The records are read once, on first use; the rule of a skin is the
// current ConfigGame::SkinConfig entry of its id (500 gems without one), so the
// remote "skin_configs", which arrive after the root is made, apply. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "common/ISkinsManager.h"
#include "data/CharacterSkin.h"
#include "data/UnlockRequirement.h"

namespace pw {

class SkinsManager : public ISkinsManager {
public:
    // --- ISkinsManager (ids).
    std::optional<std::string> GetRandomNotOwnedSkin() override;
    std::optional<std::string> Get(const std::string& id) override;

    // --- The records.
    // The first skin of that id; nullptr, with "No character skin found for skin
    // <id>" logged, when there is none.
    const CharacterSkin* GetSkin(const std::string& id);
    // A skin, drawn uniformly in catalogue order, whose rule is gems or an
    // advertisement and that is not owned; nullptr when every such skin is owned.
    const CharacterSkin* GetRandomNotOwned();
    // Every skin, in catalogue order.
    const std::vector<CharacterSkin>& skins();
    // The skin's unlock rule now.
    static UnlockRequirement Requirement(const std::string& id);

    // --- The player's skins (the saved game record).
    static bool IsOwned(const std::string& id);
    static const std::string& Worn();
    // Wears an owned skin; false, nothing changed, for one that is not owned.
    static bool Wear(const std::string& id);
    // Owns and wears the skin (a purchase or a prize); the id is appended to the
    // owned list, as the record keeps it.
    static void Unlock(const std::string& id);

    // Reads the records again (content reloaded; tests).
    void LoadFromResources();

    // The one the root holds; else the first in the scenes; nullptr without one.
    static SkinsManager* Current();

    void Awake() override;
    void Start() override;

    static constexpr int DEFAULT_GOLD_PRICE = 500;

private:
    void EnsureLoaded();

    std::vector<CharacterSkin> _skins;
    bool _loaded = false;
};

}  // namespace pw

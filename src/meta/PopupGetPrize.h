#pragma once
// The prize chest, shown by the level-won chain after a level that grants one.
//
// A player's first prize chest opens for free and gives the configured free skin;
// it offers no skip and shows no advertisement mark. Every later one opens only
// for a rewarded advertisement, or is skipped. An opened chest gives a skin or a
// decor item by the configured odds ("get_prize_configs", indexed by PrizeType),
// or gems (MinCoin to MaxCoin, in steps of 20 per 5) when nothing of the drawn
// kind is left. A skin or decor prize hides the chest and shows its unlocked
// popup, whose Continue moves the chain on; a decor prize ends the chain in the
// lobby (the level booked as won), where the new item is put in the room. A gem
// prize flies the gems in and moves the chain on GEM_NEXT_DELAY seconds later.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "meta/PopupFullScreen.h"
#include "meta/PrizeType.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace pw {

class PrizeChest;

class PopupGetPrize : public PopupFullScreen {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Button> BtnOpen;
    engine::Ref<engine::Button> BtnSkip;
    engine::Ref<PrizeChest> chest;
    engine::Ref<engine::Image> adsIcon;

    // The closed chest with its buttons; only the free opening while the free skin
    // has not been received.
    void Show() override;
    void DisableButton();
    void EnableButton();
    // A rewarded advertisement opens the chest when it grants its reward.
    void WatchAdsToOpen();
    // Gives the prize: the free skin when `isFirstTime`, else by the odds.
    void OpenChestHandle(bool isFirstTime);

    // --- What the last opening gave, for tests and the log.
    std::optional<PrizeType> lastPrizeType() const { return _lastPrizeType; }
    // The gems of the last gem prize (0 before any).
    int lastGemPrize() const { return _lastGemPrize; }
    bool opened() const { return _opened; }

    void Start() override;

    static constexpr float GEM_NEXT_DELAY = 2.5f;
    // Gems paid per GEM_STEP of the drawn number.
    static constexpr int GEM_STEP = 5;
    static constexpr int GEMS_PER_STEP = 20;
    static constexpr const char* AD_POSITION = "GetPrize";
    static constexpr const char* LOBBY_SCENE = "Lobby";

protected:
    void ResetComponent() override;

private:
    void OnOpen();
    void OnSkip();
    void FreeOpen();
    void HandleOpenSkin(bool isFirstTime);
    void HandleOpenDecor();
    void GemFallback();
    void Next() const;

    std::optional<PrizeType> _lastPrizeType;
    int _lastGemPrize = 0;
    bool _opened = false;
    bool _wired = false;
};

}  // namespace pw

/*
 * Builds the compiled level order and skin rules, and writes the defaults back into the shared
 * static values. The header's initialisers call the same two builders, so those lists have one
 * source. The plain values stand both in the header and in ResetToDefaults, so a changed default
 * must be changed in both.
 */
#include "data/ConfigGame.h"

namespace pw {

std::vector<std::string> ConfigGame::DefaultLevelOrder() {
    std::vector<std::string> order;
    // 65 numbered levels plus the closing entry make 66.
    order.reserve(66);
    for (int i = 1; i <= 65; ++i) order.push_back("Level" + std::to_string(i));
    order.push_back("LevelComingSoon");
    return order;
}

OrderedMap<std::string, UnlockRequirement> ConfigGame::DefaultSkinConfig() {
    constexpr UnlockRequirement video{UnlockType::Video, 0};
    constexpr UnlockRequirement gold{UnlockType::Gold, 500};
    return {
        {"squid", video},   {"baseball", gold}, {"cowboy", gold},   {"ninja01", gold},  {"devil", gold},
        {"knight", video},  {"688", video},     {"mario", video},   {"deadpool", video}, {"angle", video},
        {"pirate", video},  {"police", gold},   {"ninja02", gold},  {"sayian01", gold}, {"sayian02", video},
        {"sayian03", video}, {"surviver", video}, {"spidey", video},
    };
}

// Assigns each static by hand, so a field added to the header needs a line here too; without it, a
// value set by an earlier test or a remote fetch would survive the reset.
void ConfigGame::ResetToDefaults() {
    EnableAnalytics = true;
    EnableAds = true;
    EnableRemoteConfig = true;
    EnableFCM = true;
    EnableAnalyticFB = false;
    LastestVersionCode = 1;
    MaxKey = 3;
    SaveMeCountDown = 5;
    SaveMeByAd = true;
    SaveMeGoldCost = 500;
    GemGiftFirstOpen = 0;
    GemWinLevel = 50;
    GemSpendForHint = 100;
    MultipleGetGemAfterWatchVideoAd = 4;
    GemByWatchAd = 150;
    ShowInterBetweenStage = false;
    StageConditions.Clear();
    MinCoin = 10;
    MaxCoin = 50;
    GrandPrizePercent = 1;
    GrandPrizePercentIncreasePerAds = 30;
    LevelForTutorial = 2;
    LevelForShowHome = 5;
    NumberDieForShowSkip = 1;
    EnableMoneyInGame = true;
    DelayShowUIWin = 3.0f;
    LevelStartCheckInternet = 2;
    CheckOnlyInternetReachAbility = true;
    EnableCrossAdVideo = false;
    CrossAdVideoRateProduct.clear();
    NumberLevelForStartShowCrossAdVideo = 2;
    EnableCrossAdScroll = false;
    ListItemCrossAdScroll.clear();
    // Rebuilt, not just cleared like the maps around it, because the level order has compiled
    // entries.
    LevelOrderList = DefaultLevelOrder();
    LevelSpecialDic.Clear();
    LevelDifficultDic.Clear();
    SkinConfig = DefaultSkinConfig();
    DefaultFreeSkin = "baseball";
    GetPrizeConfigs = {0.5f, 0.5f};
    DecorConfig.Clear();
    GameplayTips.Clear();
}

}  // namespace pw

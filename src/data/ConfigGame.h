#pragma once
// The tunable game values: rewards, prices, chances, the level order and the
// per-skin unlock rules.
//
// Static, shared by every part, compiled defaults below; changed at run time only
// by RemoteConfigController after a successful fetch (once per run). Main thread.
#include <string>
#include <vector>

#include "data/ItemScrollEntity.h"
#include "data/OrderedMap.h"
#include "data/UnlockRequirement.h"

namespace pw {

class ConfigGame {
public:
    // "Level1" to "Level65", then "LevelComingSoon".
    static std::vector<std::string> DefaultLevelOrder();
    // The 18 compiled skin rules, in their order.
    static OrderedMap<std::string, UnlockRequirement> DefaultSkinConfig();
    // Puts every value back to its compiled default (tests and a fresh start).
    static void ResetToDefaults();

    // --- Switches (never changed remotely).
    static inline bool EnableAnalytics = true;
    static inline bool EnableAds = true;
    // False: the remote configuration counts as fetched as soon as its controller exists.
    static inline bool EnableRemoteConfig = true;
    static inline bool EnableFCM = true;
    static inline bool EnableAnalyticFB = false;

    // --- Values; the remote key that overrides each is given after it.
    static inline int LastestVersionCode = 1;                    // "latest_version_code"
    static inline int MaxKey = 3;
    static inline int SaveMeCountDown = 5;                       // "save_me_countdown", seconds
    static inline bool SaveMeByAd = true;                        // "save_me_by_ad"
    static inline int SaveMeGoldCost = 500;
    static inline int GemGiftFirstOpen = 0;                      // "gem_gift_first_open"
    static inline int GemWinLevel = 50;                          // "gem_win_level"
    static inline int GemSpendForHint = 100;                     // "gem_spend_for_hint"
    static inline int MultipleGetGemAfterWatchVideoAd = 4;       // "multiple_gem_watch_ad_level"
    static inline int GemByWatchAd = 150;                        // "gem_by_watch_ad"
    static inline bool ShowInterBetweenStage = false;            // "show_inter_between_stage"
    static inline OrderedMap<int, int> StageConditions;          // "stage_conditions"
    static inline int MinCoin = 10;                              // "min_chest_coin"
    static inline int MaxCoin = 50;                              // "max_chest_coin"
    static inline int GrandPrizePercent = 1;                     // "grand_prize_percent"
    static inline int GrandPrizePercentIncreasePerAds = 30;      // "grand_prize_percent_inc_per_ads"
    static inline int LevelForTutorial = 2;
    static inline int LevelForShowHome = 5;                      // "level_show_home", zero-based
    static inline int NumberDieForShowSkip = 1;                  // "number_die_for_show_skip"
    static inline bool EnableMoneyInGame = true;                 // "enable_money_in_game"
    static inline float DelayShowUIWin = 3.0f;                   // "delay_show_ui_win", seconds
    static inline int LevelStartCheckInternet = 2;               // "level_start_check_internet", one-based
    static inline bool CheckOnlyInternetReachAbility = true;     // "check_only_internet_reach_ability"
    static inline bool EnableCrossAdVideo = false;               // "enable_cross_ad_video"
    static inline std::vector<int> CrossAdVideoRateProduct;      // "cross_ad_video_rate_product"
    static inline int NumberLevelForStartShowCrossAdVideo = 2;   // "number_level_for_start_show_cross_ad_video"
    static inline bool EnableCrossAdScroll = false;              // "enable_cross_ad_scroll"
    static inline std::vector<ItemScrollEntity> ListItemCrossAdScroll;  // "cross_ad_scroll_list_item"

    // The level scenes in playing order ("level_order"): "Level1" to "Level65", then
    // "LevelComingSoon". Remote names are data only here; the level progression
    // checks each against the registered scenes before loading it.
    static inline std::vector<std::string> LevelOrderList = DefaultLevelOrder();
    // Level scene name -> variant suffix; the scene loaded is name + "_" + suffix ("level_special").
    static inline OrderedMap<std::string, std::string> LevelSpecialDic;
    // Read and kept ("level_difficult").
    static inline OrderedMap<std::string, std::vector<int>> LevelDifficultDic;

    // Unlock rule per skin id, overriding the skin record's own ("skin_configs").
    static inline OrderedMap<std::string, UnlockRequirement> SkinConfig = DefaultSkinConfig();
    static inline std::string DefaultFreeSkin = "baseball";      // "default_free_skin"
    // Weights of the prize chest's outcomes: [0] a skin, [1] a decor item ("get_prize_configs").
    static inline std::vector<float> GetPrizeConfigs = {0.5f, 0.5f};
    // Unlock rule per decor id; nothing fills it, so decor costs its own price.
    static inline OrderedMap<std::string, UnlockRequirement> DecorConfig;
    // Level scene name -> a short gameplay tip shown beside the level's hints;
    // nothing fills it by default, so hints come without a tip.
    static inline OrderedMap<std::string, std::string> GameplayTips;
};

}  // namespace pw

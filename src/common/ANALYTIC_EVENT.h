/*
 * Gives analytics events one set of compile-time names, reached through the struct as a scope, as
 * in pw::ANALYTIC_EVENT::LEVEL_START; there is no state and no function. Texts that end in an
 * underscore are stems for a suffix, the others are whole names. Identifier and text do not always
 * match word for word, so trace an event by its text.
 */
#pragma once
// The analytics event names. Dashboards and campaigns outside the game depend on
// these texts: they never change.
namespace pw {

// Members are plain C strings: == between two compares addresses, not characters, and + needs a
// std::string on one side.
struct ANALYTIC_EVENT {
    static constexpr const char* TUTORIAL_BEGIN = "tutorial_begin";
    static constexpr const char* TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_END = "level_end";
    static constexpr const char* RATE_SHOW = "rate_show";
    static constexpr const char* RATE_NOT_NOW = "rate_not_now";
    static constexpr const char* RATE_SUBMIT = "rate_submit";
    static constexpr const char* AD_VIDEO_IMPRESSION = "ad_video_impression";
    static constexpr const char* AD_VIDEO_LOAD_SUCCESS = "ad_video_load_success";
    static constexpr const char* AD_VIDEO_LOAD_FAILED = "ad_video_load_failed";
    static constexpr const char* AD_VIDEO_SHOW = "ad_video_show";
    static constexpr const char* AD_VIDEO_REWARD = "ad_video_reward";
    // The identifiers say REWARD_INTER, the texts inter_reward. A filter on the prefix ad_inter_
    // catches these as well as the AD_INTER events below.
    static constexpr const char* AD_REWARD_INTER_LOAD_SUCCESS = "ad_inter_reward_load_success";
    static constexpr const char* AD_REWARD_INTER_LOAD_FAILED = "ad_inter_reward_load_failed";
    static constexpr const char* AD_REWARD_INTER_SHOW = "ad_inter_reward_show";
    // Ends in "rewarded", where the video counterpart ends in "reward".
    static constexpr const char* AD_REWARD_INTER_REWARD = "ad_inter_reward_rewarded";
    static constexpr const char* AD_INTER_LOAD_SUCCESS = "ad_inter_load_success";
    static constexpr const char* AD_INTER_LOAD_FAILED = "ad_inter_load_failed";
    static constexpr const char* AD_INTER_SHOW = "ad_inter_show";
    static constexpr const char* AD_BANNER_SHOW = "ad_banner_show";
    static constexpr const char* ECONOMY_SPEND = "spend_virtual_currency";
    static constexpr const char* ECONOMY_EARN = "earn_virtual_currency";
    // Spelt CAMPAIN in the identifiers but campaign in the texts. The underscore is already there,
    // so appending 5 gives campaign_complete_level_5.
    static constexpr const char* CAMPAIN_COMPLETE_LEVEL = "campaign_complete_level_";
    static constexpr const char* CAMPAIN_AD_TOTAL_VIEW = "campaign_ad_total_view_";
    static constexpr const char* CAMPAIN_AD_INTER_VIEW = "campaign_ad_inter_view_";
    static constexpr const char* CAMPAIN_AD_VIDEO_VIEW = "campaign_ad_video_view_";
    // Complete as it stands, unlike its neighbours: no trailing underscore.
    static constexpr const char* CAMPAIN_FIRST_OPEN = "campaign_first_open";
    static constexpr const char* CAMPAIN_DAY = "campaign_day_";
    static constexpr const char* CAMPAIN_SESSION = "campaign_session_";
    static constexpr const char* GAMEPLAY_TIP = "gameplay_tip";
    static constexpr const char* GAMEPLAY_SKIP = "gameplay_skip";
    static constexpr const char* GAMEPLAY_NEXT = "gameplay_next";
    static constexpr const char* SETTING_SOUND = "setting_sound";
    static constexpr const char* SETTING_MUSIC = "setting_music";
    static constexpr const char* SETTING_VIBRATE = "setting_vibrate";
    static constexpr const char* GENERAL_USER_ACTIVE = "general_user_active";
    static constexpr const char* GENERAL_ACCEPT_GDPR = "general_accept_gdpr";
    static constexpr const char* LOADING_START = "loading_start";
    static constexpr const char* LOADING_END = "loading_end";
    static constexpr const char* CROSS_VIDEO_SHOW = "cross_video_show";
    static constexpr const char* CROSS_VIDEO_CLICK = "cross_video_click";
    // SCROLL in the identifier is "icon" in the text, here and in the click event.
    static constexpr const char* CROSS_SCROLL_SHOW = "cross_icon_show";
    static constexpr const char* CROSS_SCROLL_CLICK = "cross_icon_click";
    static constexpr const char* LOAD_LEVEL_FIRST_TIME = "load_level_first_time";
    static constexpr const char* APP_OPEN_SHOW_AD = "ad_open_show";
};

}  // namespace pw

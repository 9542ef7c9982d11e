/*
 * Empties the static ids through a list of pointers, so an id added to the class must also be
 * added to that list.
 */
#include "data/PLUGIN_ID.h"

namespace pw {

void PLUGIN_ID::ResetToDefaults() {
    for (std::string* id : {&ADMOB_ANDROID_BANNER, &ADMOB_ANDROID_INTERSTITIAL, &ADMOB_ANDROID_REWARD,
                            &ADMOB_ANDROID_REWARD_INTER, &ADMOB_ANDROID_OPEN, &ADMOB_IOS_BANNER,
                            &ADMOB_IOS_INTERSTITIAL, &ADMOB_IOS_REWARD, &ADMOB_IOS_REWARD_INTER, &ADMOB_IOS_OPEN}) {
        id->clear();
    }
}

}  // namespace pw

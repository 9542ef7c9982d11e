/*
 * Reads the player's setting at each call, so a change counts from the next buzz.
 */
#include "level/Vibrator.h"

#include "data/DataManager.h"
#include "engine/platform/Vibration.h"

namespace pw {

bool Vibrator::Vibrate(int milliseconds) {
    if (!DataManager::Instance().SettingData().Vibration()) return false;
    return engine::Vibration::Vibrate(milliseconds);
}

}  // namespace pw

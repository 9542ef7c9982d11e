/*
 * Answers a rewarded advertisement request with a log line, never running the callback.
 */
#include "common/NullAdController.h"

#include "engine/core/Log.h"

namespace pw {

void NullAdController::ShowRewardAds(std::function<void()> /*onReward*/) { engine::Log::Info(NOT_AVAILABLE); }

}  // namespace pw

/*
 * Forwards buzz requests to one process-wide backend pointer, which starts as null and must stay
 * valid for as long as it is installed.
 */
#include "engine/platform/Vibration.h"

namespace engine {
namespace {

VibrationBackend* gBackend = nullptr;

}  // namespace

bool Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0 || !gBackend) return false;
    return gBackend->Vibrate(milliseconds);
}

void Vibration::SetBackend(VibrationBackend* backend) { gBackend = backend; }

VibrationBackend* Vibration::backend() { return gBackend; }

}  // namespace engine

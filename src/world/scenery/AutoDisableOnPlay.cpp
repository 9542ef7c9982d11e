/*
 * Takes its object out of play in Start, by deactivation or destruction.
 */
#include "world/scenery/AutoDisableOnPlay.h"

#include "engine/core/GameObject.h"

namespace pw {

void AutoDisableOnPlay::Start() {
    gameObject().SetActive(false);
    if (IsDestroy) engine::Destroy(&gameObject());
}

}  // namespace pw

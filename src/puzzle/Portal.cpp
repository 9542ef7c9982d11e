#include "puzzle/Portal.h"

#include "engine/core/GameObject.h"

namespace pw {

namespace {
void Show(const engine::Ref<engine::GameObject>& look, bool shown) {
    if (engine::GameObject* go = look.Get()) go->SetActive(shown);
}
}  // namespace

void Portal::UpdatePortal() {
    Show(_defaultPortal, !isValidRoad);
    Show(_inPortal, isValidRoad && portalType == PortalType::In);
    Show(_outPortal, isValidRoad && portalType == PortalType::Out);
}

}  // namespace pw

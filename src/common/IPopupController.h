#pragma once
// What the game asks of the owner of all popups: the popup queue, hiding every
// popup when a scene has loaded, and the minor popups other parts open by name.
// The meta layer implements it; until then the root holds NullPopupController.
#include "engine/core/Component.h"

namespace pw {

class IPopupController : public engine::Component {
public:
    // Shows the next queued popup, or runs the queue's final action when it is empty.
    virtual void ProcessNext() = 0;
    // Deactivates every popup at once: no Hide, no callbacks, the queue unchanged.
    virtual void HideAll() = 0;
    virtual void ShowRatePopup() = 0;
    // The no-connection popup; it keeps GameInfo::IsPopupNoInternetShow while open.
    virtual void ShowNoInternetPopup() = 0;
    virtual void ShowLoadingPopup() = 0;
    virtual void HideLoadingPopup() = 0;
};

}  // namespace pw

#pragma once
// The popups of a run without any: nothing is shown, and an empty queue has no
// final action.
#include "common/IPopupController.h"

namespace pw {

class NullPopupController : public IPopupController {
public:
    void ProcessNext() override {}
    void HideAll() override {}
    void ShowRatePopup() override {}
    void ShowNoInternetPopup() override {}
    void ShowLoadingPopup() override {}
    void HideLoadingPopup() override {}
};

}  // namespace pw

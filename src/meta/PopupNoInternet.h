#pragma once
// The no-connection notice. While it is open GameInfo::IsPopupNoInternetShow
// holds (the sequencer's periodic check waits); its OK hides it and runs the
// sequencer's check on demand, which opens it again while the network stays away.
#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace pw {

class PopupNoInternet : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Button> BtnOk;

    void Show() override;
    void Hide() override;
    // Hidden, then the on-demand network check.
    void OnOk();
    // The back key is the OK button.
    bool CloseByBack() override;

    void Start() override;
    // Hidden with every popup at a scene load, the flag goes too, or the periodic
    // check would wait for good.
    void OnDisable() override;

private:
    bool _wired = false;
};

}  // namespace pw

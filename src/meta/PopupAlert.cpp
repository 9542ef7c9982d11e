/*
 * Writes the message before the base shows the popup, and lets OK and the back key both hide it.
 */
#include "meta/PopupAlert.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace pw {

void PopupAlert::Start() {
    PopupBase::Start();
    // A repeated Start must not subscribe OK twice.
    if (_wired) return;
    _wired = true;
    OnClick(BtnOk, *this, &PopupAlert::OnOk);
}

void PopupAlert::Show(const std::string& msg) {
    if (engine::Text* text = DescText.Get()) text->text = msg;
    engine::Log::Info(engine::Str("Alert: ", msg));
    PopupBase::Show();
}

bool PopupAlert::CloseByBack() {
    Hide();
    return true;
}

}  // namespace pw

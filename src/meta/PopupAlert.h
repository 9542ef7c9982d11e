#pragma once
// A short message with an OK button (no advertisement could be had, ...).
#include <string>

#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace engine {
class Text;
}

namespace pw {

class PopupAlert : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Button> BtnOk;

    // The message written, then the base show.
    void Show(const std::string& msg);
    using PopupBase::Show;
    // The back key is the OK button.
    bool CloseByBack() override;

    void Start() override;

private:
    void OnOk() { Hide(); }
    bool _wired = false;
};

}  // namespace pw

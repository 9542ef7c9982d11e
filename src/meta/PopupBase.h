#pragma once
// The base behaviour of every popup: an interface object that is shown by
// activating it and hidden by deactivating it.
//
// Showing brings the popup in front of the other popups and punches its panel
// (MainObj) in; hiding runs HideCallback. While the second-chance popup counts
// down, showing any other popup over it pauses its countdown, and hiding the
// last popup over it lets the countdown run on.
//
// A derived popup that overrides Show or Hide calls the base first, and extends
// Start calling the base first.
#include <functional>

#include "common/BaseController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace pw {

class IAnalyticController;
class IRootController;
class PopupController;

class PopupBase : public BaseController {
public:
    // --- Set when the popup is built.
    // Optional: a press runs CloseCallback's listeners in order, then Hide().
    engine::Ref<engine::Button> BtnClose;
    // The visible panel, the object the show animation scales.
    engine::Ref<engine::GameObject> MainObj;

    // Raised by a press on BtnClose, before the popup hides.
    engine::Event<> CloseCallback;
    // Run by every Hide(); whoever shows the popup may replace it. Never cleared here.
    std::function<void()> HideCallback;

    // Activates the popup in front of the others and plays the punch-in.
    virtual void Show();
    // Deactivates it and runs HideCallback.
    virtual void Hide();
    bool isShown() const;
    // The back key (Escape on a desktop) on this popup as the topmost one: presses
    // BtnClose when it has a usable one. False when the popup cannot be left this
    // way (it waits for its own buttons).
    virtual bool CloseByBack();

    void Start() override;

    // The punch-in of MainObj: by this much of its size, for this long.
    static constexpr float PUNCH_SCALE = 0.1f;
    static constexpr float PUNCH_TIME = 0.3f;
    static constexpr int PUNCH_VIBRATO = 5;
    static constexpr float PUNCH_ELASTICITY = 1.0f;

protected:
    // The application's root and its analytics; nullptr for a popup on its own.
    static IRootController* Root();
    static IAnalyticController* Analytics();
    // The controller that owns this popup (its parent), else the root's; nullptr
    // for a popup on its own.
    PopupController* Controller() const;
    // Asks the owner of the queue for the next popup of the chain.
    void ProcessNextOnController() const;
    // A press on `button` (when there is one) calls `action` on `popup` for as long
    // as the popup exists.
    template <class T>
    static void OnClick(const engine::Ref<engine::Button>& button, T& popup, void (T::*action)()) {
        engine::Button* b = button.Get();
        if (!b) return;
        engine::Ref<T> self(&popup);
        b->onClick.Add([self, action] {
            if (T* p = self.Get()) (p->*action)();
        });
    }
};

}  // namespace pw

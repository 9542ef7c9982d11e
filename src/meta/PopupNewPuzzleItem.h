#pragma once
// The announcement of a piece the player meets for the first time: its icon and
// name with a burst of confetti, for HOLD seconds, then it fades out over FADE
// seconds and hides itself. The level sets `item` before showing it.
#include "common/NewPuzzleItem.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "meta/PopupBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace pw {

class WinConfettiEffect;

class PopupNewPuzzleItem : public PopupBase {
public:
    using NewPuzzleItem = pw::NewPuzzleItem;

    // --- Set when the popup is built.
    engine::Ref<engine::GameObject> balloonIcon;
    engine::Ref<engine::GameObject> weightIcon;
    engine::Ref<engine::GameObject> teleportIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<WinConfettiEffect> effect;

    // The piece to announce; set before Show().
    NewPuzzleItem item = NewPuzzleItem::Balloon;

    // Init(), the base show fully opaque, the confetti, and the timed fade-out.
    void Show() override;
    // Only `item`'s icon shown, its name written.
    void Init();
    // The back key lets it go at once.
    bool CloseByBack() override;

    // The name shown for a piece kind.
    static const char* NameOf(NewPuzzleItem item);

    void Awake() override;

    static constexpr float HOLD = 2.0f;
    static constexpr float FADE = 1.0f;

private:
    engine::Routine FadeAway();
    engine::Ref<engine::CanvasGroup> _canvas;
    engine::RoutineId _fade{};
};

}  // namespace pw

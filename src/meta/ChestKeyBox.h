#pragma once
// The key-chest popup's own key display: up to three key icons, the keys still
// usable in this visit. The same operations as the level's key box, so the two
// read alike: Reset takes the saved key count, Show fades the box in with that
// many icons, ShowKey grows one icon in, UseKey shrinks one away. Indexes count
// from 1; any index outside 1..3 means the nearest slot.
#include <vector>

#include "common/BaseController.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace pw {

class ChestKeyBox : public BaseController {
public:
    // --- Set when the box is built.
    std::vector<engine::Ref<engine::GameObject>> keys;
    // Icons Show() activates.
    int numberKey = 0;

    // numberKey = the saved key count; every icon at full size.
    void Reset();
    void Show();
    void Hide();
    engine::GameObject* GetKey(int index) const;
    void ShowKey(int index);
    void UseKey(int index);
    // Icons shown and more than half grown.
    int visibleKeys() const;

    void Awake() override;

    static constexpr float FADE_TIME = 0.5f;
    static constexpr float KEY_TIME = 0.2f;

private:
    engine::Ref<engine::CanvasGroup> _canvas;
};

}  // namespace pw

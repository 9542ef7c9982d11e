#pragma once
// The row of three key icons that fades in when a key is collected (in the
// level's HUD, and in the key-chest popup with a box of its own).
//
// Icons are numbered from 1 for GetKey, ShowKey and UseKey; the box shows the
// first `numberKey` icons. Its canvas group (on the same object) does the fades.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace pw {

class KeyBox : public engine::Component {
public:
    // --- Set when the box is built: the three icons, first slot first.
    std::vector<engine::Ref<engine::GameObject>> keys;
    // The number of icons Show shows.
    int numberKey = 0;

    // numberKey becomes the user's key count; every icon back at scale 1.
    void Reset();
    // Icon i (from 0) shown exactly when i < numberKey; the box fades in over FADE_TIME.
    void Show();
    // The box fades out over FADE_TIME; the icons stay as they are.
    void Hide();
    // The icon of slot `index` (1..3); 0 and below give the first, 4 and above the
    // third. nullptr only when the box has no icons.
    engine::GameObject* GetKey(int index) const;
    // Activates that icon and scales it from 0 to 1 over KEY_TIME.
    void ShowKey(int index);
    // Scales that icon to 0 over KEY_TIME (a key spent on a chest).
    void UseKey(int index);
    // The canvas group's alpha now (0 hidden, 1 shown).
    float alpha() const;

    void Awake() override;

    static constexpr float FADE_TIME = 0.5f;
    static constexpr float KEY_TIME = 0.2f;

private:
    engine::Ref<engine::CanvasGroup> _canvas;
};

}  // namespace pw

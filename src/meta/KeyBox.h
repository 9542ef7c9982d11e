#pragma once
// The row of three key icons that fades in when a key is collected (in the
// level's HUD, and in the key-chest popup with a box of its own, showing the keys
// still usable there), and the key that flies into it from where it was taken.
//
// Icons are numbered from 1 for GetKey, ShowKey and UseKey; the box shows the
// first `numberKey` icons. Its canvas group (on the same object) does the fades.
#include <string>
#include <vector>

#include "common/IKeyFlight.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace pw {

class KeyBox : public engine::Component, public IKeyFlight {
public:
    // --- Set when the box is built: the three icons, first slot first.
    std::vector<engine::Ref<engine::GameObject>> keys;
    // The number of icons Show shows.
    int numberKey = 0;
    // The template of the flying key icon, and the interface object it flies in
    // (its world positions are screen pixels).
    std::string keyPrefab;
    engine::Ref<engine::GameObject> flightLayer;

    // --- IKeyFlight: the user's key count N has already grown by the new key. A
    // key icon flies from the world point `from`, as the main camera shows it, to
    // slot N over FLIGHT_TIME while shrinking to FLIGHT_SCALE (in-sine); then
    // slot N scales in, numberKey becomes N and the box fades out LINGER seconds
    // later. The box fades in for the flight, showing the keys held before. With
    // no camera (or nothing to fly) the box shows the new key at once.
    void RunGetKeyAnimationFrom(engine::Vector3 from) override;
    // The same through `camera` (none: no flight).
    void FlyKeyFrom(engine::Vector3 from, engine::Camera* camera);
    // The flying key icons still on their way.
    int flyingKeys() const { return _flying; }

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
    // Icons shown and more than half grown.
    int visibleKeys() const;

    void Awake() override;

    static constexpr float FADE_TIME = 0.5f;
    static constexpr float KEY_TIME = 0.2f;
    static constexpr float FLIGHT_TIME = 0.75f;
    static constexpr float FLIGHT_SCALE = 0.1f;
    static constexpr float LINGER = 1.5f;

private:
    void HideLater();

    engine::Ref<engine::CanvasGroup> _canvas;
    int _flying = 0;
};

}  // namespace pw

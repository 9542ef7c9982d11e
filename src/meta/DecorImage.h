#pragma once
// One decoration place of the lobby room. Two images of the same rectangle show
// it: the base fills from the bottom and the mask from the top, so a change of
// picture is a wipe: the new picture grows up from the bottom while the old one
// shrinks towards the top, over WIPE_TIME, with the effect (a glowing bar) riding
// the line between them.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace pw {

class DecorImage : public engine::Component {
public:
    // --- Set when the room is built.
    engine::Ref<engine::Image> baseImage;  // filled vertically from the bottom
    engine::Ref<engine::Image> maskImage;  // filled vertically from the top
    engine::Ref<engine::GameObject> effect;  // optional; inactive but while wiping
    // What the place shows when nothing is chosen; none: the place is empty.
    std::shared_ptr<engine::Sprite> defaultImage;

    // Shows `sprite` at once (the default picture when none, else nothing).
    void Init(std::shared_ptr<engine::Sprite> sprite);
    // Wipes from what is shown to `newSprite`; `disableBaseImage` wipes to nothing.
    void ChangeImage(std::shared_ptr<engine::Sprite> newSprite, bool disableBaseImage);
    // Ends a running wipe where it would end: the base picture whole.
    void StopImmediately();
    // Wipes back to the default picture, or to nothing without one.
    void Clear();

    bool isRunningEffect() const { return _isRunningEffect; }
    // The picture the place ends on (the wipe's target while wiping); null for none.
    std::shared_ptr<engine::Sprite> shownSprite() const;

    void Awake() override;

    static constexpr float WIPE_TIME = 1.0f;

private:
    engine::Routine Wipe();
    void EndEffect();
    void FindEffect();

    engine::RoutineId _effectCoroutine{};
    bool _isRunningEffect = false;
    engine::Ref<engine::RectTransform> _effectRect;
};

}  // namespace pw

#pragma once
// A key lying in the level. The stickman (tag "Player") touching it collects it
// once and for all: the key disappears where it lay with its obtain effect and,
// when the level runs inside the application (a root controller existed when the
// key was created), the collect sound plays, the player's key count rises by one,
// the level is remembered in keysObtain (by its own name, levelName, which the level
// sets: a level opened under another scene name is the same level) and the interface flies a key into
// its key box. A level scene started on its own shows the pickup but counts nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
}

namespace pw {

class Key : public engine::Component {
public:
    // Template made at the key's place when it is taken; "" makes none.
    std::string keyObtainEffect;
    // The level whose key this is, as keysObtain records it; "" records the active
    // scene's name.
    std::string levelName;

    static constexpr const char* COLLECT_KEY_SOUND = "Bridge_Sound/collect key";
    static constexpr const char* PLAYER_TAG = "Player";

    // Whether a root controller was found when the key was created.
    bool hasMainController() const { return _hasMainController; }
    bool collected() const { return _collected; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    engine::Ref<engine::Component> _mainController;  // the component that is the IRootController
    bool _hasMainController = false;
    bool _collected = false;
};

}  // namespace pw

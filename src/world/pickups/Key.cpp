/*
 * Makes a key collectable by the player, hides it once touched and, if a root controller was found
 * in Awake, adds it to the player's data with a sound and a flight to the key box.
 */
#include "world/pickups/Key.h"

#include <limits>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "common/ISoundPlayer.h"
#include "common/IKeyFlight.h"
#include "common/IRootController.h"

namespace pw {

void Key::Awake() {
    _boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (engine::BoxCollider2D* box = _boxCollider.Get()) {
        box->SetIsTrigger(true);
    } else {
        engine::Log::Warning(engine::Str("Key '", gameObject().name(), "' has no BoxCollider2D: it cannot be collected"));
    }
    IRootController* root = engine::FindFirstObjectOfType<IRootController>();
    // The interface is stored as its component so that a Ref can hold it. Casting null gives null,
    // so without a root the flag stays false.
    _mainController = dynamic_cast<engine::Component*>(root);
    _hasMainController = static_cast<bool>(_mainController);
}

void Key::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(PLAYER_TAG)) return;
    // Switching the collider off ends every other contact of this step too, so a
    // stickman touching with two colliders at once still takes the key once.
    if (_collected) return;
    _collected = true;
    if (engine::BoxCollider2D* box = _boxCollider.Get()) box->SetEnabled(false);

    // The position is copied now because the effect and, after the key is hidden, the flight both
    // start from it.
    engine::Vector3 at = transform().position();
    if (!keyObtainEffect.empty()) engine::Templates::Instantiate(keyObtainEffect, at);
    gameObject().SetActive(false);

    auto* root = _hasMainController ? dynamic_cast<IRootController*>(_mainController.Get()) : nullptr;
    if (!root) return;

    if (ISoundPlayer* sound = root->SoundPlayer()) sound->PlayOneShot(COLLECT_KEY_SOUND, 1.0f);
    DataManager& data = DataManager::Instance();
    int keys = data.UserData().Key();
    // Adding one to the largest int would overflow. At that value the count stays put, but the
    // level is still recorded and the key still flies.
    if (keys < std::numeric_limits<int>::max()) {
        data.UserData().SetKey(keys + 1);
    } else {
        engine::Log::Warning("Key count is at its largest value; the key is not added");
    }
    data.SaveGameData().keysObtain.push_back(levelName.empty() ? engine::SceneManager::activeSceneName() : levelName);
    if (IKeyFlight* flight = root->KeyFlight()) flight->RunGetKeyAnimationFrom(at);
}

}  // namespace pw

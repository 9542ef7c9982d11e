/*
 * Looks up the object's sprite renderer at start and gives it one random entry of the list. An
 * empty list returns before the renderer check, so it leaves the sprite alone and logs nothing.
 */
#include "world/scenery/SpriteSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace pw {

void SpriteSwitch::Start() {
    _spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (randomLists.empty()) return;
    engine::SpriteRenderer* art = _spriteRenderer.Get();
    if (!art) {
        engine::Log::Warning(engine::Str("SpriteSwitch on '", gameObject().name(), "': no sprite renderer"));
        return;
    }
    int pick = engine::Random::Range(0, static_cast<int>(randomLists.size()));
    art->sprite = randomLists[static_cast<std::size_t>(pick)];
}

}  // namespace pw

#pragma once
// The marker on an anchor that lights up while a joint of a matching kind is held.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/JointHighlightData.h"

namespace pw {

class JointHighlight : public engine::Component {
public:
    // Shows the sprite of the first entry whose id equals `id` exactly; no sprite
    // when none matches.
    void Highlight(const std::string& id);
    void StopHighlight();

    void Awake() override;

    // The resource path of the sprite shown now; empty while not highlighted.
    const std::string& sprite() const { return _sprite; }

    std::vector<JointHighlightData> highlightLists;
    // Shows the marker; taken from this object when the template left it empty.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    void ShowSprite(const std::string& sprite);
    std::string _sprite;
};

}  // namespace pw

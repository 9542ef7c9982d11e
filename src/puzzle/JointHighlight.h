#pragma once
// The marker on an anchor that lights up while a joint of a matching kind is held.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "puzzle/JointHighlightData.h"

namespace pw {

class JointHighlight : public engine::Component {
public:
    // Shows the sprite of the first entry whose id equals `id` exactly; no sprite
    // when none matches.
    void Highlight(const std::string& id);
    void StopHighlight();

    // The sprite shown now; empty while not highlighted.
    const std::string& sprite() const { return _sprite; }

    std::vector<JointHighlightData> highlightLists;

private:
    void ShowSprite(const std::string& sprite);
    std::string _sprite;
};

}  // namespace pw

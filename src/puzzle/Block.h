#pragma once
// An edge slot of a board: joins two neighbouring anchors, receives one bar of its
// orientation and shows the highlight of a bar held over it.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/BlockTypeEnum.h"

namespace pw {

class Anchor;
class Bar;

class Block : public engine::Component {
public:
    // Lays the bar in this slot: occupied, the bar a child of the slot centred on it
    // (its world rotation and size kept), and the bar's block set to this slot.
    void AddBar(Bar* createdBar);
    // Shows a copy of the template at `highlightEffect`, scaled by the board's scale:
    // red over an occupied slot, white over a free one. Does nothing while shown.
    void Highlight(const std::string& highlightEffect, float scale);
    // Removes the highlight at once.
    void ClearHighlight();

    bool isHighlighted() const { return _isHighlight; }
    // The highlight copy shown now, or null.
    engine::GameObject* highlightEffect() const { return _effectCreated.Get(); }
    // The colour last given to the highlight's "_HighlightColor".
    engine::Color highlightColor() const { return _highlightColor; }

    BlockTypeEnum blockType = BlockTypeEnum::Horizontal;
    engine::Ref<Anchor> anchorStart;
    engine::Ref<Anchor> anchorEnd;
    // The bar lying here, or none.
    engine::Ref<Bar> bar;
    bool isOccupied = false;
    // The slot's rectangle, in world units.
    engine::Vector2 size;

    static constexpr const char* HighlightColor = "_HighlightColor";

private:
    bool _isHighlight = false;
    engine::Ref<engine::GameObject> _effectCreated;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Color _highlightColor = engine::Color::white();
};

}  // namespace pw

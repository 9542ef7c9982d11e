/*
 * Holds the two sides of a slot's state: the bar lying in it and the temporary highlight over it.
 * AddBar links slot and bar in both directions, and Highlight reads the resulting occupancy to
 * pick its colour.
 */
#include "puzzle/Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "puzzle/Bar.h"

namespace pw {

void Block::AddBar(Bar* createdBar) {
    if (!createdBar) return;
    bar = createdBar;
    isOccupied = true;
    engine::Transform& t = createdBar->transform();
    t.SetParent(&transform(), true);
    // Must follow SetParent, since zero means the slot's centre only once the slot is the parent.
    t.SetLocalPosition(engine::Vector3::zero());
    createdBar->block = this;
}

void Block::Highlight(const std::string& highlightEffect, float scale) {
    if (_isHighlight) return;
    // Set before the copy is made, so a template that yields none still counts as shown until
    // ClearHighlight.
    _isHighlight = true;
    engine::GameObject* effect = engine::Templates::Instantiate(highlightEffect, &transform());
    _effectCreated = effect;
    if (effect) {
        engine::Vector3 s = effect->transform().localScale();
        effect->transform().SetLocalScale(s * scale);
    }
    _highlightColor = isOccupied ? engine::Color::red() : engine::Color::white();
    _renderer = effect ? effect->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    if (engine::SpriteRenderer* renderer = _renderer.Get()) {
        engine::MaterialPropertyBlock block;
        // Starts from the renderer's current properties, so only the colour changes.
        renderer->GetPropertyBlock(block);
        block.SetColor(HighlightColor, _highlightColor);
        renderer->SetPropertyBlock(block);
    }
}

void Block::ClearHighlight() {
    _isHighlight = false;
    if (engine::GameObject* effect = _effectCreated.Get()) engine::DestroyImmediate(effect);
    _effectCreated.Reset();
    _renderer.Reset();
}

}  // namespace pw

/*
 * Keeps a renderer registered for drawing while it is enabled, and caches the number its sorting
 * layer name stands for until the layer list's version changes.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
    _sortingLayerValue = SortingLayer::NameToValue(name);
    _layerVersion = SortingLayer::version();
    // Moved last, because the lookup above still reads the name.
    _sortingLayerName = std::move(name);
}

int Renderer::sortingLayerValue() const {
    // The game may list its layers after some renderers named theirs.
    if (_layerVersion != SortingLayer::version()) {
        _sortingLayerValue = SortingLayer::NameToValue(_sortingLayerName);
        _layerVersion = SortingLayer::version();
    }
    return _sortingLayerValue;
}

void Renderer::OnEnable() { RenderSystem::Get().Register(this); }

void Renderer::OnDisable() {
    // Find does not create a render system, so disabling during shutdown cannot bring one back.
    if (RenderSystem* s = RenderSystem::Find()) s->Unregister(this);
}

float Renderer::SortDepth() const { return transform().position().z; }

}  // namespace engine

#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
    _sortingLayerValue = SortingLayer::NameToValue(name);
    _sortingLayerName = std::move(name);
}

void Renderer::OnEnable() { RenderSystem::Get().Register(this); }

void Renderer::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Unregister(this);
}

float Renderer::SortDepth() const { return transform().position().z; }

}  // namespace engine

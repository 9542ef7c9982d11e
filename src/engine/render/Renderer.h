#pragma once
// The base of everything drawn in the world: sorting (layer, order in layer, and
// the transform's z), per-renderer properties, and the hook that produces triangles.
// Renderers take part in frames while enabled on an active object; a derived
// renderer that overrides OnEnable or OnDisable calls the base hook first.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class RenderContext;

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const;
    int sortingOrder = 0;  // order in layer: higher draws later

    // Per-renderer properties: a copy of `block` replaces the current ones.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _properties = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _properties; }
    // Shortcuts that change one property of the current block.
    void SetProperty(std::string_view name, float value) { _properties.SetFloat(name, value); }
    void SetProperty(std::string_view name, Color value) { _properties.SetColor(name, value); }
    void RemoveColorProperty(std::string_view name) { _properties.RemoveColor(name); }
    const MaterialPropertyBlock& properties() const { return _properties; }

    // Produces this frame's triangles; called only while enabled on an active object.
    virtual void Render(RenderContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The depth used for sorting: the transform's world z.
    float SortDepth() const;

private:
    std::string _sortingLayerName = "Default";
    mutable int _sortingLayerValue = 0;
    mutable unsigned _layerVersion = 0;
    MaterialPropertyBlock _properties;
};

}  // namespace engine

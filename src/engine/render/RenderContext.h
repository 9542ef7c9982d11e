#pragma once
// What a renderer draws into during one frame: the frame's draw list, the camera
// view, and the pass and clip the interface sets for its items.
#include <cstdint>
#include <optional>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderContext {
public:
    RenderContext(DrawList& list, const CameraView& view) : _list(list), _view(view) {}

    const CameraView& view() const { return _view; }
    DrawList& list() { return _list; }
    MeshBuilder& mesh() { return _list.mesh; }

    // Starts an item: the triangles added to mesh() until EndItem belong to it.
    void BeginItem(int layer, int order, float z, const Texture* texture, std::uint64_t source);
    // Ends it. An item whose vertices all lie outside the screen is dropped.
    void EndItem();
    void AddText(TextCommand text, std::uint64_t source, int layer = 0, int order = 0, float z = 0.0f);

    int pass = 0;
    std::optional<RectInt> clip;
    // Renderers that never read their vertices back may leave shape art's vertices
    // to MeshBuilder::Flush; whoever sets this flushes the mesh before using it.
    bool deferShapeFills = false;

private:
    DrawList& _list;
    const CameraView& _view;
    DrawItem _item;
    int _firstVertex = 0;
    bool _open = false;
};

}  // namespace engine

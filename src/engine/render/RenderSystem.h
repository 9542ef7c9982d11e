#pragma once
// Draws every frame: collects the enabled renderers and the interface passes into
// one draw list, sorts it and submits it to the current backend.
//
// The backend is the null one unless a host sets another. Renderers only read state
// while drawing (their animation advances in OnUpdate), so the same frame can be
// drawn again, e.g. offscreen for a screenshot, and come out the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"

namespace engine {

class Renderer;
class RenderContext;

// A producer of items drawn after the world, such as the interface's canvases.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Collect(RenderContext& context) = 0;
};

class RenderSystem : public RuntimeSystem {
public:
    static constexpr int ORDER = 1000;
    // This runtime's render system (created on first use) or, for Find, nullptr.
    static RenderSystem& Get();
    static RenderSystem* Find();

    int order() const override { return ORDER; }
    void OnRender() override;

    // Off: frames are not drawn by the frame loop at all, only on request (a
    // screenshot). Headless runs that nobody watches spend nothing on drawing.
    bool drawEachFrame = true;
    // Shape art drawn as quads from the shape atlas where it can be (off: as
    // triangles everywhere, the way to compare the two).
    bool bakeShapeArt = true;

    // nullptr restores the built-in null backend. The backend must outlive its use.
    void SetBackend(RenderBackend* backend) { _backend = backend; }
    RenderBackend& backend() { return _backend ? *_backend : _null; }
    NullRenderBackend& nullBackend() { return _null; }

    // Builds the frame from the current state and draws it on `target`.
    void RenderFrame(RenderBackend& target);
    // Builds and sorts the frame without drawing it.
    const DrawList& Build();
    const DrawList& drawList() const { return _list; }
    const CameraView& view() const { return _view; }

    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    void AddPass(RenderPass* pass);
    void RemovePass(RenderPass* pass);

    // Figures of the last frame drawn.
    struct Stats {
        int items = 0;
        int backendCalls = 0;
        int vertices = 0;
        int triangles = 0;
        int texts = 0;
    };
    const Stats& stats() const { return _stats; }

private:
    std::vector<Renderer*> _renderers;
    std::vector<RenderPass*> _passes;
    DrawList _list;
    CameraView _view;
    NullRenderBackend _null;
    RenderBackend* _backend = nullptr;
    Stats _stats;
};

}  // namespace engine

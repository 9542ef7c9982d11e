#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/WorkerPool.h"

namespace engine {
namespace {

constexpr std::size_t BUSY_FRAME_RENDERERS = 512;
constexpr std::size_t BUSY_FRAME_FILLS = 256;

}  // namespace

RenderSystem& RenderSystem::Get() { return Runtime::Current().System<RenderSystem>(); }

RenderSystem* RenderSystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::OnRender() {
    if (drawEachFrame) RenderFrame(backend());
}

void RenderSystem::Register(Renderer* r) {
    if (std::find(_renderers.begin(), _renderers.end(), r) == _renderers.end()) _renderers.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) {
    auto it = std::find(_renderers.begin(), _renderers.end(), r);
    if (it != _renderers.end()) _renderers.erase(it);
}

void RenderSystem::AddPass(RenderPass* pass) {
    if (std::find(_passes.begin(), _passes.end(), pass) == _passes.end()) _passes.push_back(pass);
}

void RenderSystem::RemovePass(RenderPass* pass) {
    _passes.erase(std::remove(_passes.begin(), _passes.end(), pass), _passes.end());
}

const DrawList& RenderSystem::Build() {
    _list.Clear();
    ShapeAtlas::Shared().BeginFrame();
    _list.mesh.bakeArt = bakeShapeArt;
    _view = CameraView::Main();
    RenderContext ctx(_list, _view);
    ctx.deferShapeFills = true;
    // A renderer may enable or disable others while drawing; walk a copy.
    std::vector<Renderer*> renderers = _renderers;
    // In a busy frame the workers that fill its vertices are woken while the last
    // few renderers are collected, so none is still waking when the fill starts.
    const std::size_t wakeAt = renderers.size() >= BUSY_FRAME_RENDERERS ? renderers.size() - renderers.size() / 16 : 0;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        // Only worth it when the frame has left many vertices to fill (art drawn
        // as triangles); baked art is written as it is collected.
        if (i + 1 == wakeAt && _list.mesh.deferred.size() >= BUSY_FRAME_FILLS) WorkerPool::Shared().WakeUp();
        if (!r->isActiveAndEnabled()) continue;
        r->Render(ctx);
        ctx.EndItem();
    }
    for (RenderPass* pass : std::vector<RenderPass*>(_passes)) {
        pass->Collect(ctx);
        ctx.EndItem();
    }
    // A busy frame's sprites are transformed on every core at once.
    _list.mesh.Flush(true);
    _list.Sort();
    return _list;
}

void RenderSystem::RenderFrame(RenderBackend& target) {
    Build();
    target.BeginFrame(_view.width, _view.height, _view.background);
    _stats.items = static_cast<int>(_list.items.size());
    _stats.backendCalls = _list.Submit(target);
    _stats.vertices = _list.mesh.vertexCount();
    _stats.triangles = _list.mesh.indexCount() / 3;
    _stats.texts = static_cast<int>(_list.texts.size());
    target.EndFrame();
}

}  // namespace engine

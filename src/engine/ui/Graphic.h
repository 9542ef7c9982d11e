#pragma once
// The base of what an interface element shows (Image, Text): colour, whether
// touches stop at it, and how it turns into draw items.
#include <optional>

#include "engine/core/Color.h"
#include "engine/render/Vertex.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;
class RenderContext;

// What the hierarchy above an element imposes on it while the canvas is walked.
struct UIDrawState {
    float alpha = 1.0f;            // product of the canvas groups' alphas
    bool interactable = true;      // every group above is interactable
    bool blocksRaycasts = true;    // every group above blocks touches
    std::optional<RectInt> clip;   // intersection of the masks above, screen pixels
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // A colour multiplied in at draw time, owned by the control that drives this
    // graphic (a button's pressed look), so `color` stays the author's.
    void SetTintMultiplier(Color c) { _tint = c; }
    Color tintMultiplier() const { return _tint; }
    // color * tint * the hierarchy's alpha.
    Color DrawColor(const UIDrawState& state) const;

    // Adds this frame's items; `context.clip` already holds the state's clip.
    virtual void Populate(RenderContext& context, const UIDrawState& state) = 0;
    // Whether a screen point falls on it: its rectangle by default.
    virtual bool Raycast(Vector2 screen) const;

    void Awake() override;

private:
    Color _tint = Color::white();
};

}  // namespace engine

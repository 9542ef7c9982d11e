#pragma once
// What a skeleton slot shows: a flat vector shape placed in its bone's space.
//
// Skeletons carry no bitmaps; the renderer draws these shapes in the game's
// shape-art style. Every shape is described in its own attachment space, which
// `LocalTransform()` places in the bone's space; PosedAttachment then carries the
// full attachment-to-world map for one frame.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class AttachmentKind {
    Box,       // width x height centred on the origin, corners rounded by cornerRadius
    Circle,    // radius around the origin
    Ellipse,   // width x height centred on the origin
    Capsule,   // width x height centred on the origin, fully rounded along the shorter side
    Polygon,   // closed outline through points (convex or not), filled
    Polyline,  // open path through points, stroked `width` thick with round joints
    Line,      // from -> to, stroked `width` thick with round caps
};

struct Attachment {
    std::string name;
    AttachmentKind kind = AttachmentKind::Box;

    // Placement in the bone's space.
    Vector2 offset;
    float rotation = 0.0f;  // degrees

    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;  // 0: no outline

    float width = 0.0f;   // Box, Ellipse, Capsule; stroke width of Polyline and Line
    float height = 0.0f;  // Box, Ellipse, Capsule
    float cornerRadius = 0.0f;  // Box
    float radius = 0.0f;        // Circle
    std::vector<Vector2> points;  // Polygon, Polyline
    Vector2 from, to;             // Line

    Affine2 LocalTransform() const { return Affine2::TRS(offset, rotation, {1.0f, 1.0f}); }
};

// One shape to draw this frame, in draw order.
struct PosedAttachment {
    const Attachment* attachment = nullptr;
    Affine2 world;  // attachment space -> world space
    Color color;    // skeleton x slot x attachment colour
    int slotIndex = -1;
};

// Name of a kind as skeleton files spell it ("box", "circle", ...).
const char* AttachmentKindName(AttachmentKind kind);

}  // namespace engine

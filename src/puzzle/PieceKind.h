#pragma once
// One piece kind as the catalogue file describes it: what the piece is and the
// physical figures its template is built with.
#include <string>

#include "engine/core/Vector2.h"
#include "puzzle/BlockTypeEnum.h"

namespace pw {

struct PieceKind {
    enum class Kind { Bar, Joint, Balloon, Weight, Portal };

    std::string id;    // compared by tray buttons, markers and tutorials
    Kind kind = Kind::Bar;
    std::string icon;  // tray image
    float mass = 1.0f;  // kilograms
    // Linear and angular damping of the piece's body (air and friction in the pins):
    // what lets a loaded structure settle instead of ringing.
    float drag = 0.0f;
    float angularDrag = 0.05f;

    // Bars (in the units of a board of scale 1; a piece is scaled with its board).
    BlockTypeEnum blockType = BlockTypeEnum::Horizontal;
    bool isRoad = false;
    float breakForce = 0.0f;  // newtons, both hinges
    float percentDanger = 0.5f;
    engine::Vector2 startHinge;  // on the slot's anchorStart
    engine::Vector2 endHinge;    // on the slot's anchorEnd
    float thickness = 0.1f;      // of the collider running from hinge to hinge
    std::string dangerEffect;    // template shown once under high load

    // Joints.
    bool isFixed = false;
    bool isTemporary = false;

    // Balloons: the balloon's own body on its string above the joint.
    float balloonMass = 0.8f;      // kilograms; its lift at Go is balloonMass x 9.81 N
    float stringLength = 0.8f;     // from the knot to the balloon's tie point
    float balloonPush = 0.5f;      // newtons upwards while building, keeping the string taut
};

}  // namespace pw

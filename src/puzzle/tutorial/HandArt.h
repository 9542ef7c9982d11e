#pragma once
// The pointing hand the tutorial shows, drawn with our shape art: a white glove
// with a dark outline and a blue cuff, its index finger up and a little to the left.
#include "engine/render/ShapeArt.h"

namespace engine {
class Transform;
}

namespace pw {

class HandArt {
public:
    static engine::ShapeArt Art();
    // The picture under an interface parent, placed so that the fingertip is at
    // the parent's origin; returns the picture's own transform.
    static engine::Transform* CreatePicture(engine::Transform* parent);

    static constexpr const char* SPRITE = "Tutorial/Hand";
    // Canvas units per art unit of the picture.
    static constexpr float UNITS = 150.0f;
    // The fingertip in the art's units.
    static constexpr float TIP_X = -0.02f;
    static constexpr float TIP_Y = 0.52f;
    // The hand leans this far (degrees, anticlockwise) about the fingertip.
    static constexpr float TILT = 18.0f;
};

}  // namespace pw

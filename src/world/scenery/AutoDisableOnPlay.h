#pragma once
// An object that is there only while a scene is being made (a guide, a marker):
// it switches itself off on its first frame, or destroys itself with IsDestroy.
#include "engine/core/Component.h"

namespace pw {

class AutoDisableOnPlay : public engine::Component {
public:
    bool IsDestroy = false;

    void Start() override;
};

}  // namespace pw

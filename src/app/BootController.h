#pragma once
// The first scene's controller: at the end of its first frame it starts loading
// "Loading" and waits for it. The boot scene also makes the root controller (when
// none exists yet), which then lives for the whole run.
#include "common/BaseController.h"
#include "engine/core/Routine.h"

namespace pw {

class BootController : public BaseController {
public:
    void Start() override;

    static constexpr const char* NEXT_SCENE = "Loading";

private:
    engine::Routine Boot();
};

}  // namespace pw

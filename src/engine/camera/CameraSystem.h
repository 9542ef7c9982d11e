#pragma once
// Keeps the enabled cameras (for Camera::main) and steps every camera rig once a
// frame after LateUpdate, so rigs see where game code left their targets.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class Camera;
class CameraRig;

class CameraSystem : public RuntimeSystem {
public:
    void OnLateUpdate() override;

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(CameraRig& rig);
    Camera* main() const;

private:
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<CameraRig>> _rigs;
};

}  // namespace engine

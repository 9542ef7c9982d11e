#pragma once
// Copies the build settings (ISSettings) into ISCONST and PLUGIN_ID on its first
// frame: the ad unit ids first, then the links, schedule values and debug
// switches. It runs before the remote configuration registers its defaults, which
// start from these values.
#include "engine/core/Component.h"

namespace pw {

class IntegrationSettingManager : public engine::Component {
public:
    void Start() override;

private:
    void InitAdmobConfig();
    void InitRemoteConfig();
};

}  // namespace pw

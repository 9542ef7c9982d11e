#pragma once
// Puts the advertising under the root controller: the simulated ad network (with
// the settings file's "AdNetwork" values and the command line's --ads over them),
// the ad policy and, as its child, the network adapter; the app-open manager is
// pointed at the same network.
namespace engine {
class Transform;
}

namespace pw {

class AdController;
class SimulatedAdNetwork;
struct AdNetworkSettings;

class AdsBuilder {
public:
    // The settings the game runs with: the file's, then AdNetworkSettings::commandLine.
    static AdNetworkSettings GameSettings();
    // Builds under `root` and returns the policy.
    static AdController* Build(engine::Transform* root, const AdNetworkSettings& settings);
};

}  // namespace pw

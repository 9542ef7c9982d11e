#include "services/ads/AdsBuilder.h"

#include "data/ISSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "services/ads/AdController.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/GoogleAdMobController.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw {

AdNetworkSettings AdsBuilder::GameSettings() {
    AdNetworkSettings settings = AdNetworkSettings::FromFile(ISSettings::SettingsFile());
    // The command line was checked when it was parsed; a refusal here is only logged.
    if (std::string why = settings.Apply(AdNetworkSettings::commandLine); !why.empty())
        engine::Log::Warning("--ads: " + why);
    return settings;
}

AdController* AdsBuilder::Build(engine::Transform* root, const AdNetworkSettings& settings) {
    SimulatedAdNetwork* network =
        engine::GameObject::Create("AdNetwork", root)->AddComponent<SimulatedAdNetwork>();
    network->Configure(settings);
    engine::GameObject* policy = engine::GameObject::Create("AdController", root);
    // The adapter first, so the policy's creation finds it among its children.
    auto* adapter = engine::GameObject::Create("GoogleAdMobController", &policy->transform())
                        ->AddComponent<GoogleAdMobController>();
    adapter->network = network;
    AdController* ads = policy->AddComponent<AdController>();
    adapter->adController = ads;
    AppOpenAdManager::Instance().network = network;
    return ads;
}

}  // namespace pw

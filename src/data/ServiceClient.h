#pragma once
// The client of the analytics, remote configuration and push messaging service.
//
// Its start-up check (CheckAndFixDependenciesAsync) looks at what the service
// needs on this machine: the build settings file and a remote configuration source
// it can read (the configured address, or the embedded default file). The answer
// arrives on the main thread in a later frame; any status but Available means the
// game runs on its compiled configuration.
//
// Push messages: this client receives none, so the two events are never raised
// here; they are where a messaging back end would report.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace pw {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid };

// "Available", "UnavailableMissing", "UnavailableInvalid".
const char* DependencyStatusName(DependencyStatus status);

class ServiceClient : public engine::Component {
public:
    // Checks the service's settings; `done` gets the status on the main thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The same check, answered at once.
    static DependencyStatus CheckDependencies();

    // A registration token arrived (push messaging).
    engine::Event<const std::string&> TokenReceived;
    // A message arrived; the argument names its sender.
    engine::Event<const std::string&> MessageReceived;
};

}  // namespace pw

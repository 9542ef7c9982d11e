#pragma once
// The client of the analytics, remote configuration and push messaging service.
//
// Its start-up check (CheckAndFixDependenciesAsync) looks at what the service
// needs on this machine: the build settings file and a remote configuration source
// it can read (the configured address, or the embedded default file). The answer
// arrives on the main thread in a later frame; any status but Available means the
// game runs on its compiled configuration.
//
// Push messaging is a local client: when messaging starts (the first time the
// game subscribes, after the start-up check) it issues a registration token, and
// DeliverMessage hands it a message as a push service would. Both reach the two
// events on the main thread, in a later frame.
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

    // Issues this start's registration token (once; later calls do nothing).
    void StartMessaging();
    bool messagingStarted() const { return !_token.empty(); }
    const std::string& token() const { return _token; }
    // A push message from `from`; ignored (logged) before messaging has started,
    // as no service knows this client yet. Main thread.
    void DeliverMessage(const std::string& from);

    static constexpr std::size_t TOKEN_LENGTH = 32;

private:
    std::string _token;
};

}  // namespace pw

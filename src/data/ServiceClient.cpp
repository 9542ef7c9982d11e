/*
 * Checks whether the remote service can be used on this machine and runs the local push client.
 * Callbacks and events are posted to MainThreadQueue with a Ref to this component, which is tested
 * when the posted work runs. The token doubles as the messaging state: empty means not started, so
 * StartMessaging has to come before DeliverMessage.
 */
#include "data/ServiceClient.h"

#include <filesystem>
#include <random>

#include "data/ISSettings.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"

namespace pw {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableInvalid";
}

// The settings file is tested first, then the source. The error_code overloads turn a file system
// error into "not a regular file" instead of an exception. A configured address is judged by
// IsSupportedUrl alone; the embedded file counts only when none is configured.
DependencyStatus ServiceClient::CheckDependencies() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(ISSettings::SettingsFile(), ec)) return DependencyStatus::UnavailableMissing;
    const std::string& configured = ISSettings::GeneralSettings::RemoteConfigSource();
    if (configured.empty()) {
        fs::path embedded = fs::path(ISSettings::AssetsDirectory()) / "config" / ISSettings::DEFAULT_REMOTE_CONFIG_FILE;
        return fs::is_regular_file(embedded, ec) ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    }
    return engine::HttpClient::IsSupportedUrl(configured) ? DependencyStatus::Available
                                                          : DependencyStatus::UnavailableInvalid;
}

void ServiceClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Taken now, not when the answer is delivered, so a file that changes in between does not
    // alter the status.
    DependencyStatus status = CheckDependencies();
    // Answered in a later frame, as a service that checks its runtime would.
    engine::Ref<ServiceClient> self(this);
    engine::MainThreadQueue::Post([self, status, done = std::move(done)] {
        // If the component is gone by then, `done` is never called.
        if (self && done) done(status);
    });
}

void ServiceClient::StartMessaging() {
    if (!_token.empty()) return;
    // A fresh random token for this start: it names this installation to the
    // push service and says nothing else.
    static const char* hex = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    _token.reserve(TOKEN_LENGTH);
    // Both bounds of the distribution are included, so 0 to 15 covers the sixteen digits; 32 of
    // them make 128 bits.
    for (std::size_t i = 0; i < TOKEN_LENGTH; ++i) _token += hex[digit(device)];
    engine::Ref<ServiceClient> self(this);
    // token() already returns the value here, while listeners that subscribe before the queue runs
    // still get the event.
    engine::MainThreadQueue::Post([self, token = _token] {
        if (ServiceClient* client = self.Get()) client->TokenReceived.Raise(token);
    });
}

void ServiceClient::DeliverMessage(const std::string& from) {
    if (_token.empty()) {
        engine::Log::Warning("ServiceClient: a message arrived before messaging started; dropped");
        return;
    }
    engine::Ref<ServiceClient> self(this);
    // `from` is captured by value, since the caller's string may no longer exist in the later
    // frame.
    engine::MainThreadQueue::Post([self, from] {
        if (ServiceClient* client = self.Get()) client->MessageReceived.Raise(from);
    });
}

}  // namespace pw

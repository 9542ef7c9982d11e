/*
 * Checks a web address, records it and hands it to whatever opener the host has set. One mutex
 * guards both the opener and the request list, so the two can be used from several threads. A
 * refused address is neither recorded nor opened, while an accepted one stays listed even if the
 * opener then fails.
 */
#include "engine/platform/ExternalLinks.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::mutex gMutex;
ExternalLinks::Opener gOpener;
std::vector<std::string> gRequests;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool ExternalLinks::IsWebAddress(const std::string& url) {
    // A scheme, a host and nothing that could end the address early for a shell or a URL parser.
    const bool scheme = StartsWith(url, "https://") || StartsWith(url, "http://");
    if (!scheme) return false;
    const std::size_t host = url.find("://") + 3;
    if (host >= url.size() || url[host] == '/') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool ExternalLinks::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning(Str("Link not opened: not an http(s) address: \"", url.substr(0, 120), "\""));
        return false;
    }
    // Copied under the lock and called after it is released, so an opener may itself use this
    // class without deadlocking.
    Opener opener;
    {
        std::lock_guard lock(gMutex);
        gRequests.push_back(url);
        opener = gOpener;
    }
    if (!opener) {
        Log::Info(Str("Link to open (no platform opener here): ", url));
        return true;
    }
    if (!opener(url)) {
        Log::Warning(Str("The platform could not open ", url));
        return false;
    }
    Log::Info(Str("Link opened: ", url));
    return true;
}

void ExternalLinks::SetOpener(Opener opener) {
    std::lock_guard lock(gMutex);
    gOpener = std::move(opener);
}

bool ExternalLinks::hasOpener() {
    std::lock_guard lock(gMutex);
    return static_cast<bool>(gOpener);
}

std::vector<std::string> ExternalLinks::Requests() {
    std::lock_guard lock(gMutex);
    return gRequests;
}

void ExternalLinks::ClearRequests() {
    std::lock_guard lock(gMutex);
    gRequests.clear();
}

}  // namespace engine

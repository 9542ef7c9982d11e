#pragma once
// Opening a web address outside the game (the store page, a policy page), through
// whatever the platform offers: the windowed host installs an opener (the
// system's browser or store app); without one (headless, tests) a request is only
// recorded. Either way every request that was let through is kept in order, so a
// test or a headless run can tell what the game asked for.
//
// Only http:// and https:// addresses are ever handed on: anything else (a file,
// a custom scheme that could start a program) is refused and logged.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ExternalLinks {
public:
    // Returns whether the platform took the address.
    using Opener = std::function<bool(const std::string& url)>;

    // True when the address was let through and (with an opener) opened.
    static bool Open(const std::string& url);
    static bool IsWebAddress(const std::string& url);

    // --- Host side. An empty opener: requests are recorded only.
    static void SetOpener(Opener opener);
    static bool hasOpener();

    // The addresses let through so far, oldest first.
    static std::vector<std::string> Requests();
    static void ClearRequests();
};

}  // namespace engine

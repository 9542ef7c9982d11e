#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <mutex>

namespace engine {
namespace {

bool AskTheSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace

bool NetworkReachability::IsReachable() {
    // The game asks every frame; the interfaces are read afresh at most twice a
    // second, which is sooner than a player notices a lost connection anyway.
    using Clock = std::chrono::steady_clock;
    static std::mutex guard;
    static Clock::time_point readAt;
    static bool known = false, reachable = false;
    std::lock_guard<std::mutex> lock(guard);
    const Clock::time_point now = Clock::now();
    if (!known || now - readAt >= std::chrono::milliseconds(500)) {
        reachable = AskTheSystem();
        readAt = now;
        known = true;
    }
    return reachable;
}

}  // namespace engine

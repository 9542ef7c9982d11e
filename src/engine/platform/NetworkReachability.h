#pragma once
// Whether this machine could reach a network at all, as the operating system
// reports it: some interface is up, is not the loopback, and has an IPv4 or IPv6
// address. It says nothing about whether a server answers (the game's probe page
// tells that). Cheap enough to ask every frame: the answer is at most half a
// second old. Any thread.
namespace engine {

class NetworkReachability {
public:
    static bool IsReachable();
};

}  // namespace engine

#pragma once
// Internal to the hosts: tells everyone who reads the screen size about a new one.
namespace engine::HostScreen {

void Apply(int width, int height);

}  // namespace engine::HostScreen

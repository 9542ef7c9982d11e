#pragma once
// For the start-up benchmark: once the first frame of a scene has been run and
// drawn (the scene's controllers have started, so its buttons answer the next
// touch), prints "first frame: NAME at T" on the stream, T being the monotonic
// clock in seconds (the clock a benchmark that started the process reads too),
// and asks the runtime to quit. A level matches under its path as well
// ("Scenes/Levels/Level1" is Level1).
#include <memory>
#include <ostream>
#include <string>

namespace pw {

class FirstFrameReport {
public:
    // True in the result once the line was printed.
    static std::shared_ptr<const bool> Arm(const std::string& scene, std::ostream& out);
    static bool Matches(const std::string& wanted, const std::string& loaded);
};

}  // namespace pw

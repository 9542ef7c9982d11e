#include "app/FirstFrameReport.h"

#include <chrono>
#include <iomanip>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace pw {

namespace {

engine::Routine ReportAfterFrame(std::string name, std::ostream* out, std::shared_ptr<bool> reported) {
    // The scene comes in at the very end of a frame; its controllers start, update
    // and are drawn in the next one, at whose end this resumes.
    co_await engine::WaitForEndOfFrame();
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    *out << "first frame: " << name << " at " << std::fixed << std::setprecision(6) << now << std::endl;
    *reported = true;
    if (engine::Runtime::Exists()) engine::Runtime::Current().RequestQuit();
}

}  // namespace

bool FirstFrameReport::Matches(const std::string& wanted, const std::string& loaded) {
    if (loaded == wanted) return true;
    const std::size_t slash = loaded.rfind('/');
    return slash != std::string::npos && loaded.compare(slash + 1, std::string::npos, wanted) == 0;
}

std::shared_ptr<const bool> FirstFrameReport::Arm(const std::string& scene, std::ostream& out) {
    engine::Runtime& runtime = engine::Runtime::Current();
    auto armed = std::make_shared<bool>(true);
    auto reported = std::make_shared<bool>(false);
    runtime.sceneLoaded.Add([scene, &out, armed, reported](engine::Scene& loaded) {
        if (!*armed || !Matches(scene, loaded.name())) return;
        *armed = false;
        engine::Runtime::Current().StartRoutine(ReportAfterFrame(loaded.name(), &out, reported));
    });
    return reported;
}

}  // namespace pw

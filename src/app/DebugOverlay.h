#pragma once
// The debug switches' screens: the frame-rate display and the
// on-screen log console, drawn over everything (popups too) and never in the way
// of a touch. Each shows only while ISSettings' master switch EnableDebug is on
// together with its own switch (EnableFPS, EnableDebugLog), as copied into
// ISCONST::Debugging on the integration settings' first frame.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace pw {

// "{0:0.} fps" of the smoothed frame time.
class FPSDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> fpsMeter;
    // EnableDebug and EnableFPS together, taken when the display is created.
    bool IsShowFPS = false;
    float deltaTime() const { return _deltaTime; }

    // 60.4 -> "60 fps" (rounded half away from zero, no decimals).
    static std::string FpsText(float fps);

    void Awake() override;
    void Update() override;

private:
    float _deltaTime = 0.0f;
};

// The last log lines on a dark strip along the top of the screen; warnings and
// errors marked. Reads the log's ring buffer when something new was written.
class LogConsole : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    static constexpr int LINES = 14;
    static constexpr std::size_t LINE_LENGTH = 90;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<std::atomic<bool>> _dirty = std::make_shared<std::atomic<bool>>(true);
    int _listener = -1;
};

class DebugOverlay {
public:
    struct Parts {
        FPSDisplay* fps = nullptr;
        engine::GameObject* console = nullptr;  // inactive until the root shows it
    };
    // A canvas over everything under `parent` with the frame-rate display (shown
    // as its switches say) and the log console (inactive: the root controller
    // shows it as its switches say). Build after the switches were copied.
    static Parts Build(engine::GameObject& parent);

    static constexpr int CANVAS_ORDER = 32000;
};

}  // namespace pw

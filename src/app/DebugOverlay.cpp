/*
 * Builds a top-level canvas with two debugging views and runs them. The frame-rate view smooths
 * the unscaled frame time and writes it to a text each frame. The log view is driven by an atomic
 * flag: a log listener raises it from whichever thread writes, and Update lowers it and rebuilds
 * the text on the main thread. Neither view takes touches.
 */
#include "app/DebugOverlay.h"

#include <cmath>

#include "data/ISCONST.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace pw {

using engine::UIFactory;

// ---------------------------------------------------------------- frame rate

std::string FPSDisplay::FpsText(float fps) {
    // A NaN or infinite rate has no integer for lround to return.
    if (!std::isfinite(fps)) return "0 fps";
    return std::to_string(static_cast<long long>(std::lround(fps))) + " fps";
}

void FPSDisplay::Awake() {
    // Read once, so a later change of the switch has no effect on this display. `fpsMeter` has to
    // be assigned by now for the meter to be hidden.
    IsShowFPS = ISCONST::Debugging::ShowFPS();
    if (engine::Text* meter = fpsMeter.Get()) meter->gameObject().SetActive(IsShowFPS);
}

void FPSDisplay::Update() {
    engine::Text* meter = fpsMeter.Get();
    if (!IsShowFPS || !meter) return;
    // Moves a tenth of the way towards the newest frame time, so one slow frame only nudges the
    // figure: at a steady 0.02 s (50 fps), a single 0.12 s frame gives 0.03 s, shown as 33 fps.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    if (_deltaTime > 0.0f) meter->text = FpsText(1.0f / _deltaTime);
}

// ---------------------------------------------------------------- log console

void LogConsole::OnEnable() {
    // Nothing listens while the console is disabled, so it starts dirty to pick up lines logged
    // meanwhile.
    _dirty->store(true);
    // The listener holds the flag itself, not `this`, so a call on another thread never touches
    // the component.
    std::shared_ptr<std::atomic<bool>> dirty = _dirty;
    // Lines come from any thread; the text is only touched here, on the main one.
    _listener = engine::Log::AddListener([dirty](const engine::LogEntry&) { dirty->store(true); });
}

void LogConsole::OnDisable() {
    if (_listener >= 0) engine::Log::RemoveListener(_listener);
    _listener = -1;
}

void LogConsole::Update() {
    engine::Text* out = text.Get();
    // The flag is cleared before the log is read: a line arriving during the rebuild raises it
    // again and is shown on the next Update. Without a text the flag is left as it was.
    if (!out || !_dirty->exchange(false)) return;
    const std::vector<engine::LogEntry> recent = engine::Log::Recent();
    // The comparison keeps the unsigned subtraction from wrapping: 20 entries start at 6, 5
    // entries at 0.
    const std::size_t from = recent.size() > LINES ? recent.size() - LINES : 0;
    std::string shown;
    for (std::size_t i = from; i < recent.size(); ++i) {
        const engine::LogEntry& e = recent[i];
        std::string line = e.level == engine::LogLevel::Error     ? "!! "
                           : e.level == engine::LogLevel::Warning ? "! "
                                                                  : "";
        // Keeps only an entry's first line, so each entry takes one row; without a newline, find
        // gives npos and the whole text stays.
        line += e.text.substr(0, e.text.find('\n'));
        // The limit counts the mark and the dots: 100 characters become 87 plus "...".
        if (line.size() > LINE_LENGTH) line = line.substr(0, LINE_LENGTH - 3) + "...";
        shown += (shown.empty() ? "" : "\n") + line;
    }
    out->text = shown;
}

// ---------------------------------------------------------------- building

DebugOverlay::Parts DebugOverlay::Build(engine::GameObject& parent) {
    Parts parts;
    engine::Runtime::BuildScope scope;
    engine::Canvas* canvas = UIFactory::CreateCanvas("Debug Canvas", CANVAS_ORDER, &parent.transform());

    engine::RectTransform* console = UIFactory::CreateElement("LogConsole", &canvas->transform(), {0.5f, 1.0f},
                                                              {0.0f, -330.0f}, {1040.0f, 620.0f});
    UIFactory::AddImage(console->gameObject(), "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f), engine::Image::Type::Simple)
        ->raycastTarget = false;
    engine::RectTransform* lines = UIFactory::CreateFill("Lines", &console->transform(), 16.0f);
    // Anchored at the bottom because Update puts the newest line last.
    engine::Text* text = UIFactory::AddText(lines->gameObject(), "", 26, engine::Color(0.9f, 1.0f, 0.9f, 1.0f),
                                            engine::TextAnchor::LowerLeft);
    text->raycastTarget = false;
    auto* view = console->gameObject().AddComponent<LogConsole>();
    view->text = text;
    // Its listener is added in OnEnable, once the console is shown.
    console->gameObject().SetActive(false);
    parts.console = &console->gameObject();

    engine::RectTransform* meter = UIFactory::CreateElement("FPSDisplay", &canvas->transform(), {0.0f, 1.0f},
                                                            {130.0f, -40.0f}, {240.0f, 60.0f});
    engine::Text* fpsText = UIFactory::AddText(meter->gameObject(), "", 40, engine::Color(1.0f, 1.0f, 0.3f, 1.0f),
                                               engine::TextAnchor::MiddleLeft, engine::FontFace::Bold);
    fpsText->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    fpsText->raycastTarget = false;
    // The component sits on its own object because Awake may deactivate the meter's.
    engine::GameObject* holder = engine::GameObject::Create("FPS", &canvas->transform());
    parts.fps = holder->AddComponent<FPSDisplay>();
    parts.fps->fpsMeter = fpsText;
    return parts;
}

}  // namespace pw

/*
 * Accompanies the board being played with speed control, a line saying why a run was lost, and a
 * marker at the first break. Watch selects the board and clears what the previous one left on
 * display. From then on Update derives the time scale from the board's state and the chosen speed,
 * the board's LostAction brings up the failure line, and LateUpdate positions the marker.
 * Callbacks hold a Ref to this component, so one that fires after its destruction does nothing.
 */
#include "level/RunInsight.h"

#include "common/art/StressPalette.h"
#include "data/DataManager.h"
#include "data/SettingData.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/RunInsightLayout.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

namespace {
const SettingData& Settings() { return DataManager::Instance().SettingData(); }
}  // namespace

void RunInsight::Awake() {
    BaseController::Awake();
    engine::Ref<RunInsight> self(this);
    // Keys count just while a watched board is running and speed controls are enabled. ForKey gets
    // the current speed as well, and a key it gives no speed for changes nothing.
    _keyHandle = engine::Application::keyPressed().Add([self](const std::string& key) {
        RunInsight* insight = self.Get();
        PuzzleObject* board = insight ? insight->_board.Get() : nullptr;
        if (!board || !board->isPlaying() || !Settings().SpeedControls()) return;
        if (auto speed = SimulationSpeed::ForKey(key, insight->_speed)) insight->SetSpeed(*speed);
    });
    // Tells OnDestroy that _keyHandle is a real subscription to remove.
    _listeningKeys = true;
}

void RunInsight::Start() {
    BaseController::Start();
    for (std::size_t i = 0; i < speedButtons.size(); ++i) {
        engine::Button* button = speedButtons[i].Get();
        if (!button) continue;
        engine::Ref<RunInsight> self(this);
        // The button's index is its RunSpeed value, so speedButtons must be listed in the enum's
        // order. ApplySpeed colours the chosen button by the same rule.
        const auto speed = static_cast<RunSpeed>(i);
        button->onClick.Add([self, speed] {
            if (RunInsight* insight = self.Get()) insight->SetSpeed(speed);
        });
    }
    ApplySpeed();
}

void RunInsight::OnDestroy() {
    if (_listeningKeys) engine::Application::keyPressed().Remove(_keyHandle);
    _listeningKeys = false;
    if (PuzzleObject* board = _board.Get()) board->LostAction.Remove(_lostHandle);
    // The next scene runs at normal speed whatever this level was left at.
    if (_scaled) engine::Time::SetTimeScale(1.0f);
    _scaled = false;
    BaseController::OnDestroy();
}

// The old board's subscription is removed first, because _lostHandle is about to be overwritten.
// Null is allowed and just ends the watching. The time scale is not touched here; the next Update
// brings it in line with the new board.
void RunInsight::Watch(PuzzleObject* board) {
    if (PuzzleObject* old = _board.Get()) old->LostAction.Remove(_lostHandle);
    _board = board;
    _speed = RunSpeed::Normal;
    _wasRunning = false;
    _shownFailure.clear();
    if (engine::GameObject* panel = failurePanel.Get()) panel->SetActive(false);
    if (engine::GameObject* marker = breakMarker.Get()) marker->SetActive(false);
    if (!board) return;
    // Read once per watched board, unlike the marker, which checks the setting on each placement.
    board->SetStressView(Settings().StressView());
    engine::Ref<RunInsight> self(this);
    _lostHandle = board->LostAction.Add([self] {
        if (RunInsight* insight = self.Get()) insight->OnLost();
    });
}

void RunInsight::SetSpeed(RunSpeed speed) {
    _speed = speed;
    ApplySpeed();
}

bool RunInsight::breakMarked() const {
    const engine::GameObject* marker = breakMarker.Get();
    return marker && marker->activeSelf();
}

void RunInsight::OnLost() {
    PuzzleObject* board = _board.Get();
    if (!board || !Settings().FailureLine()) return;
    _shownFailure = FailureLine(board->runReport().reason);
    if (engine::Text* text = failureText.Get()) text->text = _shownFailure;
    // An empty failure line hides the panel instead of showing a blank one.
    if (engine::GameObject* panel = failurePanel.Get()) panel->SetActive(!_shownFailure.empty());
}

// Update calls this continually, so a time scale set elsewhere is replaced the next time it runs.
// Without a running board, or with speed controls off, the scale is 1 whatever _speed says.
void RunInsight::ApplySpeed() {
    PuzzleObject* board = _board.Get();
    const bool running = board && board->isPlaying() && Settings().SpeedControls();
    const float scale = running ? SimulationSpeed::ScaleOf(_speed) : 1.0f;
    if (engine::Time::timeScale() != scale) engine::Time::SetTimeScale(scale);
    _scaled = scale != 1.0f;
    for (std::size_t i = 0; i < speedButtons.size(); ++i) {
        engine::Button* button = speedButtons[i].Get();
        auto* art = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
        if (art) art->color = static_cast<RunSpeed>(i) == _speed ? RunInsightLayout::SPEED_CHOSEN : RunInsightLayout::SPEED_COLOR;
    }
}

void RunInsight::ShowSpeedButtons(bool shown) {
    engine::GameObject* panel = speedPanel.Get();
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void RunInsight::Update() {
    PuzzleObject* board = _board.Get();
    const bool running = board && board->isPlaying();
    // A board that stops running goes back to normal speed, and the next Go starts
    // there; a speed chosen before Go applies from Go on.
    if (_wasRunning && !running) _speed = RunSpeed::Normal;
    _wasRunning = running;
    ShowSpeedButtons(running && Settings().SpeedControls());
    ApplySpeed();
}

void RunInsight::LateUpdate() { PlaceMarker(); }

void RunInsight::PlaceMarker() {
    engine::GameObject* marker = breakMarker.Get();
    if (!marker) return;
    PuzzleObject* board = _board.Get();
    const FirstBreak* broken = board ? &board->firstBreak() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // Includes the camera and break checks that the lines after the early return depend on.
    const bool shown = broken && broken->happened && camera && Settings().StressView();
    if (marker->activeSelf() != shown) marker->SetActive(shown);
    if (!shown) return;
    // The break is stored in world coordinates and projected anew each time, so the marker stays
    // on it while the camera moves.
    const engine::Vector2 at = camera->WorldToScreenPoint(broken->position);
    marker->transform().SetPosition({at.x, at.y, 0.0f});
    if (engine::Text* label = breakLabel.Get()) label->text = BreakLabel(*broken);
}

}  // namespace pw

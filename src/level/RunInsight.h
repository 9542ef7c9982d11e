#pragma once
// What a level shows about the run of its current board, each part switched by the
// settings record: the speed buttons (pause, slow motion, normal, fast; keys P, 1,
// 2, 3 on a desktop) while the board runs, the first hinge that broke marked where
// it broke with its load (from the break on, and on the lost board), and the lost
// board's reason in one line.
//
// The speed is the game clock's scale and is put back to normal as soon as the
// board stops running, and when the level goes.
#include <array>

#include "common/BaseController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "level/SimulationSpeed.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace pw {

class PuzzleObject;

class RunInsight : public BaseController {
public:
    // --- Set when the level's interface is built (RunInsightLayout).
    // The speed buttons, in RunSpeed order, under speedPanel.
    std::array<engine::Ref<engine::Button>, 4> speedButtons;
    engine::Ref<engine::GameObject> speedPanel;
    // The lost board's line and the band it is written on.
    engine::Ref<engine::GameObject> failurePanel;
    engine::Ref<engine::Text> failureText;
    // The ring over the first broken hinge and its load label under it.
    engine::Ref<engine::GameObject> breakMarker;
    engine::Ref<engine::Text> breakLabel;

    // Follows this board from now on (the level's current board); the line and the
    // marker of an earlier board go.
    void Watch(PuzzleObject* board);
    // Chooses a speed; applied only while the watched board runs (chosen before
    // Go, from Go on), and back to normal when it stops.
    void SetSpeed(RunSpeed speed);
    RunSpeed speed() const { return _speed; }
    // The line shown now; empty while none is.
    const std::string& shownFailure() const { return _shownFailure; }
    bool breakMarked() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnLost();
    void ApplySpeed();
    void ShowSpeedButtons(bool shown);
    void PlaceMarker();

    engine::Ref<PuzzleObject> _board;
    engine::Event<>::Handle _lostHandle = 0;
    RunSpeed _speed = RunSpeed::Normal;
    bool _scaled = false;
    bool _wasRunning = false;
    std::string _shownFailure;
    engine::Event<const std::string&>::Handle _keyHandle = 0;
    bool _listeningKeys = false;
};

}  // namespace pw

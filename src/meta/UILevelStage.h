#pragma once
// One stage mark of the lobby's level: cleared, current or still to play, and a
// boss marker for a level's hardest board.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace pw {

class UILevelStage : public engine::Component {
public:
    enum class StageType { Cleared = 0, Current = 1, Uncleared = 2 };

    // --- Set when the mark is built.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> bossIcon;
    engine::Ref<engine::Image> clearedStage;
    engine::Ref<engine::Image> currentStage;
    engine::Ref<engine::Image> unclearedStage;

    // Shows the image of `type` only, and hides the boss marker.
    void SetState(StageType type);
    void SetBoss(bool isBossLevel);
    // What SetState showed last.
    StageType state() const { return _state; }

    // The mark of board `board` when the player stands at board `current`.
    static StageType StateFor(int board, int current);

private:
    StageType _state = StageType::Uncleared;
};

}  // namespace pw

/*
 * Shows one of three images for a stage mark and keeps the chosen state. StateFor works out the
 * state from two board indices, and SetState applies it.
 */
#include "meta/UILevelStage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace pw {

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* art = image.Get()) art->gameObject().SetActive(shown);
}

}  // namespace

UILevelStage::StageType UILevelStage::StateFor(int board, int current) {
    // With current at 2, boards 0 and 1 are cleared, 2 is current and 3 is uncleared.
    if (board < current) return StageType::Cleared;
    return board == current ? StageType::Current : StageType::Uncleared;
}

void UILevelStage::SetState(StageType type) {
    _state = type;
    Show(clearedStage, type == StageType::Cleared);
    Show(currentStage, type == StageType::Current);
    Show(unclearedStage, type == StageType::Uncleared);
    // A caller that wants the boss marker must call SetBoss after SetState.
    SetBoss(false);
}

void UILevelStage::SetBoss(bool isBossLevel) {
    if (engine::GameObject* boss = bossIcon.Get()) boss->SetActive(isBossLevel);
}

}  // namespace pw

#pragma once
// The developer's panel, only with the debug switches (EnableDebug and
// EnableButtonDebug): go to a level, keys and gems up or down, the stage to
// resume at. Without the switches it never shows.
//
// There is no keyboard entry in the game, so the level number in InputLevel is
// set with its two step buttons.
#include <string>

#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace engine {
class Text;
}

namespace pw {

class PopupDebug : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Text> InputLevel;
    engine::Ref<engine::Button> BtnLevelDown;
    engine::Ref<engine::Button> BtnLevelUp;
    engine::Ref<engine::Button> BtnGoto;
    engine::Ref<engine::Button> BtnAddKey;
    engine::Ref<engine::Button> BtnSubKey;
    engine::Ref<engine::Button> BtnDiffGem;
    engine::Ref<engine::Button> BtnAddGem;
    engine::Ref<engine::Button> BtnNextStage;
    engine::Ref<engine::Button> BtnPrevStage;

    // Whether the build's debug switches allow the panel.
    static bool Allowed();
    // The base show with the current level in InputLevel; nothing without the switches.
    void Show() override;

    // InputLevel as a whole number n: the sequencer's GotoLevel(n), then hidden.
    // Any other text: an error logged, the panel stays.
    void OnGoto();
    void OnLevelDown() { StepLevel(-1); }
    void OnLevelUp() { StepLevel(+1); }
    void OnAddKey();
    void OnSubKey();
    void OnAddGem();
    void OnDiffGem();
    void OnNextStage() { MoveStage(+1); }
    void OnPrevStage() { MoveStage(-1); }

    void Start() override;

    static constexpr int GEM_STEP = 1000;

private:
    void StepLevel(int by);
    // The resume stage moved by `by` within 0..2, then the scene loaded again.
    void MoveStage(int by);
    bool _wired = false;
};

}  // namespace pw

/*
 * Turns the panel's buttons into changes of the player's data: the level to go to, keys, gems and
 * the resume stage. Start connects the buttons once, and Show puts the current level in
 * InputLevel, whose text is the single store of the chosen number until OnGoto reads it back. Keys
 * and stage are changed directly in DataManager's data, while gems and the level jump go through
 * the root controller and do nothing without one.
 */
#include "meta/PopupDebug.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

// The resume stage is read through a cap of 2.
constexpr int LAST_STAGE = 2;

// Accepts the text only if from_chars uses all of it: "12" gives 12 and "-3" gives -3, while
// "12a", "+5", " 5", an empty text or a number too big for int give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return n;
}

}  // namespace

bool PopupDebug::Allowed() { return ISCONST::Debugging::ShowButtonDebug(); }

void PopupDebug::Start() {
    PopupBase::Start();
    // A second Start must not connect the buttons again.
    if (_wired) return;
    _wired = true;
    OnClick(BtnGoto, *this, &PopupDebug::OnGoto);
    OnClick(BtnLevelDown, *this, &PopupDebug::OnLevelDown);
    OnClick(BtnLevelUp, *this, &PopupDebug::OnLevelUp);
    OnClick(BtnAddKey, *this, &PopupDebug::OnAddKey);
    OnClick(BtnSubKey, *this, &PopupDebug::OnSubKey);
    OnClick(BtnAddGem, *this, &PopupDebug::OnAddGem);
    OnClick(BtnDiffGem, *this, &PopupDebug::OnDiffGem);
    OnClick(BtnNextStage, *this, &PopupDebug::OnNextStage);
    OnClick(BtnPrevStage, *this, &PopupDebug::OnPrevStage);
}

void PopupDebug::Show() {
    if (!Allowed()) {
        Log::Warning("PopupDebug: not shown without the debug switches");
        return;
    }
    // The field shows one more than the stored level: a stored 4 appears as 5.
    if (engine::Text* input = InputLevel.Get())
        input->text = std::to_string(DataManager::Instance().UserData().CurrentLevel() + 1);
    PopupBase::Show();
}

void PopupDebug::StepLevel(int by) {
    engine::Text* input = InputLevel.Get();
    if (!input) return;
    // Text that is no whole number counts as 1, so a step up from it gives 2. The result never
    // drops below 1: stepping down from 1 stays at 1.
    const int now = WholeNumber(input->text).value_or(1);
    input->text = std::to_string(std::max(1, now + by));
}

void PopupDebug::OnGoto() {
    const std::string text = InputLevel ? InputLevel->text : "";
    const std::optional<int> level = WholeNumber(text);
    if (!level) {
        Log::Error(Str("PopupDebug: \"", text, "\" is not a level number"));
        return;
    }
    IRootController* root = Root();
    // Without a root or a sequencer the jump is skipped, but the panel still hides.
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) sequencer->GotoLevel(*level);
    Hide();
}

void PopupDebug::OnAddKey() {
    UserData& user = DataManager::Instance().UserData();
    user.SetKey(user.Key() + 1);
    Log::Info(Str("Add 1 key, current key = ", user.Key()));
}

void PopupDebug::OnSubKey() {
    UserData& user = DataManager::Instance().UserData();
    // A key count below zero would make the chest screen's arithmetic wrong.
    user.SetKey(std::max(0, user.Key() - 1));
    Log::Info(Str("Subtract 1 key, current key = ", user.Key()));
}

void PopupDebug::OnAddGem() {
    if (IRootController* root = Root()) root->AddGem(GEM_STEP);
}

void PopupDebug::OnDiffGem() {
    if (IRootController* root = Root()) root->DiffGem(GEM_STEP);
}

void PopupDebug::MoveStage(int by) {
    // A reference into the save data, so the assignment below changes the stored stage itself.
    int& stage = DataManager::Instance().SaveGameData().currentStage;
    // At stage 2 a step forward stays at 2 and at 0 a step back stays at 0; the scene is loaded
    // again even then.
    stage = std::clamp(stage + by, 0, LAST_STAGE);
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

}  // namespace pw

/*
 * Lists the levels before the player's current one, shows them a page at a time and passes a
 * tapped one to the level sequencer. Open takes a fresh list from WonLevels, and ShowPage rebuilds
 * the grid's cells from it through LevelSelectLayout. A cell's click comes back as Replay, which
 * closes the panel only if the sequencer accepts the level. The list and the page index are the
 * shared state, and the list must be filled before a page is shown because the page count is
 * derived from it.
 */
#include "meta/LevelSelect.h"

#include <algorithm>

#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/SaveGameData.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "meta/LevelSelectLayout.h"

namespace pw {

namespace {
constexpr int PER_PAGE = LevelSelectLayout::COLUMNS * LevelSelectLayout::ROWS;
}

std::vector<LevelSelect::Entry> LevelSelect::WonLevels() {
    std::vector<Entry> out;
    const auto& order = ConfigGame::LevelOrderList;
    DataManager& data = DataManager::Instance();
    // The current level may lie past the end of the order once everything is won, so it is capped
    // to keep the indexing below in range.
    const int current = std::min(data.UserData().CurrentLevel(), static_cast<int>(order.size()));
    const auto& keys = data.SaveGameData().keysObtain;
    for (int i = 0; i < current; ++i) {
        Entry e;
        e.level = i;
        e.scene = order[static_cast<std::size_t>(i)];
        const LevelFile* file = LevelScene::File(e.scene);
        // A scene without a level file is still listed, with 0 boards and therefore no stars.
        e.boards = file ? static_cast<int>(file->boards.size()) : 0;
        // Taken keys are saved by scene name, not by position in the order.
        e.keyTaken = std::find(keys.begin(), keys.end(), e.scene) != keys.end();
        out.push_back(std::move(e));
    }
    return out;
}

bool LevelSelect::Offered() {
    DataManager& data = DataManager::Instance();
    return data.SettingData().LevelSelect() && data.UserData().CurrentLevel() > 0;
}

void LevelSelect::Start() {
    BaseController::Start();
    engine::Ref<LevelSelect> self(this);
    // Handlers hold a Ref and look the controller up on each click, so a click after it is
    // destroyed does nothing.
    auto on = [self](engine::Button* button, void (LevelSelect::*action)()) {
        if (!button) return;
        button->onClick.Add([self, action] {
            if (LevelSelect* s = self.Get()) (s->*action)();
        });
    };
    on(openButton.Get(), &LevelSelect::Open);
    on(closeButton.Get(), &LevelSelect::Close);
    if (engine::Button* previous = previousButton.Get()) {
        previous->onClick.Add([self] {
            // `_page` is read at the click, not when the handler is attached, so the step starts
            // from the page then shown.
            if (LevelSelect* s = self.Get()) s->ShowPage(s->_page - 1);
        });
    }
    if (engine::Button* next = nextButton.Get()) {
        next->onClick.Add([self] {
            if (LevelSelect* s = self.Get()) s->ShowPage(s->_page + 1);
        });
    }
    if (engine::Button* open = openButton.Get()) open->gameObject().SetActive(Offered());
}

int LevelSelect::pageCount() const {
    // Rounds up: 20 entries give 1 page and 21 give 2. An empty list still counts as one page,
    // which keeps the clamp in ShowPage valid.
    return std::max(1, (static_cast<int>(_entries.size()) + PER_PAGE - 1) / PER_PAGE);
}

void LevelSelect::Open() {
    _entries = WonLevels();
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    // The page that holds the last level won, the one a player most likely wants.
    ShowPage(pageCount() - 1);
}

void LevelSelect::Close() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void LevelSelect::ShowPage(int page) {
    _page = std::clamp(page, 0, pageCount() - 1);
    engine::GameObject* holder = grid.Get();
    if (!holder) return;
    engine::Transform* cells = &holder->transform();
    // Goes backwards because each immediate removal shifts the later children down, and
    // immediately so that no old cell remains beside the new ones.
    for (int i = cells->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&cells->GetChild(i)->gameObject());
    // With 45 entries, page 1 shows indices 20 to 39 and page 2 shows 40 to 44.
    const int first = _page * PER_PAGE;
    const int last = std::min(static_cast<int>(_entries.size()), first + PER_PAGE);
    for (int i = first; i < last; ++i) {
        const Entry& e = _entries[static_cast<std::size_t>(i)];
        LevelSelectLayout::BuildCell(cells, i - first, e.level, e.boards, e.keyTaken, *this);
    }
    if (engine::Text* text = pageText.Get())
        text->text = std::to_string(_page + 1) + " / " + std::to_string(pageCount());
    if (engine::Button* b = previousButton.Get()) b->gameObject().SetActive(_page > 0);
    if (engine::Button* b = nextButton.Get()) b->gameObject().SetActive(_page + 1 < pageCount());
}

bool LevelSelect::Replay(int level) {
    IRootController* root = BaseController::MainController();
    ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr;
    if (!sequencer) {
        engine::Log::Info("Lobby: a replay needs the level sequencer");
        return false;
    }
    if (!sequencer->ReplayLevel(level)) return false;
    Close();
    return true;
}

}  // namespace pw

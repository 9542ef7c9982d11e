// The building aids inside the application, where a hint costs the player's gems
// through the root and the root's popups can cover the board.
#include "app/GameStartup.h"
#include "app/ShellFixture.h"
#include "common/ANALYTIC_EVENT.h"
#include "data/ConfigGame.h"
#include "engine/input/Keyboard.h"
#include "level/BuildAids.h"
#include "level/BuildMemory.h"
#include "level/GameController.h"
#include "level/HintBook.h"
#include "level/LevelScene.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/BuildHistory.h"

namespace {

using namespace shell_tests;

// Popups that say one is open while `open` is set.
struct CoveringPopups : RecordingPopups {
    // The test sets the flag itself, so the root hears of a covering popup without one being
    // built.
    bool AnyPopupOpen() const override { return open; }
    bool open = false;
};

// Each test makes the root first, then opens a board of Level1 through Open, which hands back the
// aids to buy hints from or send keys to.
class BuildAidsShellTest : public ShellTest {
protected:
    void RegisterScenes() override {
        using Stage = pw::StartupStage;
        ASSERT_TRUE(pw::GameStartup::Run({.stages = Stage::Art | Stage::Templates | Stage::Content | Stage::Scenes,
                                          .assetsDir = AssetsDir(),
                                          .headless = true}));
        // Pieces and hints remembered from another test would change what a board shows when it
        // opens, so both memories start empty.
        pw::BuildMemory::ForgetAll();
        pw::HintBook::Session().ForgetAll();
    }
    // The hint book belongs to the session and not to a scene, so the bought hints are dropped
    // here before the base class takes the application down.
    void TearDown() override {
        pw::HintBook::Session().ForgetAll();
        ShellTest::TearDown();
    }

    // Level1 (its first board guides with the tutorial hand) opened at `board`,
    // lost `losses` times there, inside the application; the aids once play is open.
    pw::BuildAids* Open(int board, int losses) {
        // The save is filled in before the scene loads, because the level takes its board and its
        // losses from there.
        Saved().currentStage = board;
        Saved().levelStatistic = pw::LevelStatistic(1);
        Saved().levelStatistic.dieCounts[board] = losses;
        engine::SceneManager::LoadScene("Level1");
        host.Frame();
        controller = engine::FindFirstObjectOfType<pw::GameController>();
        // Play opens some frames after the load. The loop gives it at most 1200 frames and ends at
        // once when no controller was found.
        for (int i = 0; i < 1200 && controller && !controller->playOpen(); ++i) host.Frame();
        host.Frame();
        // Null means that play did not open, so callers assert on the result before using it.
        return controller && controller->playOpen() ? engine::FindFirstObjectOfType<pw::BuildAids>() : nullptr;
    }

    engine::Ref<pw::GameController> controller;
};

TEST_F(BuildAidsShellTest, AHintIsNeverOfferedOnATutorialBoardAndEachPieceIsPaidForOnce) {
    MakeRoot();
    host.Frame();
    User().SetGem(1000);
    const int price = pw::ConfigGame::GemSpendForHint;
    ASSERT_GT(price, 0);

    // Ten losses on board 0 leave the tutorial as the reason for a refusal, and a refused purchase
    // must leave all 1000 gems.
    pw::BuildAids* aids = Open(0, 10);
    ASSERT_TRUE(aids);
    ASSERT_TRUE(controller->CurrentPuzzle()->enableTutorial());
    EXPECT_FALSE(aids->hintOffered()) << "a tutorial board, however often lost";
    EXPECT_FALSE(aids->BuyHint());
    EXPECT_EQ(User().Gem(), 1000);

    // Exactly the threshold number of losses, the lowest count at which the hint has to be
    // offered.
    aids = Open(2, pw::HintBook::LOSSES_FOR_HINT);
    ASSERT_TRUE(aids);
    ASSERT_FALSE(controller->CurrentPuzzle()->enableTutorial());
    const std::size_t pieces = pw::LevelScene::File("Level1")->solutions[2].size();
    ASSERT_GE(pieces, 2u);
    ASSERT_TRUE(aids->hintOffered());
    ASSERT_TRUE(aids->BuyHint());
    // How many ghosts one piece takes is left open, so the second purchase is only expected to add
    // to this number.
    const std::size_t oneGhost = aids->ghosts().size();
    EXPECT_GT(oneGhost, 0u);
    EXPECT_EQ(User().Gem(), 1000 - price);
    ASSERT_TRUE(aids->BuyHint());
    EXPECT_GT(aids->ghosts().size(), oneGhost) << "the next purchase shows another piece";
    EXPECT_EQ(User().Gem(), 1000 - 2 * price);
    const std::size_t shown = aids->ghosts().size();

    // The board comes again (as after a loss): the pieces bought are shown again, free.
    aids = Open(2, pw::HintBook::LOSSES_FOR_HINT + 1);
    // Open loaded the scene again, so these are new aids whose ghosts can only come from what the
    // session remembers.
    ASSERT_TRUE(aids);
    EXPECT_EQ(aids->ghosts().size(), shown);
    EXPECT_EQ(User().Gem(), 1000 - 2 * price);
    EXPECT_EQ(pw::HintBook::Session().Revealed(pw::BuildMemory::Key("Level1", 2)).size(), 2u);
    // Two purchases give two events; showing the same pieces again on the reopened board adds
    // none.
    EXPECT_EQ(services.analytics->Count(pw::ANALYTIC_EVENT::GAMEPLAY_TIP), 2);
}

TEST_F(BuildAidsShellTest, KeysLeaveTheBoardAloneWhileAPopupCoversIt) {
    pw::MainController* root = MakeRoot();
    auto* popups = engine::GameObject::Create("CoveringPopups")->AddComponent<CoveringPopups>();
    // Open loads a scene, which would destroy the popups object while the root still refers to it.
    engine::DontDestroyOnLoad(&popups->gameObject());
    root->RegisterPopup(popups);
    host.Frame();
    pw::BuildAids* aids = Open(2, 0);
    ASSERT_TRUE(aids);
    // The covered press comes first, while the help is still hidden: the key is ignored and
    // helpShown stays false, then the uncovered press shows it. In the other order the help would
    // already be up when the covered case expects it hidden.
    for (bool covered : {true, false}) {
        popups->open = covered;
        engine::Keyboard::QueuePress({engine::Key::F1, false, false});
        host.Frame();
        EXPECT_EQ(aids->helpShown(), !covered);
    }
}

}  // namespace

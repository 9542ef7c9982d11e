// The building aids on the real level scenes, played headless: undo, redo and
// clear give pieces back to the tray and the road follows; a lost board's build
// comes back with Rebuild; hints are never for tutorial boards and never paid
// twice; each aid stays away when its switch in the settings record is off.
#include "level/LevelTestFixture.h"

#include <map>

#include "data/SettingData.h"
#include "engine/camera/CameraRooms.h"
#include "engine/input/Keyboard.h"
#include "level/BuildAids.h"
#include "level/BuildMemory.h"
#include "level/HintBook.h"
#include "level/LevelBase.h"
#include "puzzle/Block.h"
#include "puzzle/PathFinderStatus.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/BuildHistory.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"

namespace {

using engine::Key;
using pw::Build;
using pw::BuiltPiece;

// A plank is named by its slot and carries -1 for both numbers. A joint does the reverse in the
// tests below: its slot name is empty and the two numbers place it, as in {"joint", "", 1, 1}.
const BuiltPiece LEFT{"road_diag_left", "DiagLeft-0-0", -1, -1};
const BuiltPiece RIGHT{"road_diag_right", "DiagRight-1-0", -1, -1};

// Drives a real level scene through the aids. Open loads a board, Place acts as the player's
// finger, and Settle must follow each change before the road is read, because the path search runs
// over several frames.
class BuildAidsTest : public LevelSceneTest {
public:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The build memory and the session's hints outlive a scene, so they are emptied on both
        // sides of each test; otherwise one test's lost build would be offered in the next.
        pw::BuildMemory::ForgetAll();
        pw::HintBook::Session().ForgetAll();
    }
    void TearDown() override {
        pw::BuildMemory::ForgetAll();
        pw::HintBook::Session().ForgetAll();
        LevelSceneTest::TearDown();
    }

    // Opens `level` at `board` and runs until play is open there.
    void Open(const std::string& level, int board) {
        // The saved stage is written before Load because the level picks its board from it while
        // starting.
        Saved().currentStage = board;
        controller = Load(level);
        ASSERT_TRUE(controller);
        // The 20 s leave room for the opening cinematic of a fresh level, which keeps play closed
        // until it ends.
        ASSERT_TRUE(RunUntil([&] { return controller && controller->playOpen(); }, 20.0));
        Settle();
    }

    // Waits up to 5 s for the path search to leave RUNNING. A missing board or finder counts as
    // settled. The extra frame lets whatever follows the search, such as the look of Go, catch up.
    // A timeout does not fail here; it shows in the check that follows.
    void Settle() {
        pw::PuzzleObject* board = Board();
        RunUntil([&] {
            return !board || !board->MPathFinder() ||
                   board->MPathFinder()->Status() != pw::PathFinderStatus::RUNNING;
        }, 5.0);
        host.Frame();
    }

    void Frame() { host.Frame(); }

    pw::PuzzleObject* Board() const { return controller ? controller->CurrentPuzzle() : nullptr; }
    pw::BuildAids* Aids() const { return engine::FindFirstObjectOfType<pw::BuildAids>(); }
    pw::ItemTray* Tray() const { return engine::FindFirstObjectOfType<pw::ItemTray>(true); }
    // Dereferences the board, so a level must be open; Board() itself gives null when there is no
    // controller.
    pw::BuildHistory& History() { return pw::BuildHistory::Of(*Board()); }
    int Count(const std::string& piece) const {
        pw::CreateButton* button = Tray()->ButtonFor(piece);
        // -1 marks a piece the tray has no button for, which keeps it apart from 0, a button with
        // no pieces left.
        return button ? button->count : -1;
    }

    // The player's drop: the tray button makes the piece and it is let go over its slot.
    void Place(const BuiltPiece& piece) {
        pw::PuzzleObject* board = Board();
        pw::CreateButton* button = Tray()->ButtonFor(piece.piece);
        // CreatePiece takes one off the tray and leaves it held by the board. A failed ASSERT here
        // leaves only Place, not the test that called it.
        ASSERT_TRUE(button && button->CreatePiece()) << piece.piece;
        for (const auto& block : board->blocks()) {
            if (block->gameObject().name() != piece.slot) continue;
            engine::Vector2 at = block->transform().position().xy();
            // The held piece floats yOffset above the finger, so the finger aims that much lower.
            // With an offset of 1, a slot at y = 3 needs the finger at y = 2.
            board->placement().DragTo({at.x, at.y - board->yOffset()});
        }
        board->placement().Release();
        Settle();
    }

    // The reference turns empty when the scene takes its controller down, and the tests wait for
    // !controller to see that a level has restarted.
    engine::Ref<pw::GameController> controller;
};

// Runs one board through a script in which every row starts from the state the row before left.
// After each step it checks the history, the tray counts, the road, the Go button and the redo
// flag together, so a step that updates one but not another fails at its own index.
TEST_F(BuildAidsTest, UndoAndRedoStepThroughPlacementsWithTrayCountsAndTheRoad) {
    enum class Do { PlaceLeft, PlaceRight, Undo, Redo, Clear };
    struct Step {
        Do action;
        bool acts;       // whether the step changed anything
        Build build;     // the player's pieces afterwards
        bool road;       // the road joins (and Go looks ready)
        bool canRedo;
    };
    // Clear is a single step: the undo after it brings LEFT and RIGHT back together and leaves a
    // redo. The next undo goes back past the second placement to {LEFT}. Placing RIGHT then makes
    // the same build as before, but canRedo turns false because the steps ahead are gone.
    const std::vector<Step> steps = {
        {Do::Undo, false, {}, false, false},
        {Do::PlaceLeft, true, {LEFT}, false, false},
        {Do::PlaceRight, true, {LEFT, RIGHT}, true, false},
        {Do::Undo, true, {LEFT}, false, true},
        {Do::Undo, true, {}, false, true},
        {Do::Undo, false, {}, false, true},
        {Do::Redo, true, {LEFT}, false, true},
        {Do::Redo, true, {LEFT, RIGHT}, true, false},
        {Do::Redo, false, {LEFT, RIGHT}, true, false},
        {Do::Clear, true, {}, false, false},
        {Do::Undo, true, {LEFT, RIGHT}, true, true},
        {Do::Undo, true, {LEFT}, false, true},
        // A new placement after undo drops the steps that were ahead.
        {Do::PlaceRight, true, {LEFT, RIGHT}, true, false},
    };
    Open("Level3", 0);
    const int left = Count(LEFT.piece), right = Count(RIGHT.piece);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // A placement returns nothing, so acted stays true for those rows and matches their acts
        // value.
        bool acted = true;
        switch (s.action) {
            case Do::PlaceLeft: Place(LEFT); break;
            case Do::PlaceRight: Place(RIGHT); break;
            case Do::Undo: acted = Aids()->Undo(); break;
            case Do::Redo: acted = Aids()->Redo(); break;
            case Do::Clear: acted = Aids()->Clear(); break;
        }
        Settle();
        const Build& b = s.build;
        // The expected tray count is the opening count less what the row's build holds: with
        // {LEFT, RIGHT} down, each button shows one fewer, and after Clear both are back at the
        // start.
        const int placedLeft = static_cast<int>(std::count(b.begin(), b.end(), LEFT));
        const int placedRight = static_cast<int>(std::count(b.begin(), b.end(), RIGHT));
        EXPECT_EQ(acted, s.acts) << "step " << i;
        EXPECT_EQ(History().Current(), s.build) << "step " << i;
        EXPECT_EQ(Count(LEFT.piece), left - placedLeft) << "step " << i;
        EXPECT_EQ(Count(RIGHT.piece), right - placedRight) << "step " << i;
        EXPECT_EQ(Board()->canGo(), s.road) << "step " << i;
        EXPECT_EQ(engine::FindFirstObjectOfType<pw::LevelBase>()->goReady(), s.road) << "step " << i;
        EXPECT_EQ(History().CanRedo(), s.canRedo) << "step " << i;
    }
}

TEST_F(BuildAidsTest, ClearingGivesBackThePlayersPiecesButNeverTheBoardsOwn) {
    Open("Level3", 2);
    // Pieces without fromTray belong to the board itself. Counting them before and after Clear
    // shows that the player's two planks went and the authored ones stayed.
    auto ownPieces = [&] {
        int n = 0;
        for (pw::Construction* c : Board()->gameObject().GetComponentsInChildren<pw::Construction>())
            n += c->fromTray ? 0 : 1;
        return n;
    };
    const int own = ownPieces();
    ASSERT_GT(own, 0) << "the board has authored pieces to keep";
    const int before = Count("road_horizontal");
    Place({"road_horizontal", "Hoz-0-1", -1, -1});
    Place({"road_horizontal", "Hoz-1-1", -1, -1});
    ASSERT_EQ(Count("road_horizontal"), before - 2);
    // Clear reports whether it removed something, which is why the same call further down, with
    // only the board's own pieces left, must return false.
    EXPECT_TRUE(Aids()->Clear());
    Settle();
    EXPECT_TRUE(History().Current().empty());
    EXPECT_EQ(Count("road_horizontal"), before);
    EXPECT_EQ(ownPieces(), own);
    EXPECT_FALSE(Aids()->Clear()) << "nothing left to clear";
}

TEST_F(BuildAidsTest, ALostBoardOffersItsLastBuildBackWithRebuild) {
    struct Case {
        const char* level;
        int board;
        Build build;
        const char* how;
    };
    // Both builds join the road, so Go accepts them, and both then lose in the run. The first lays
    // four planks, Hoz-0-1 to Hoz-3-1, with joints at columns 1 to 3 between them; the second adds
    // one plank and no pin.
    const std::vector<Case> cases = {
        {"Level3", 2,
         {{"joint", "", 1, 1},
          {"joint", "", 2, 1},
          {"joint", "", 3, 1},
          {"road_horizontal", "Hoz-0-1"},
          {"road_horizontal", "Hoz-1-1"},
          {"road_horizontal", "Hoz-2-1"},
          {"road_horizontal", "Hoz-3-1"}},
         "planks and pins with no truss sag and break during the run"},
        {"Level1", 1, {{"road_horizontal", "Hoz-1-1"}}, "a plank without its pins loses within Go"},
    };
    for (const Case& c : cases) {
        Open(c.level, c.board);
        // On the second pass this also shows that builds are remembered per board: the Level3
        // build lost just before is not offered on Level1.
        ASSERT_FALSE(Aids()->rebuildOffered()) << c.how << ": nothing was run here yet";
        // Put lays the whole build in one call instead of dragging piece by piece.
        ASSERT_TRUE(History().Put(c.build)) << c.how;
        Settle();
        ASSERT_TRUE(Board()->canGo()) << c.how;
        controller->Go();
        // Lost, and the level comes again at the same board with a fresh tray.
        ASSERT_TRUE(RunUntil([&] { return !controller; }, 40.0)) << c.how << ": the level did not restart";
        // The old reference died with its scene, so the new scene's controller has to be looked up
        // before play can be awaited.
        controller = engine::FindFirstObjectOfType<pw::GameController>();
        ASSERT_TRUE(RunUntil([&] { return controller && controller->playOpen(); }, 20.0));
        Settle();
        ASSERT_EQ(controller->currentPuzzleIndex(), c.board);
        EXPECT_TRUE(History().Current().empty()) << c.how << ": the level's own restart stays as it is";
        std::map<std::string, int> stock;
        // The stock is read before Rebuild. A kind that occurs several times in the build just
        // writes the same count again.
        for (const BuiltPiece& p : c.build) stock[p.piece] = Count(p.piece);
        ASSERT_TRUE(Aids()->rebuildOffered()) << c.how;
        EXPECT_TRUE(Aids()->Rebuild()) << c.how;
        Settle();
        // Current() lists the pieces in sorted order, so the case's build has to be sorted before
        // the two are compared.
        Build sorted = c.build;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(History().Current(), sorted) << c.how;
        for (const auto& [piece, before] : stock) {
            // Counts how many of this kind the build uses. In the first case that is 3 joints and
            // 4 planks, so the tray must drop by exactly 3 and 4.
            const auto used =
                std::count_if(c.build.begin(), c.build.end(), [&](const BuiltPiece& p) { return p.piece == piece; });
            EXPECT_EQ(Count(piece), before - static_cast<int>(used)) << c.how << ": " << piece;
        }
        EXPECT_FALSE(Aids()->rebuildOffered()) << c.how << ": the build is back";
        // The whole build came back as one history step, so a single undo empties the board.
        EXPECT_TRUE(Aids()->Undo()) << c.how << ": Rebuild is one step undo takes back";
        EXPECT_TRUE(History().Current().empty()) << c.how;
    }
}

TEST(HintBookTest, AHintIsNeverOfferedOnATutorialBoardNorBeforeEnoughLosses) {
    const std::vector<pw::SolutionMove> solution = {{"road_diag_left", "DiagLeft-0-0"},
                                                    {"road_diag_right", "DiagRight-1-0"}};
    struct Case {
        bool tutorial;
        int losses;
        bool offered;
    };
    // The limit is inclusive: one loss short of LOSSES_FOR_HINT offers nothing, exactly that many
    // does. A tutorial board refuses at any of the counts tried, even 10.
    const std::vector<Case> cases = {{true, 10, false},
                                     {false, pw::HintBook::LOSSES_FOR_HINT - 1, false},
                                     {false, pw::HintBook::LOSSES_FOR_HINT, true},
                                     {true, pw::HintBook::LOSSES_FOR_HINT, false}};
    for (const Case& c : cases) {
        pw::HintBook book;
        int charged = 0;
        const pw::HintBook::Board board{"Level3#0", c.tutorial, c.losses, &solution};
        EXPECT_EQ(book.Offered(board, {}), c.offered) << c.tutorial << " " << c.losses;
        // The payment callback counts its calls and agrees to pay. Buy must not call it when no
        // hint is on offer, so charged stays 0 in those cases.
        EXPECT_EQ(book.Buy(board, {}, 100, [&](int) { return ++charged, true; }).has_value(), c.offered);
        EXPECT_EQ(charged, c.offered ? 1 : 0);
    }
}

TEST(HintBookTest, EveryPieceIsPaidForOnceAndPiecesAlreadyPlacedAreSkipped) {
    const std::vector<pw::SolutionMove> solution = {
        {"road_diag_left", "DiagLeft-0-0"}, {"road_horizontal", "Hoz-1-0"}, {"joint", "", 1, 0}};
    pw::HintBook book;
    const pw::HintBook::Board board{"Level3#1", false, 5, &solution};
    std::vector<int> charges;
    auto spend = [&](int price) { return charges.push_back(price), true; };
    // The player already laid the plank where the solution has it.
    const Build current = {pw::HintBook::AsPiece(solution[1])};
    // A refused payment must reveal nothing. The next call, with a payment that succeeds, still
    // gets index 0, which proves the failed try did not use the piece up.
    EXPECT_EQ(book.Buy(board, current, 100, [](int) { return false; }), std::nullopt) << "gems short: nothing bought";
    EXPECT_EQ(book.Buy(board, current, 100, spend), std::optional<std::size_t>(0));
    // Index 0 is already shown and index 1 is the plank the player has laid, so the next piece
    // sold is index 2. After it nothing is left, and the fourth call neither sells nor charges.
    EXPECT_EQ(book.Buy(board, current, 100, spend), std::optional<std::size_t>(2));
    EXPECT_EQ(book.Buy(board, current, 100, spend), std::nullopt) << "every piece shown or placed";
    EXPECT_FALSE(book.Offered(board, current));
    EXPECT_EQ(charges, (std::vector<int>{100, 100}));
    EXPECT_EQ(book.Revealed("Level3#1"), (std::vector<std::size_t>{0, 2}));
    EXPECT_TRUE(book.Revealed("Level3#0").empty()) << "another board has its own hints";
}

TEST_F(BuildAidsTest, EachSwitchInTheSettingsRecordTurnsItsAidOff) {
    struct Case {
        const char* name;
        // A pointer to the setter, so one loop can flip a different switch for each row.
        void (pw::SettingData::*set)(bool);
        // Runs on a freshly opened Level3 board and tells whether the aid did its work; the loop
        // expects that answer to equal the switch.
        std::function<bool(BuildAidsTest&)> works;  // whether the aid does its job now
    };
    auto& settings = pw::DataManager::Instance().SettingData();
    const std::vector<Case> cases = {
        {"undo", &pw::SettingData::SetUndoRedo,
         [](BuildAidsTest& t) {
             t.Place(LEFT);
             return t.Aids()->Undo() && t.History().Current().empty();
         }},
        {"keep the build", &pw::SettingData::SetKeepBuild,
         [](BuildAidsTest& t) {
             // Writes the memory directly, which spares the case a full lost run. The key must
             // name the board that is open, here Level3 at board 0.
             pw::BuildMemory::Remember(pw::BuildMemory::Key("Level3", 0), {LEFT});
             return t.Aids()->Rebuild() && t.History().Current() == Build{LEFT};
         }},
        {"hints", &pw::SettingData::SetHints,
         [](BuildAidsTest& t) {
             const std::vector<pw::SolutionMove> solution = {{"road_diag_left", "DiagLeft-0-0"}};
             // Nine losses on a board not marked as a tutorial make the hint buyable. It goes into
             // the session's book, which outlives the scene, so it is there when the board opens
             // again.
             pw::HintBook::Session().Buy({"Level3#0", false, 9, &solution}, {}, 1, [](int) { return true; });
             t.Open("Level3", 0);  // a board shows the hints bought for it as it opens
             return !t.Aids()->ghosts().empty();
         }},
        {"desktop keys", &pw::SettingData::SetDesktopKeys,
         [](BuildAidsTest& t) {
             t.Place(LEFT);
             engine::Keyboard::QueuePress({Key::Z, true, false});
             t.Frame();
             t.Settle();
             return t.History().Current().empty();
         }},
    };
    for (const Case& c : cases) {
        // The pass with the switch on shows that the case can succeed at all, so the failure
        // expected with it off comes from the switch alone.
        for (bool on : {true, false}) {
            (settings.*c.set)(on);
            pw::BuildMemory::ForgetAll();
            pw::HintBook::Session().ForgetAll();
            // The switch is set and both memories are emptied before the board opens, since an aid
            // may act on them while the level starts.
            Open("Level3", 0);
            EXPECT_EQ(c.works(*this), on) << c.name << (on ? " on" : " off");
            (settings.*c.set)(true);
        }
    }
}

TEST_F(BuildAidsTest, DesktopKeysBuildGoRestartZoomAndShowTheirHelp) {
    Open("Level3", 0);
    // Queues one press, lets a frame consume it, then waits for the road search, so each check
    // after a press reads a finished state.
    auto press = [&](Key key, bool ctrl = false, bool shift = false) {
        engine::Keyboard::QueuePress({key, ctrl, shift});
        host.Frame();
        Settle();
    };
    Place(LEFT);
    Place(RIGHT);
    press(Key::Z, true);
    EXPECT_EQ(History().Current(), Build{LEFT}) << "Ctrl+Z";
    press(Key::Z, true, true);
    EXPECT_EQ(History().Current(), (Build{LEFT, RIGHT})) << "Ctrl+Shift+Z";
    press(Key::Z, true);
    press(Key::Y, true);
    EXPECT_EQ(History().Current(), (Build{LEFT, RIGHT})) << "Ctrl+Y";
    press(Key::Z);
    EXPECT_EQ(History().Current(), (Build{LEFT, RIGHT})) << "Z alone is no shortcut";

    // Both keys toggle the same help: F1 opens it and the question mark closes it.
    press(Key::F1);
    EXPECT_TRUE(Aids()->helpShown());
    press(Key::Question);
    EXPECT_FALSE(Aids()->helpShown());

    auto* rooms = engine::FindFirstObjectOfType<engine::CameraRooms>();
    ASSERT_TRUE(rooms);
    engine::Keyboard::QueueWheel(2.0f);
    host.Frame();
    // Two notches of the wheel take two ZOOM_STEPs off the starting zoom of 1, so a smaller value
    // means closer. The hundred notches that follow stop at MIN_ZOOM.
    EXPECT_FLOAT_EQ(rooms->playerZoom, 1.0f - 2.0f * pw::BuildAids::ZOOM_STEP);
    engine::Keyboard::QueueWheel(100.0f);
    host.Frame();
    EXPECT_FLOAT_EQ(rooms->playerZoom, pw::BuildAids::MIN_ZOOM) << "zoomed in a little, never out of the room";

    press(Key::R);
    EXPECT_TRUE(History().Current().empty()) << "R while building gives the pieces back";
    EXPECT_FLOAT_EQ(rooms->playerZoom, 1.0f);
    // R cleared the board as one undoable step, so one Ctrl+Z brings both pieces and the joined
    // road back; without that road Space could not start the run.
    press(Key::Z, true);
    EXPECT_TRUE(Board()->canGo());
    press(Key::Space);
    ASSERT_TRUE(Board()->isPlaying()) << "Space pressed Go";
    press(Key::R);
    EXPECT_TRUE(RunUntil([&] { return !controller; }, 10.0)) << "R during the run gives it up and the level restarts";
}

TEST(SettingDataTest, AnOldSettingsTextReadsWithTheAidsOnAndTheSwitchesAreKept) {
    pw::SettingData old;
    // The text has no entry for the four aid switches, and a field missing from it keeps its
    // default, which is on.
    ASSERT_TRUE(pw::ReadJsonText(R"({"HasRate":true,"Sound":false,"Music":true,"Notification":true,"Vibration":false})",
                                 old));
    EXPECT_TRUE(old.HasRate());
    EXPECT_FALSE(old.Sound());
    EXPECT_TRUE(old.UndoRedo() && old.KeepBuild() && old.Hints() && old.DesktopKeys());
    pw::SettingData off;
    // Two switches off and two left on: the round trip must carry each value by itself, so a
    // reader that set all four alike would fail.
    off.SetKeepBuild(false);
    off.SetDesktopKeys(false);
    pw::SettingData back;
    ASSERT_TRUE(pw::ReadJsonText(pw::ToJsonText(off), back));
    EXPECT_EQ(std::make_tuple(back.UndoRedo(), back.KeepBuild(), back.Hints(), back.DesktopKeys()),
              std::make_tuple(true, false, true, false));
}

}  // namespace

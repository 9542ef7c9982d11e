/*
 * Turns the JSON of one level into a LevelFile, or into nothing when reading it adds an error.
 * Read takes the plain fields first, then the boards, then the solutions and wrong builds, which
 * are matched to those boards by index, and last the cinematics and decorations. The helpers fill
 * the LevelFile passed to them and mostly report a problem and read on, so one pass can gather
 * many errors. The name rules here also tell LevelCatalogue which files to load.
 */
#include "level/LevelFile.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "data/ContentReader.h"
#include "data/SkeletonCatalogue.h"
#include "engine/core/Log.h"
#include "level/DecorationReader.h"
#include "puzzle/BoardReader.h"
#include "puzzle/PieceCatalogue.h"
#include "world/scenery/ThemeLibrary.h"

namespace pw {

using engine::Str;
using nlohmann::json;

namespace {

void ReadWater(const ContentObject& water, LevelFile& out) {
    using F = FishManager::FishEnum;
    if (!water.valid()) return;
    // The value already in `out` is the fallback here and for the two sizes below, so the defaults
    // are kept in one place, LevelFile itself.
    out.waterPosition = water.Point("position", Need::Optional).value_or(out.waterPosition);
    out.waterWidth = water.Number("width", out.waterWidth);
    out.waterDepth = water.Number("depth", out.waterDepth);
    // WORLD_LIMIT bounds a coordinate on either side of zero, so water from one end of the world
    // to the other is twice that wide.
    water.Expect("width", out.waterWidth > 0.0f && out.waterWidth <= 2.0f * ContentReader::WORLD_LIMIT,
                 Str("a number > 0 and <= ", static_cast<int>(2.0f * ContentReader::WORLD_LIMIT)));
    water.Expect("depth", out.waterDepth > 0.0f, "a number > 0");
    // The names accepted in a file are the ones ToString gives, so renaming a fish there changes
    // what level files must say.
    auto fish = [](F kind) { return std::pair<const char*, F>{ToString(kind), kind}; };
    out.fishType = water.Choice<F>("fishType",
                                   {fish(F::Random), fish(F::Shark), fish(F::Crocodile), fish(F::Godzilla),
                                    fish(F::Piranha), fish(F::Eel), fish(F::Octopus)},
                                   Need::Optional)
                       .value_or(F::Random);
}

void ReadBanks(const ContentObject& d, LevelFile& out) {
    ContentList banks = d.List("banks", Need::Optional, LevelFile::MAX_BANKS);
    for (std::size_t i = 0; i < banks.size(); ++i) {
        ContentObject b = banks.Object(i);
        if (!b.valid()) continue;
        LevelBank bank;
        bank.name = b.Name("name", "a bank's name", Need::Optional).value_or("Bank");
        auto left = b.Number("left");
        auto right = b.Number("right");
        auto top = b.Number("top");
        // Equal edges are refused too: left 2 and right 2 would make a bank of no width. The
        // comparison waits until both edges have been read.
        if (left && right && *right <= *left) b.Error("right", "must be greater than left");
        bank.left = left.value_or(0.0f);
        bank.right = right.value_or(0.0f);
        bank.top = top.value_or(0.0f);
        for (const char* edge : {"left", "right", "top"}) {
            auto v = b.Number(edge, Need::Optional);
            // An edge that gave no value passes, so the range is tested on real numbers alone. The
            // limit itself is allowed on both sides.
            b.Expect(edge, !v || std::fabs(*v) <= ContentReader::WORLD_LIMIT,
                     Str("a world position within -", static_cast<int>(ContentReader::WORLD_LIMIT), " to ",
                         static_cast<int>(ContentReader::WORLD_LIMIT)));
        }
        // A bank with errors is still added. That does no harm, because the errors make Read drop
        // the whole level.
        out.banks.push_back(bank);
    }
}

// One placement of a solution, checked against its board when that board was read.
std::optional<SolutionMove> ReadMove(const ContentObject& m, const BoardDefinition* board,
                                     const PieceCatalogue& catalogue) {
    if (!m.valid()) return std::nullopt;
    SolutionMove move;
    move.piece = m.Name("piece", "a piece id").value_or("");
    // The two answers are equal when both fields are there or both are missing, and either case is
    // an error.
    if (m.Has("slot") == m.Has("anchor")) {
        m.Error("", "needs exactly one of slot and anchor");
        return std::nullopt;
    }
    std::optional<GridCell> anchor;
    if (m.Has("slot")) {
        move.slot = m.Name("slot", "a slot name").value_or("");
    } else {
        anchor = m.Cell("anchor");
        if (anchor) {
            move.x = anchor->first;
            move.y = anchor->second;
        }
    }
    // Without a piece, or without a place to put it, there is nothing left to check, so the move
    // is dropped.
    if (move.piece.empty() || (move.slot.empty() && !anchor)) return std::nullopt;
    // The move is still returned when its board failed to read or its piece was refused, so
    // ReadMoves can go on to look for slots used twice. The lookup of the piece below is
    // dereferenced without a test and relies on CheckPiece having accepted it.
    if (!board || !BoardReader::CheckPiece(m, "piece", move.piece, catalogue)) return move;

    // The player's pieces come from the tray: a bar into a free slot of its own
    // orientation, a joint onto an anchor of the grid.
    const PieceKind& kind = *catalogue.Find(move.piece);
    // The catalogue says what the piece is and the move says where it goes. The first two branches
    // catch the mismatches, so the later ones can assume that both agree.
    const bool isBar = kind.kind == PieceKind::Kind::Bar;
    if (isBar && !move.isBar()) {
        m.Error("anchor", "a bar goes to a slot");
    } else if (!isBar && move.isBar()) {
        m.Error("slot", "a joint goes to an anchor");
    } else if (move.isBar()) {
        auto slot = board->Slot(move.slot);
        if (!slot) {
            m.Error("slot", Str("no slot named ", move.slot, " on the ", board->width, "x", board->height, " board ",
                                board->name));
        } else if (slot->type != kind.blockType) {
            m.Error("slot", "piece " + move.piece + " does not fit slot " + move.slot);
        } else {
            // The slot exists and fits, so what remains is whether the board starts with a bar in
            // it. Placed pieces without a slot are passed over, and the others are compared by the
            // name built from their type and cell.
            for (const PlacedPiece& placed : board->pieces) {
                if (placed.slot && BoardGeometry::SlotName(placed.slot->type, placed.slot->x, placed.slot->y) == move.slot)
                    m.Error("slot", "slot " + move.slot + " already holds a bar the author placed");
            }
        }
    } else if (!board->InGrid(*anchor)) {
        m.Error("anchor", Str("outside the ", board->width, "x", board->height, " grid of board ", board->name));
    }
    return move;
}

// The placements of one build on `board`, each checked as ReadMove does, and
// together no more of a kind than the tray offers; `what` names the build in errors.
std::vector<SolutionMove> ReadMoves(const ContentList& list, const BoardDefinition* board,
                                    const PieceCatalogue& catalogue, const std::string& what) {
    // Both tallies start empty at each call, so every build is measured against the full tray by
    // itself and two wrong builds may use the same pieces.
    std::vector<SolutionMove> moves;
    std::map<std::string, int> used;
    std::set<std::string> slots;
    for (std::size_t k = 0; k < list.size(); ++k) {
        ContentObject m = list.Object(k);
        auto move = ReadMove(m, board, catalogue);
        if (!move) continue;
        // The count goes up before it is compared, and only for a known piece on a board that was
        // read. With a stock of 2, the third placement makes 3 > 2 and is reported, and so is each
        // one after it.
        if (board && catalogue.Find(move->piece) && ++used[move->piece] > board->Stock(move->piece)) {
            const int stock = board->Stock(move->piece);
            m.Error("piece", stock == 0 ? Str("the tray of board ", board->name, " offers no ", move->piece)
                                        : Str("the tray of board ", board->name, " offers ", stock, " ",
                                              move->piece, ", ", what, " places more"));
        }
        // insert() gives false for a slot already in the set, which is how the second bar in one
        // slot is found.
        if (move->isBar() && !slots.insert(move->slot).second)
            m.Error("slot", Str(what, " already placed a bar in slot ", move->slot));
        moves.push_back(*move);
    }
    return moves;
}

void ReadSolutions(const ContentObject& d, const std::vector<std::optional<BoardDefinition>>& boards,
                   const PieceCatalogue& catalogue, LevelFile& out) {
    ContentList solutions = d.List("solutions");
    if (!solutions.given()) return;
    // Lists and boards are paired by position, so the counts must agree before boards[i] is used
    // below. A board that failed to read keeps its place as an empty entry and reaches ReadMoves
    // as null, which turns off the checks that need a board.
    if (solutions.size() != boards.size()) {
        d.Error("solutions", Str("expected ", boards.size(), " lists (one per board), found ", solutions.size()));
        return;
    }
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const BoardDefinition* board = boards[i] ? &*boards[i] : nullptr;
        out.solutions.push_back(ReadMoves(solutions.List(i), board, catalogue, "the solution"));
    }
}

void ReadWrongBuilds(const ContentObject& d, const std::vector<std::optional<BoardDefinition>>& boards,
                     const PieceCatalogue& catalogue, LevelFile& out) {
    // One empty list per board is made before anything can return, so wrongBuilds can be indexed
    // by board even when the level gives none.
    out.wrongBuilds.assign(boards.size(), {});
    ContentList wrong = d.List("wrongBuilds", Need::Optional);
    if (!wrong.given()) return;
    if (wrong.size() != boards.size()) {
        d.Error("wrongBuilds", Str("expected ", boards.size(), " lists (one per board), found ", wrong.size()));
        return;
    }
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        ContentList list = wrong.List(i);
        const BoardDefinition* board = boards[i] ? &*boards[i] : nullptr;
        for (std::size_t k = 0; k < list.size(); ++k) {
            ContentObject build = list.Object(k);
            if (!build.valid()) continue;
            build.OnlyFields({"name", "moves"});
            WrongBuild w;
            w.name = build.Name("name", "a text naming what is wrong").value_or("");
            // Names have to differ within one board; the same name on two boards is accepted. An
            // empty name is not compared, so two unnamed builds do not count as twins.
            for (const WrongBuild& other : out.wrongBuilds[i]) {
                if (!w.name.empty() && other.name == w.name)
                    build.Error("name", "'" + w.name + "' is named twice on this board");
            }
            ContentList moves = build.List("moves");
            // The empty build is checked on every board anyway.
            if (moves.given() && moves.empty()) build.Error("moves", "expected a list of at least one placement");
            w.moves = ReadMoves(moves, board, catalogue, "the wrong build");
            out.wrongBuilds[i].push_back(std::move(w));
        }
    }
}

}  // namespace

// The name is walked from left to right. In "Level12_b" the digits start at 5 and end at 7, which
// makes 2 of them, and the suffix is 9 - 7 - 1 = 1 character long, so it passes. "Level12_" fails
// with a suffix of 0.
bool LevelFile::IsLevelName(const std::string& name) {
    if (name == COMING_SOON) return true;
    const std::string prefix = "Level";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    // A leading zero is refused, so "Level7" and "Level07" cannot both name level 7. This rules
    // out "Level0" as well.
    if (name[prefix.size()] == '0') return false;
    std::size_t i = prefix.size();
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    const std::size_t digits = i - prefix.size();
    // At most 6 digits keeps the number no higher than 999999, which fits the long that
    // LevelCatalogue sorts by.
    if (digits == 0 || digits > 6) return false;
    if (i == name.size()) return true;
    // A variant: "_" and a short suffix of small letters and digits ("Level12_b").
    if (name[i] != '_') return false;
    const std::size_t suffix = name.size() - i - 1;
    if (suffix == 0 || suffix > 8) return false;
    for (++i; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool LevelFile::IsPlaceholder(const std::string& name) { return name == COMING_SOON; }

std::optional<LevelFile> LevelFile::Read(const json& description, ContentReader& reader,
                                         const LevelReferences& references) {
    // The reader may already hold errors, so the ones added from here on are what decides the
    // result.
    const std::size_t before = reader.errorCount();
    ContentObject d = reader.Root(description);
    if (!d.valid()) return std::nullopt;
    LevelFile out;
    out.name = d.String("name").value_or("");
    if (d.Has("name"))
        d.Expect("name", IsLevelName(out.name), "Level<number>, Level<number>_<variant> or LevelComingSoon");
    // When no number could be read the level becomes 1, which passes the check below, so one fault
    // is not reported twice.
    out.level = d.Int("level").value_or(1);
    d.Expect("level", out.level >= 1, "a whole number >= 1");
    out.theme = d.String("theme", std::string());
    // The name is checked only when a theme is given and the theme library was loaded. Without the
    // library an unknown theme is let through.
    if (!out.theme.empty() && references.themes && !references.themes->Knows(out.theme)) {
        std::string known;
        for (const std::string& n : references.themes->names()) known += (known.empty() ? "" : ", ") + n;
        d.Error("theme", Str("no theme ", out.theme, " in themes/ (known: ", known, ")"));
    }
    out.animationPrefix = d.String("animationPrefix", std::string());
    out.storyScene = d.String("storyScene", std::string());
    out.hasNewPuzzleItem = d.Bool("hasNewPuzzleItem", false);
    out.newPuzzleType = d.Int("newPuzzleType", 0);
    d.Expect("newPuzzleType", out.newPuzzleType >= 0 && out.newPuzzleType <= 2, "0, 1 or 2");
    out.isGetReward = d.Bool("isGetReward", false);
    out.noAutomaticSetStart = d.Object("stickman", Need::Optional).Bool("noAutomaticSetStart", false);
    ReadWater(d.Object("water", Need::Optional), out);
    ReadBanks(d, out);

    ContentList boards = d.List("boards");
    if (boards.given() && boards.empty()) d.Error("boards", "expected a list of at least one board");
    // Each board in the file gets an entry, read or not, so that the indices still line up with
    // the lists of solutions and wrong builds.
    std::vector<std::optional<BoardDefinition>> read;
    for (std::size_t i = 0; i < boards.size(); ++i) read.push_back(BoardReader::Read(boards.Object(i), references.pieces));
    ReadSolutions(d, read, references.pieces, out);
    ReadWrongBuilds(d, read, references.pieces, out);
    // The boards are moved out only after both readers above are done, since those look at them in
    // place through pointers into `read`.
    for (auto& board : read) {
        if (board) out.boards.push_back(std::move(*board));
    }

    ContentObject cinematics = d.Object("cinematics", Need::Optional);
    out.beginCinematicSeconds = cinematics.Number("beginSeconds", Need::Optional);
    out.endCinematicSeconds = cinematics.Number("endSeconds", Need::Optional);
    // A missing time counts as 0 for the check and passes, but the field itself stays empty, so
    // "not given" can still be told from 0.
    cinematics.Expect("beginSeconds", out.beginCinematicSeconds.value_or(0.0f) >= 0.0f, "a number >= 0");
    cinematics.Expect("endSeconds", out.endCinematicSeconds.value_or(0.0f) >= 0.0f, "a number >= 0");

    ContentList decorations = d.List("decorations", Need::Optional, LevelFile::MAX_DECORATIONS);
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        if (auto decoration = DecorationReader::Read(decorations.Object(i), references.skeletons))
            out.decorations.push_back(std::move(*decoration));
    }
    // The decision waits until the whole file has been read, so the author sees the problems of
    // later sections too. A single new error is enough to give up the level, including the parts
    // that were read well.
    if (reader.errorCount() > before) return std::nullopt;
    return out;
}

}  // namespace pw

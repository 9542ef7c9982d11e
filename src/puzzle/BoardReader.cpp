/*
 * Reads one board description into a BoardDefinition and checks it against the grid and the piece
 * catalogue. Read takes the dimensions first and stops if they are wrong, because slot names and
 * anchors can only be judged against a valid grid. Pieces, stock and tutorial steps follow, each
 * adding its problems to the shared reader instead of stopping at the first. Tutorial steps come
 * after the pieces, as they may refer to a placed piece by name. A definition is returned only if
 * the error count has not risen.
 */
#include "puzzle/BoardReader.h"

#include <map>
#include <set>

#include "data/ContentReader.h"
#include "engine/core/Log.h"
#include "puzzle/PieceCatalogue.h"

namespace pw {

using engine::Str;

namespace {

std::string Size(const BoardDefinition& b) { return Str(b.width, "x", b.height); }

// Expects the size, start and end to be in the definition already: the size decides which slots
// and anchors exist, and the last two checks look at start and end.
void ReadPieces(const ContentObject& board, const PieceCatalogue& catalogue, BoardDefinition& b) {
    std::set<std::string> usedSlots;
    std::set<std::pair<int, int>> usedAnchors;
    std::map<std::string, int> pairIns, pairOuts;
    bool hasStartJoint = false, hasEndJoint = false;
    ContentList pieces = board.List("pieces", Need::Optional);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ContentObject at = pieces.Object(i);
        if (!at.valid()) continue;
        PlacedPiece p;
        p.piece = at.Name("piece", "a piece id").value_or("");
        p.name = at.String("name", std::string());
        p.isClickable = at.Bool("isClickable", false);
        p.isFixed = at.Bool("isFixed", Need::Optional);
        // Skipping here is what allows the catalogue lookup on the next line to be dereferenced
        // without a check.
        if (p.piece.empty() || !BoardReader::CheckPiece(at, "piece", p.piece, catalogue)) continue;
        const PieceKind& kind = *catalogue.Find(p.piece);
        if (kind.kind == PieceKind::Kind::Bar) {
            std::string slotName = at.Name("slot", "a slot name").value_or("");
            if (slotName.empty()) continue;
            p.slot = b.Slot(slotName);
            // The order of the tests matters. The slot must exist before its type is read, and its
            // name is claimed only once the bar fits, so a misfit bar does not make a later,
            // fitting one look like a duplicate.
            if (!p.slot) {
                at.Error("slot", Str("no slot named ", slotName, " on a ", Size(b), " board"));
            } else if (p.slot->type != kind.blockType) {
                at.Error("slot", "piece " + p.piece + " does not fit slot " + slotName);
            } else if (!usedSlots.insert(slotName).second) {
                at.Error("slot", "slot " + slotName + " already holds a bar");
            }
        } else {
            p.anchor = at.Cell("anchor");
            // An anchor outside the grid is not recorded as used, so each piece gets at most one
            // of these two messages.
            if (p.anchor && !b.InGrid(*p.anchor)) {
                at.Error("anchor", Str("outside the ", Size(b), " grid"));
            } else if (p.anchor && !usedAnchors.insert(*p.anchor).second) {
                at.Error("anchor", Str("anchor [", p.anchor->first, ", ", p.anchor->second, "] already holds a piece"));
            }
            // Noted even when the anchor was faulty, so a misplaced start joint is not also
            // reported as a missing start. A bar with this name does not count, as only the
            // non-bar branch gets here.
            hasStartJoint |= p.name == "FixedJointStart";
            hasEndJoint |= p.name == "FixedJointEnd";
            if (kind.kind == PieceKind::Kind::Portal) {
                using T = Portal::PortalType;
                p.portalType = at.Choice<T>("portalType", {{"In", T::In}, {"Out", T::Out}});
                p.pair = at.Name("pair", "a pair's name").value_or("");
                if (p.portalType && !p.pair.empty()) {
                    // In and Out portals are counted apart, so a pair may hold one of each. A
                    // second In portal for pair A raises its count to 2 and is reported.
                    int& count = (*p.portalType == T::In ? pairIns : pairOuts)[p.pair];
                    if (++count > 1)
                        at.Error("pair", Str("pair ", p.pair, " already has an ", *p.portalType == T::In ? "In" : "Out",
                                             " portal"));
                }
            }
        }
        // Pieces with a reported slot or anchor problem are still added. Read discards the
        // definition in the end, but until then tutorial steps can find the piece by name and
        // raise no follow-on error.
        b.pieces.push_back(p);
    }
    // The two loops look from opposite sides: the first finds In portals without an Out, the
    // second Out portals without an In.
    for (const auto& [pair, n] : pairIns) {
        if (!pairOuts.count(pair)) board.Error("pieces", "portal pair " + pair + " has no Out portal");
    }
    for (const auto& [pair, n] : pairOuts) {
        if (!pairIns.count(pair)) board.Error("pieces", "portal pair " + pair + " has no In portal");
    }
    // Either source is enough: an explicit cell, or a joint whose name marks the anchor when the
    // board is built.
    if (!b.start && !hasStartJoint) board.Error("start", "missing (give start or a joint named FixedJointStart)");
    if (!b.end && !hasEndJoint) board.Error("end", "missing (give end or a joint named FixedJointEnd)");
}

void ReadStock(const ContentObject& board, const PieceCatalogue& catalogue, BoardDefinition& b) {
    ContentList items = board.List("items2", Need::Optional, BoardReader::MAX_STOCK_ENTRIES);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ContentObject at = items.Object(i);
        if (!at.valid()) continue;
        std::string id = at.Name("piece", "a piece id").value_or("");
        // The result is not needed: an unknown piece has already raised the error count, which
        // makes Read reject the board. Carrying on lets the amount be checked too.
        if (!id.empty()) BoardReader::CheckPiece(at, "piece", id, catalogue);
        int amount = at.Int("amount").value_or(0);
        at.Expect("amount", amount >= 0 && amount <= BoardReader::MAX_STOCK_AMOUNT,
                  Str("a whole number from 0 to ", BoardReader::MAX_STOCK_AMOUNT));
        b.items.emplace_back(id, amount);
    }
}

void ReadTutorial(const ContentObject& board, const PieceCatalogue& catalogue, BoardDefinition& b) {
    ContentList steps = board.List("tutorialSteps", Need::Optional, BoardReader::MAX_TUTORIAL_STEPS);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ContentObject at = steps.Object(i);
        if (!at.valid()) continue;
        BoardTutorialStep step;
        // What goes: a kind from the tray or a piece on the board, never both.
        if (at.Has("piece") == at.Has("construction")) {
            at.Error("", "needs exactly one of piece and construction");
            continue;
        }
        const PieceKind* kind = nullptr;
        if (at.Has("piece")) {
            step.piece = at.Name("piece", "a piece id").value_or("");
            if (step.piece.empty() || !BoardReader::CheckPiece(at, "piece", step.piece, catalogue)) continue;
            kind = catalogue.Find(step.piece);
        } else {
            step.construction = at.Name("construction", "a piece's name").value_or("");
            if (step.construction.empty()) continue;
            // Searches the pieces read so far, which is why ReadPieces has to run before this
            // function.
            const PlacedPiece* placed = b.PieceNamed(step.construction);
            if (!placed) {
                at.Error("construction", "no piece named " + step.construction + " on the board");
                continue;
            }
            kind = catalogue.Find(placed->piece);
        }
        const bool isBar = kind && kind->kind == PieceKind::Kind::Bar;

        // Where it goes: a slot for a bar, an anchor for a joint.
        if (at.Has("slot") == at.Has("anchor")) {
            at.Error("", "needs exactly one of slot and anchor");
            continue;
        }
        if (at.Has("slot")) {
            step.slot = at.Name("slot", "a slot name").value_or("");
            if (step.slot.empty()) continue;
            auto slot = b.Slot(step.slot);
            if (!slot) {
                at.Error("slot", Str("no slot named ", step.slot, " on a ", Size(b), " board"));
            } else if (!isBar) {
                // Tested before the orientation because isBar also implies that kind is not null,
                // which the next condition relies on.
                at.Error("slot", "a joint goes to an anchor");
            } else if (kind->blockType != slot->type) {
                at.Error("slot", "the bar does not fit slot " + step.slot);
            }
        } else {
            step.anchor = at.Cell("anchor");
            if (!step.anchor) continue;
            if (!b.InGrid(*step.anchor)) {
                at.Error("anchor", Str("outside the ", Size(b), " grid"));
            } else if (isBar) {
                at.Error("anchor", "a bar goes to a slot");
            }
        }
        b.tutorialSteps.push_back(step);
    }
}

}  // namespace

// Reports an unusable piece id under the given key and returns false. A kind the catalogue refused
// gets its own message, which points the author to the catalogue's errors instead of suggesting a
// misspelt id.
bool BoardReader::CheckPiece(const ContentObject& at, const char* key, const std::string& id,
                             const PieceCatalogue& catalogue) {
    if (catalogue.Find(id)) return true;
    if (catalogue.Refused(id)) {
        at.Error(key, "the piece kind " + id + " is left out of the catalogue for its own errors");
    } else {
        at.Error(key, "no piece kind " + id + " in the catalogue");
    }
    return false;
}

std::optional<BoardDefinition> BoardReader::Read(const ContentObject& board, const PieceCatalogue& catalogue) {
    if (!board.valid()) return std::nullopt;
    ContentReader& reader = board.reader();
    // The reader may already hold errors from elsewhere in the same file. Comparing with this
    // starting count makes the result depend only on problems found in this board.
    const std::size_t before = reader.errorCount();
    BoardDefinition b;
    b.name = board.Name("name", "a board name").value_or("");
    b.position = board.Point("position", Need::Optional).value_or(engine::Vector2{});
    b.width = board.Int("width").value_or(0);
    b.height = board.Int("height").value_or(0);
    // A value that could not be read has become 0, which is within the range, so this check adds
    // no message for it.
    board.Expect("width", b.width >= 0 && b.width <= MAX_CELLS, Str("a whole number from 0 to ", MAX_CELLS));
    board.Expect("height", b.height >= 0 && b.height <= MAX_CELLS, Str("a whole number from 0 to ", MAX_CELLS));
    b.scale = board.Number("scale", 1.0f);
    board.Expect("scale", b.scale > 0.0f && b.scale <= MAX_SCALE, Str("a number > 0 and <= ", MAX_SCALE));
    // The area is tested only when both sides are within their own limits. An oversized side is
    // thus reported once, and the product cannot exceed MAX_CELLS squared.
    if (b.width > 0 && b.height > 0 && b.width <= MAX_CELLS && b.height <= MAX_CELLS && b.width * b.height > MAX_AREA)
        board.Error("width", Str("a ", Size(b), " board has more than the ", MAX_AREA, " cells allowed"));
    b.yOffset = board.Number("yOffset", 0.5f);
    board.Expect("yOffset", b.yOffset >= 0.0f, "a number >= 0");
    // Slots and anchors mean nothing on a grid of no size.
    if (reader.errorCount() > before) return std::nullopt;

    b.start = board.Cell("start", Need::Optional);
    b.end = board.Cell("end", Need::Optional);
    if (b.start && !b.InGrid(*b.start)) board.Error("start", Str("outside the ", Size(b), " grid"));
    if (b.end && !b.InGrid(*b.end)) board.Error("end", Str("outside the ", Size(b), " grid"));
    ReadPieces(board, catalogue, b);

    b.startPosition = board.Point("startPosition", Need::Optional);
    b.key = board.Point("key", Need::Optional);
    ContentObject goal = board.Object("goal", Need::Optional);
    if (goal.valid()) {
        b.goal = goal.Point("position");
        // Without an item the definition keeps the goal item it was created with.
        b.goalItem = goal.Name("item", "a goal item", Need::Optional).value_or(b.goalItem);
        b.goalAttach = goal.Bool("attachWithCharacter", false);
    }
    ReadStock(board, catalogue, b);
    ReadTutorial(board, catalogue, b);
    // Decided only after every section has been read, so the author sees the problems of pieces,
    // goal, stock and tutorial in one pass.
    if (reader.errorCount() > before) return std::nullopt;
    return b;
}

}  // namespace pw

/*
 * Parses tutorial steps from JSON and checks each against the board already built and the piece
 * catalogue. For each entry Read first settles what is to be moved, which tells whether it is a
 * joint, and then where it goes, since that answer decides between anchor and slot. Problems
 * gather in one JsonFields, and a faulty entry is skipped so that the rest are still checked. The
 * caller's list is replaced only at the end, when no problem was recorded.
 */
#include "puzzle/tutorial/TutorialStepReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/JsonFields.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

using engine::Str;

namespace {

// Names are compared exactly and the first match wins, so slots that share a name cannot be told
// apart here.
Block* SlotNamed(const PuzzleObject& board, const std::string& name) {
    for (const auto& ref : board.blocks()) {
        if (ref && ref->gameObject().name() == name) return ref.Get();
    }
    return nullptr;
}

Construction* PieceNamed(const PuzzleObject& board, const std::string& name) {
    for (Construction* piece : board.gameObject().GetComponentsInChildren<Construction>(true)) {
        if (piece->gameObject().name() == name) return piece;
    }
    return nullptr;
}

}  // namespace

bool TutorialStepReader::Read(const nlohmann::json& steps, PuzzleObject& board, const PieceCatalogue& catalogue,
                              const std::string& source, const std::string& where, std::vector<TutorialStep>& out) {
    JsonFields f(source);
    if (!steps.is_array()) {
        f.Error(where, "expected an array of steps");
        f.LogErrors();
        return false;
    }
    // Steps collect in a local list so that a failure part way leaves the caller's list as it was.
    std::vector<TutorialStep> read;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string at = JsonFields::Index(where, i);
        const nlohmann::json& s = steps[i];
        if (!s.is_object()) {
            f.Error(at, "expected an object");
            continue;
        }
        TutorialStep step;
        // What goes: a kind from the tray or a piece on the board, never both.
        bool isJoint = false;
        const PieceKind* kind = nullptr;
        const bool fromTray = s.contains("piece");
        // The two answers are equal when both fields are present or both are missing, so one
        // comparison rejects either case. The slot and anchor test below works the same way.
        if (fromTray == s.contains("construction")) {
            f.Error(at, "needs exactly one of piece and construction");
            continue;
        }
        if (fromTray) {
            std::string id = f.String(s, "piece", at).value_or("");
            kind = catalogue.Find(id);
            if (!kind) {
                if (!id.empty()) f.Error(JsonFields::Path(at, "piece"), "no piece kind " + id);
                continue;
            }
            step.item = catalogue.Block(id);
            // Whatever is not a bar in the catalogue is treated as a joint and must go to an
            // anchor.
            isJoint = kind->kind != PieceKind::Kind::Bar;
        } else {
            std::string name = f.String(s, "construction", at).value_or("");
            Construction* piece = name.empty() ? nullptr : PieceNamed(board, name);
            if (!piece) {
                if (!name.empty()) f.Error(JsonFields::Path(at, "construction"), "no piece named " + name + " on the board");
                continue;
            }
            step.construction = piece;
            isJoint = piece->type == ConstructionType::Joint;
        }

        // Where it goes: a slot for a bar, an anchor for a joint.
        if (s.contains("slot") == s.contains("anchor")) {
            f.Error(at, "needs exactly one of slot and anchor");
            continue;
        }
        if (s.contains("slot")) {
            std::string name = f.String(s, "slot", at).value_or("");
            Block* slot = SlotNamed(board, name);
            if (!slot) {
                if (!name.empty()) f.Error(JsonFields::Path(at, "slot"), "no slot named " + name);
                continue;
            }
            if (isJoint) {
                f.Error(JsonFields::Path(at, "slot"), "a joint goes to an anchor");
                continue;
            }
            // The orientation comes from the catalogue for a tray kind and from the bar itself for
            // a piece on the board. Horizontal is only the starting value when there is no kind;
            // the cast gives null for a tray step, whose construction is empty, so the catalogue's
            // value then stands.
            BlockTypeEnum type = kind ? kind->blockType : BlockTypeEnum::Horizontal;
            if (auto* bar = dynamic_cast<Bar*>(step.construction.Get())) type = bar->blockType;
            // Only equal block types match: a horizontal bar sent to a slot of another type is
            // reported here and the step skipped.
            if (type != slot->blockType) {
                f.Error(JsonFields::Path(at, "slot"), "the bar does not fit slot " + name);
                continue;
            }
            step.position = &slot->gameObject();
        } else {
            auto cell = f.Cell(s, "anchor", at);
            if (!cell) continue;
            // The upper bounds are inclusive, because anchors sit on the grid's corners and not in
            // its squares: a board 2 wide and 3 high accepts 0 to 2 across and 0 to 3 up, while 3
            // across is reported as outside.
            if (cell->first < 0 || cell->second < 0 || cell->first > board.width() || cell->second > board.height()) {
                f.Error(JsonFields::Path(at, "anchor"), Str("outside the ", board.width(), "x", board.height(), " grid"));
                continue;
            }
            if (!isJoint) {
                f.Error(JsonFields::Path(at, "anchor"), "a bar goes to a slot");
                continue;
            }
            // A cell within the grid may still have no anchor, so the lookup is tested separately
            // from the range.
            Anchor* anchor = board.GetAnchor(cell->first, cell->second);
            if (!anchor) {
                f.Error(JsonFields::Path(at, "anchor"), "the board has no anchor there");
                continue;
            }
            step.position = &anchor->gameObject();
        }
        read.push_back(step);
    }
    // One bad step rejects the whole list. The messages are written together here, so a file with
    // several mistakes shows them in one run.
    if (!f.ok()) {
        f.LogErrors();
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace pw

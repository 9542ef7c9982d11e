#pragma once
// The piece kinds a board can offer, read from the catalogue file
// (assets/pieces/pieces.json), and the piece templates built from them.
//
// Each kind becomes a template at "Pieces/<id>": a body of the kind's mass, for a
// bar two hinges (off until the board runs) at its hinge points with its break
// force and a box collider on a child object, and the piece component. A portal
// adds its trigger and its three looks; a balloon its balloon on a string.
#include <string>
#include <vector>

#include "puzzle/ConstructionBlock.h"
#include "puzzle/PieceKind.h"

namespace pw {

class PieceCatalogue {
public:
    // Reads a catalogue file; false (each problem logged with file and field) when
    // anything is wrong, leaving the catalogue as it was.
    bool LoadFile(const std::string& path);
    // The same from text; `source` names it in messages.
    bool LoadText(const std::string& text, const std::string& source);

    // Registers one template per kind (kinds without a template yet are skipped
    // with a note in the log). The pieces draw with the game's art (GameArt), which
    // the start-up registers first.
    void RegisterTemplates() const;

    const std::vector<PieceKind>& pieces() const { return _pieces; }
    // The kind with this id, or null.
    const PieceKind* Find(const std::string& id) const;
    // The tray's entry for a kind; empty for an unknown id.
    ConstructionBlock Block(const std::string& id) const;

    static std::string TemplatePath(const std::string& id) { return "Pieces/" + id; }

    // --- Shapes of the special joints' templates (board of scale 1).
    // A portal's trigger: narrow, so the stickman is taken where the portal stands,
    // and tall enough to meet its body above the road.
    static constexpr float PORTAL_TRIGGER_WIDTH = 0.3f;
    static constexpr float PORTAL_TRIGGER_HEIGHT = 1.0f;
    static constexpr float BALLOON_KNOT_HEIGHT = 0.05f;
    static constexpr float BALLOON_RADIUS = 0.25f;
    static constexpr float BALLOON_DRAG = 1.5f;

private:
    std::vector<PieceKind> _pieces;
};

}  // namespace pw

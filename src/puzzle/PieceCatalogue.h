#pragma once
// The piece kinds a board can offer, read from the catalogue file
// (assets/pieces/pieces.json), and the piece templates built from them.
//
// Each kind becomes a template at "Pieces/<id>": a body of the kind's mass, for a
// bar two hinges (off until the board runs) at its hinge points with its break
// force and a box collider on a child object, and the piece component. A portal
// adds its trigger and its three looks; a balloon its balloon on a string.
//
// An entry with a problem is left out (its id remembered as refused, so a board
// that uses it can say why); the other kinds load. A file that cannot be read or
// holds no list leaves the catalogue as it was.
#include <set>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"
#include "puzzle/ConstructionBlock.h"
#include "puzzle/PieceKind.h"

namespace pw {

class ContentReader;

class PieceCatalogue : public ContentCatalogue {
public:
    // The catalogue file under the assets folder.
    static constexpr const char* FILE = "pieces/pieces.json";

    // Reads `assetsDir`/pieces/pieces.json (the content database's entry).
    void Load(const std::string& assetsDir, const ContentDatabase& database, ContentReport& report) override;
    // Reads a catalogue file; false when anything is wrong (every problem logged
    // with the file and the field).
    bool LoadFile(const std::string& path);
    // The same from text; `source` names it in messages.
    bool LoadText(const std::string& text, const std::string& source);
    // The same, recording the problems in `reader` instead of logging them.
    void Read(const std::string& text, ContentReader& reader);

    // Registers one template per kind (kinds without a template yet are skipped
    // with a note in the log). The pieces draw with the game's art (GameArt), which
    // the start-up registers first.
    void RegisterTemplates() const;

    const std::vector<PieceKind>& pieces() const { return _pieces; }
    // The kind with this id, or null.
    const PieceKind* Find(const std::string& id) const;
    // Whether an entry with this id was left out for a problem of its own.
    bool Refused(const std::string& id) const { return _refused.count(id) > 0; }
    // The tray's entry for a kind; empty for an unknown id.
    ConstructionBlock Block(const std::string& id) const;

    static std::string TemplatePath(const std::string& id) { return "Pieces/" + id; }

    // --- Shapes of the special joints' templates (board of scale 1).
    // A portal's trigger: narrow, so the stickman is taken where the portal stands,
    // and tall enough to meet its body above the road.
    static constexpr float PORTAL_TRIGGER_WIDTH = 0.3f;
    static constexpr float PORTAL_TRIGGER_HEIGHT = 1.0f;
    static constexpr float BALLOON_KNOT_HEIGHT = 0.05f;
    // From the balloon's centre down to the tie, where its string ends.
    static constexpr float BALLOON_RADIUS = 0.25f;
    static constexpr float BALLOON_DRAG = 1.5f;

private:
    std::vector<PieceKind> _pieces;
    std::set<std::string> _refused;
};

}  // namespace pw

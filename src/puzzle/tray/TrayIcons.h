#pragma once
// The pictures on the tray's buttons, drawn with our shape art: a bar lies at its
// slot's angle with a pin at each hinge, as it will lie on the board; joints,
// balloons, weights and portals show their own shapes.
//
// Register puts one sprite per piece kind at the kind's icon path (its "icon" in
// the catalogue file, e.g. "Icons/road_horizontal"), so a button's image loads
// its picture by that path like any other sprite.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/ShapeArt.h"
#include "puzzle/PieceKind.h"

namespace pw {

class PieceCatalogue;

class TrayIcons {
public:
    // (Re)registers the icon sprite of every kind of the catalogue; a kind without
    // an icon path gets "Icons/<id>".
    static void Register(const PieceCatalogue& catalogue);
    // The icon path Register uses for a kind.
    static std::string PathFor(const PieceKind& kind);

    // The picture of one kind. Bars share one box so that their lengths compare
    // on the tray as on the board; joint kinds fill theirs.
    static engine::ShapeArt Art(const PieceKind& kind);
    // The button face behind the picture: warm for road, cool for support,
    // neutral for joints and special joints.
    static engine::Color FaceColor(const PieceKind* kind);

    // Side of the square box a bar's picture is drawn in, in world units (a
    // diagonal bar of a board of scale 1 with its pins just fits).
    static constexpr float BAR_BOX = 1.3f;
};

}  // namespace pw

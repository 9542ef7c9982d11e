/*
 * Turns grid coordinates into positions, sizes, names and outlines for a board centred on its
 * origin. A cell is `scale` wide and half that high, so nearly every formula starts from a = scale
 * / 2. Slots are described by type, column and row; their positions are the midpoints of the
 * anchors that SlotAnchorStart and SlotAnchorEnd name, so a change to one formula must be carried
 * into the others. Nothing here keeps state.
 */
#include "puzzle/BoardGeometry.h"

#include <string>

namespace pw {

using engine::Vector2;

// Reduces to scale * (x - width / 2) and a * (y - height / 2). With width 3 and scale 1, q and r
// are both 1, so column 0 lands at 0.5 - 1 - 1 = -1.5 and column 3 at 0.5 + 2 - 1 = 1.5.
Vector2 BoardGeometry::AnchorPosition(int x, int y, int width, int height, float scale) {
    const float a = scale * 0.5f;
    const float b = a * 0.5f;
    // Written with integer halves and remainders so odd sizes land on the half
    // cell exactly as the authored boards have them.
    const int q = width / 2, r = width % 2;
    const int qy = height / 2, ry = height % 2;
    float px = a + scale * static_cast<float>(x - q) - a * static_cast<float>(r + 1);
    float py = b + a * static_cast<float>(y - qy) - b * static_cast<float>(ry + 1);
    return {px, py};
}

// Lists slots by type, then column, then row, with the row changing fastest. A 2 by 1 board gives
// 4 horizontal, 3 vertical and 2 of each diagonal, 11 in all; with height 0 only horizontal slots
// remain.
std::vector<BoardGeometry::SlotLayout> BoardGeometry::SlotsInOrder(int width, int height) {
    std::vector<SlotLayout> out;
    if (width < 0 || height < 0) return out;
    auto add = [&](BlockTypeEnum type, int x, int y) {
        out.push_back({type, x, y, SlotAnchorStart(type, x, y), SlotAnchorEnd(type, x, y)});
    };
    for (int x = 0; x < width; ++x)
        for (int y = 0; y <= height; ++y) add(BlockTypeEnum::Horizontal, x, y);
    for (int x = 0; x <= width; ++x)
        for (int y = 0; y < height; ++y) add(BlockTypeEnum::Vertical, x, y);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) add(BlockTypeEnum::DiagLeft, x, y);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) add(BlockTypeEnum::DiagRight, x, y);
    return out;
}

// Must agree with the loop bounds in SlotsInOrder. Without the guard, a size of -1 by -1 would
// count one diagonal slot, as the product is positive.
int BoardGeometry::SlotCount(BlockTypeEnum type, int width, int height) {
    if (width < 0 || height < 0) return 0;
    switch (type) {
        case BlockTypeEnum::Horizontal: return width * (height + 1);
        case BlockTypeEnum::Vertical: return (width + 1) * height;
        case BlockTypeEnum::DiagLeft:
        case BlockTypeEnum::DiagRight: return width * height;
    }
    return 0;
}

// The pair of start and end carries the slot's direction, so swapping them would reverse it. The
// two diagonals of a cell share no anchor: in cell (0, 0) DiagLeft joins (0, 1) to (1, 0), and
// DiagRight joins (0, 0) to (1, 1).
BoardGeometry::GridPoint BoardGeometry::SlotAnchorStart(BlockTypeEnum type, int x, int y) {
    switch (type) {
        case BlockTypeEnum::Horizontal: return {x, y};
        case BlockTypeEnum::Vertical: return {x, y + 1};
        case BlockTypeEnum::DiagLeft: return {x, y + 1};
        case BlockTypeEnum::DiagRight: return {x, y};
    }
    return {x, y};
}

BoardGeometry::GridPoint BoardGeometry::SlotAnchorEnd(BlockTypeEnum type, int x, int y) {
    switch (type) {
        case BlockTypeEnum::Horizontal: return {x + 1, y};
        case BlockTypeEnum::Vertical: return {x, y};
        case BlockTypeEnum::DiagLeft: return {x + 1, y};
        case BlockTypeEnum::DiagRight: return {x + 1, y + 1};
    }
    return {x, y};
}

// On a 2 by 2 board of scale 1, horizontal slot (0, 0) lies at x = 0.5 - 1 = -0.5 and y = 0.25 -
// 0.75 = -0.5, halfway between anchors at (-1, -0.5) and (0, -0.5).
Vector2 BoardGeometry::SlotPosition(BlockTypeEnum type, int x, int y, int width, int height, float scale) {
    const float a = scale * 0.5f;
    const float b = a * 0.5f;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    switch (type) {
        case BlockTypeEnum::Horizontal:
            return {a + scale * (fx - fw * 0.5f), b + a * (fy - (fh + 1.0f) * 0.5f)};
        case BlockTypeEnum::Vertical:
            return {a + scale * (fx - (fw + 1.0f) * 0.5f), b + a * (fy - fh * 0.5f)};
        // Both diagonals cross at the cell's centre, so position alone cannot tell them apart.
        case BlockTypeEnum::DiagLeft:
        case BlockTypeEnum::DiagRight:
            return {a + scale * (fx - fw * 0.5f), b + a * (fy - fh * 0.5f)};
    }
    return {};
}

// At scale 1 a horizontal slot is 1 by 0.1 and a vertical one 0.1 by 0.5. A diagonal gets just a
// 0.1 square around the cell's centre, not the length of its bar.
Vector2 BoardGeometry::SlotSize(BlockTypeEnum type, float scale) {
    const float a = scale * 0.5f;
    switch (type) {
        case BlockTypeEnum::Horizontal: return {scale, a / 5.0f};
        case BlockTypeEnum::Vertical: return {scale / 10.0f, a};
        case BlockTypeEnum::DiagLeft:
        case BlockTypeEnum::DiagRight: return {scale / 10.0f, a / 5.0f};
    }
    return {};
}

// BoardDefinition::Slot finds slots by comparing these exact strings, such as "Ver-2-0", so a
// changed prefix or separator breaks lookups by the old names.
std::string BoardGeometry::SlotName(BlockTypeEnum type, int x, int y) {
    const char* prefix = "Hoz-";
    switch (type) {
        case BlockTypeEnum::Horizontal: prefix = "Hoz-"; break;
        case BlockTypeEnum::Vertical: prefix = "Ver-"; break;
        case BlockTypeEnum::DiagLeft: prefix = "DiagLeft-"; break;
        case BlockTypeEnum::DiagRight: prefix = "DiagRight-"; break;
    }
    // Asked for every slot of every board read at start-up: no stream per name.
    return prefix + std::to_string(x) + "-" + std::to_string(y);
}

std::string BoardGeometry::AnchorName(const std::string& boardName, int x, int y) {
    return boardName + "-Anchor-" + std::to_string(x) + "-" + std::to_string(y);
}

Vector2 BoardGeometry::BoardSize(int width, int height, float scale, float yOffset) {
    const float a = scale * 0.5f;
    return {2.0f * yOffset + scale * static_cast<float>(width), 2.0f * yOffset + a * static_cast<float>(height)};
}

// Gives width + 1 upright lines from left to right, then height + 1 level ones from bottom to top,
// all ending at the outermost anchors without the margin BoardSize adds.
std::vector<BoardGeometry::Segment> BoardGeometry::GridLines(Vector2 origin, int width, int height, float scale) {
    std::vector<Segment> out;
    if (width < 0 || height < 0) return out;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // Half the grid's height, and below it half the width, measured from the origin: 0.5 and 1 for
    // a 2 by 2 board of scale 1.
    const float h = (scale * 0.5f) * fh * 0.5f;
    const float w = scale * fw * 0.5f;
    for (int x = 0; x <= width; ++x) {
        float lx = origin.x + scale * (static_cast<float>(x) - fw * 0.5f);
        out.push_back({{lx, origin.y - h}, {lx, origin.y + h}});
    }
    for (int y = 0; y <= height; ++y) {
        float ly = origin.y + (scale * 0.5f) * (static_cast<float>(y) - fh * 0.5f);
        out.push_back({{origin.x - w, ly}, {origin.x + w, ly}});
    }
    return out;
}

}  // namespace pw

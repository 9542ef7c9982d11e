#pragma once
// The arithmetic of a board's grid: where anchors and slots sit, how big slots and
// the board are, what they are called and where the grid lines run. Pure functions,
// so the layout can be checked without building a board.
//
// A board of `width` x `height` cells has (width + 1) x (height + 1) anchors, `scale`
// apart across and scale / 2 apart upwards, centred on the board's origin. Positions
// are computed in 32-bit floating point, in the same order of operations the board
// files were authored with, so saved positions match exactly.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "puzzle/BlockTypeEnum.h"

namespace pw {

class BoardGeometry {
public:
    struct GridPoint {
        int x = 0;
        int y = 0;
        bool operator==(const GridPoint&) const = default;
    };
    // One edge slot of the grid, in the order the board creates them.
    struct SlotLayout {
        BlockTypeEnum type = BlockTypeEnum::Horizontal;
        int x = 0;  // the slot's own column and row (see SlotsInOrder)
        int y = 0;
        GridPoint anchorStart;
        GridPoint anchorEnd;
    };
    struct Segment {
        engine::Vector2 a;
        engine::Vector2 b;
    };

    // Index of anchor (x, y) in the board's anchor array.
    static int AnchorIndex(int x, int y, int width) { return x + y * (width + 1); }
    static int AnchorCount(int width, int height) { return (width + 1) * (height + 1); }

    // Local position of anchor (x, y) inside the anchors container.
    static engine::Vector2 AnchorPosition(int x, int y, int width, int height, float scale);

    // Every slot: all horizontal (x 0..width-1, then y 0..height), then vertical
    // (x 0..width, y 0..height-1), then DiagLeft and DiagRight (x 0..width-1,
    // y 0..height-1). Empty for a negative size.
    static std::vector<SlotLayout> SlotsInOrder(int width, int height);
    static int SlotCount(BlockTypeEnum type, int width, int height);

    // The anchors a slot of this type at (x, y) joins, start to end.
    static GridPoint SlotAnchorStart(BlockTypeEnum type, int x, int y);
    static GridPoint SlotAnchorEnd(BlockTypeEnum type, int x, int y);
    // Local position inside the slots container: the midpoint of its anchors
    // (a cell's centre for both diagonals).
    static engine::Vector2 SlotPosition(BlockTypeEnum type, int x, int y, int width, int height, float scale);
    // The slot's rectangle.
    static engine::Vector2 SlotSize(BlockTypeEnum type, float scale);
    // "Hoz-x-y", "Ver-x-y", "DiagLeft-x-y", "DiagRight-x-y".
    static std::string SlotName(BlockTypeEnum type, int x, int y);
    // "<board>-Anchor-x-y".
    static std::string AnchorName(const std::string& boardName, int x, int y);

    // Size of the board's collider and rectangle: the grid plus a yOffset margin all round.
    static engine::Vector2 BoardSize(int width, int height, float scale, float yOffset);

    // The grid lines in world space for a board at `origin`: one vertical line per
    // column, then one horizontal line per row.
    static std::vector<Segment> GridLines(engine::Vector2 origin, int width, int height, float scale);
};

}  // namespace pw

// Filled images: the filled region has the share of the area that fillAmount says.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Checks the polygons that Image::FillRegions returns for a rectangle, a fill method, an origin
// and an amount. Two measures are used: this function gets the exact area of one polygon from the
// cross products of neighbouring corners, in either winding, while FilledShare samples a grid and
// so copes with several polygons at once. Linear fills are checked by area and corner positions,
// radial ones by their share and, in one case, by the side they cover.
float Area(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

// The area of the filled region inside the rectangle, by sampling a grid.
float FilledShare(Rect r, Image::FillMethod method, int origin, float amount, bool clockwise) {
    auto regions = Image::FillRegions(r, method, origin, amount, clockwise);
    int inside = 0, total = 0;
    // 200 x 200 gives 40000 samples, so the tolerance of 0.01 used by the callers allows 400 of
    // them to be off.
    const int n = 200;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // The half step puts each sample in the middle of its cell, off the rectangle's edges
            // and centre lines. For the 100 wide square the first x is -50 + 0.25 = -49.75.
            Vector2 p{r.x + (static_cast<float>(i) + 0.5f) * r.width / n, r.y + (static_cast<float>(j) + 0.5f) * r.height / n};
            ++total;
            for (const auto& poly : regions) {
                bool in = true;
                for (std::size_t k = 0; k < poly.size() && in; ++k) {
                    Vector2 a = poly[k], b = poly[(k + 1) % poly.size()];
                    // The cross product is not negative when p lies on or to the left of the edge
                    // from a to b. Being so for all edges means inside only if the polygon is
                    // convex and runs counter-clockwise with y up.
                    float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    in = side >= 0.0f;
                }
                if (in) {
                    ++inside;
                    // Stops at the first hit, so a point on a border shared by two polygons counts
                    // once.
                    break;
                }
            }
        }
    }
    return static_cast<float>(inside) / static_cast<float>(total);
}

TEST(ImageFillTest, LinearFillsCoverTheirShareFromTheOrigin) {
    Rect r{0, 0, 200, 100};
    auto left = Image::FillRegions(r, Image::FillMethod::Horizontal, Image::ORIGIN_LEFT, 0.25f, true);
    ASSERT_EQ(left.size(), 1u);
    // A quarter of the 200 width is 50, times the height of 100. From the right the same strip
    // starts at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(Area(left[0]), 5000.0f);
    EXPECT_FLOAT_EQ(left[0][1].x, 50.0f);
    auto right = Image::FillRegions(r, Image::FillMethod::Horizontal, Image::ORIGIN_RIGHT, 0.25f, true);
    EXPECT_FLOAT_EQ(right[0][0].x, 150.0f);
    auto top = Image::FillRegions(r, Image::FillMethod::Vertical, Image::ORIGIN_TOP, 0.5f, true);
    // y is up here: the top half spans 50 to 100, and its first corner is on the lower edge.
    EXPECT_FLOAT_EQ(top[0][0].y, 50.0f);
    // An amount of zero yields no polygon at all, not one without area.
    EXPECT_TRUE(Image::FillRegions(r, Image::FillMethod::Vertical, 0, 0.0f, true).empty());
}

TEST(ImageFillTest, RadialFillsCoverTheirShare) {
    // In a square, sweeps that end on a corner or an edge's middle cover exactly
    // their share of the area, whichever point they turn about.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
    };
    // For example, 0.125 of a full turn is 45 degrees, from the middle of an edge to a corner.
    // That triangle has the area 50 x 50 / 2 = 1250, which is 0.125 of 10000.
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, 0.25f, true},  {Image::FillMethod::Radial360, 2, 0.75f, false},
        {Image::FillMethod::Radial360, 1, 1.0f, true},   {Image::FillMethod::Radial360, 3, 0.125f, true},
        {Image::FillMethod::Radial180, 0, 0.5f, true},   {Image::FillMethod::Radial180, 3, 0.5f, false},
        {Image::FillMethod::Radial180, 1, 1.0f, true},   {Image::FillMethod::Radial90, 0, 0.5f, true},
        {Image::FillMethod::Radial90, 2, 0.5f, false},   {Image::FillMethod::Radial90, 3, 1.0f, true},
    };
    Rect square{-50, -50, 100, 100};
    for (const Case& c : cases) {
        EXPECT_NEAR(FilledShare(square, c.method, c.origin, c.amount, c.clockwise), c.amount, 0.01f)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(ImageFillTest, ClockwiseFromTheBottomFillsTheLeftSideFirst) {
    // Centred on zero, so the signs of x and y tell the quadrant.
    Rect square{-50, -50, 100, 100};
    // A quarter clockwise from six o'clock covers the lower-left quadrant.
    auto regions = Image::FillRegions(square, Image::FillMethod::Radial360, 0, 0.25f, true);
    float lowerLeft = 0, other = 0;
    for (const auto& poly : regions) {
        Vector2 c{};
        // The mean of a convex polygon's corners lies inside it, so it can stand for the whole
        // piece when the quadrant is chosen.
        for (Vector2 p : poly) c += p;
        c = c / static_cast<float>(poly.size());
        (c.x < 0 && c.y < 0 ? lowerLeft : other) += 1;
    }
    EXPECT_GT(lowerLeft, 0);
    EXPECT_EQ(other, 0);
    // The other direction must cover the same share; this line does not check which side it fills.
    EXPECT_NEAR(FilledShare(square, Image::FillMethod::Radial360, 0, 0.125f, false), 0.125f, 0.01f);
}

}  // namespace

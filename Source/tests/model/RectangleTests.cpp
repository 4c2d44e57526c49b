/*
 * Checks Rectangle both as an area with exclusive right and bottom sides and as a segment whose
 * two corners are its end points. Tables of small cases fix the pieces left by Subtract, their
 * order, the sides on which rectangles touch and the numbering of the regions around a box.
 * Crossing a box's outline is then compared, for all segments on a small grid, with MeetsBox,
 * which works it out separately by clipping.
 */
#include <gtest/gtest.h>
#include "model/GeometryPrinters.h"
#include <algorithm>
#include <list>
#include <ostream>
#include "Construction/Geometry/Rectangle.h"

using Build::Rectangle;

TEST(RectangleTest, SubtractAppendsStripsThenSidePieces) {
    struct Case {
        Rectangle a, b;
        std::list<Rectangle> pieces;
    };
    // Strips above and below take the full width, and the side pieces only the rows between them.
    // Cutting {1, 1, 3, 3} out of 16 cells leaves 4 + 4 + 2 + 2 = 12. A side that the cut reaches
    // or passes yields no piece, as in the last case, which has none above or to the right.
    const Case cases[] = {
        {{0, 0, 4, 4}, {0, 0, 4, 4}, {}},
        {{0, 0, 4, 4}, {-1, -1, 5, 5}, {}},
        {{0, 0, 4, 4}, {4, 0, 6, 4}, {{0, 0, 4, 4}}}, // only touching: unchanged
        {{0, 0, 4, 4}, {1, 1, 3, 3}, {{0, 0, 4, 1}, {0, 3, 4, 4}, {0, 1, 1, 3}, {3, 1, 4, 3}}},
        {{0, 0, 4, 4}, {2, -1, 6, 2}, {{0, 2, 4, 4}, {0, 0, 2, 2}}},
    };
    for (const Case& c : cases) {
        std::list<Rectangle> out;
        c.a.Subtract(c.b, out);
        EXPECT_EQ(out, c.pieces);
    }
}

TEST(RectangleTest, ExtendIntersectionTouchingSideAndRegion) {
    Rectangle r(0, 0, 2, 2);
    r.Extend(Rectangle(3, -1, 4, 1));
    // The result spans both rectangles, including the gap between x 2 and 3 that neither covers.
    EXPECT_EQ(r, Rectangle(0, -1, 4, 2));
    EXPECT_EQ(Rectangle(0, 0, 2, 2).Intersection(Rectangle(2, 0, 4, 2)), Rectangle(0, 0, 0, 0));
    EXPECT_EQ(Rectangle(0, 0, 3, 3).Intersection(Rectangle(1, 2, 4, 5)), Rectangle(1, 2, 3, 3));

    struct Case {
        Rectangle other;
        bool touches, north, south, west, east;
    };
    const Case cases[] = {
        {{2, 1, 4, 3}, true, false, false, false, true},
        {{2, 2, 4, 4}, false, false, false, false, false}, // corner only
        {{-3, 0, 0, 1}, true, false, false, true, false},
        {{1, -2, 3, 0}, true, true, false, false, false},
        {{0, 2, 1, 3}, true, false, true, false, false},
        {{1, 1, 3, 3}, false, false, false, false, false}, // overlapping is not touching
    };
    for (const Case& c : cases) {
        // The flags start as true, so each false expected below must have been written by the
        // call, even when nothing touches.
        bool n = true, s = true, w = true, e = true;
        EXPECT_EQ(Rectangle(0, 0, 2, 2).GetTouchingSide(c.other, n, s, w, e), c.touches);
        EXPECT_EQ(Rectangle(0, 0, 2, 2).SharesEdge(c.other), c.touches);
        EXPECT_EQ((std::array<bool, 4>{n, s, w, e}), (std::array<bool, 4>{c.north, c.south, c.west, c.east}));
    }

    const Rectangle box(0, 0, 4, 4);
    // Regions are numbered row by row from 1 at the top left to 9 at the bottom right. Points on
    // the outline count as outside, so (0, 2) is in 4 and only strictly inner points are in 5.
    EXPECT_EQ(box.GetRegion(0, 2), 4);
    EXPECT_EQ(box.GetRegion(2, 2), 5);
    EXPECT_EQ(box.GetRegion(-1, -1), 1);
    EXPECT_EQ(box.GetRegion(4, 4), 9);
    EXPECT_EQ(box.GetRegion(2, 4), 8);
}

TEST(RectangleTest, SegmentTests) {
    const Rectangle segment(1, 5, 6, 5);
    EXPECT_TRUE(segment.SegmentContainsPoint(6, 5));
    EXPECT_TRUE(segment.SegmentContainsPoint(1, 5));
    EXPECT_FALSE(segment.SegmentContainsPoint(7, 5));
    EXPECT_TRUE(Rectangle(3, 1, 3, 6).SegmentContainsPoint(3, 4));
    EXPECT_FALSE(Rectangle(3, 1, 3, 6).SegmentContainsPoint(4, 4));

    struct Case {
        Rectangle a, b;
        bool crosses;
    };
    const Case cases[] = {
        {{0, 0, 3, 0}, {3, 0, 5, 0}, true}, // collinear, touching at one end
        {{0, 0, 3, 0}, {4, 0, 5, 0}, false},  {{0, 0, 4, 4}, {0, 4, 4, 0}, true},
        {{0, 0, 4, 0}, {2, -1, 2, 1}, true},  {{0, 0, 4, 0}, {2, 0, 2, 3}, true},  // one end on the line
        {{0, 0, 4, 0}, {5, -1, 5, 1}, false}, {{2, 2, 2, 2}, {0, 2, 4, 2}, false}, // a point intersects nothing
        {{0, 2, 4, 2}, {2, 2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.crosses);
        // The answer must not depend on which segment is asked, which matters most for points and
        // shared ends.
        EXPECT_EQ(c.b.Intersects(c.a), c.crosses);
    }
}

namespace {
// Whether the segment a-b meets the rectangle's open interior, or the closed
// rectangle: the parameters t in [0, 1] of the points inside on both axes.
bool MeetsBox(const Rectangle& r, int ax, int az, int bx, int bz, bool open) {
    // The open test starts wider than the segment, because its limits are exclusive and the ends 0
    // and 1 are checked at the return.
    long double low = open ? -1 : 0, high = open ? 2 : 1;
    auto clip = [&](int a, int d, int min, int max) {
        // Without movement along this axis there is nothing to divide by: the fixed coordinate
        // alone decides, and the limits stay as they are.
        if (d == 0) return open ? (min < a && a < max) : (min <= a && a <= max);
        long double t0 = (long double)(min - a) / d, t1 = (long double)(max - a) / d;
        // A segment running backwards meets max before min, so the two parameters are sorted
        // first.
        low = std::max(low, std::min(t0, t1));
        high = std::min(high, std::max(t0, t1));
        return true;
    };
    if (!clip(ax, bx - ax, r.x0, r.x1) || !clip(az, bz - az, r.z0, r.z1)) return false;
    // From (-3, 2) to (0, 2) against a box from 0 to 4, low is 1: the closed test passes at the
    // end point, while the open one fails because low < 1 does not hold.
    return open ? low < high && low < 1 && high > 0 : low <= high;
}
} // namespace

TEST(RectangleTest, IntersectsSegmentCrossesTheOutline) {
    const Rectangle box(0, 0, 4, 4);
    EXPECT_FALSE(box.IntersectsSegment(Rectangle(1, 1, 2, 2))); // wholly inside
    EXPECT_TRUE(box.IntersectsSegment(Rectangle(2, -1, 2, 6)));
    // Entering through the left edge and leaving through the bottom one.
    EXPECT_TRUE(box.IntersectsSegment(Rectangle(-3, 0, 5, 8)));
    EXPECT_TRUE(box.IntersectsSegment(Rectangle(5, 8, -3, 0)));
    EXPECT_TRUE(box.IntersectsSegment(Rectangle(-3, -1, 5, 3)));   // regions 1 and 6, through the left edge
    EXPECT_TRUE(box.IntersectsSegment(Rectangle(-1, -3, 3, 5)));   // regions 1 and 8, through the top edge
    EXPECT_FALSE(box.IntersectsSegment(Rectangle(-3, 2, 1, 6)));   // passes the corner outside
    EXPECT_FALSE(box.IntersectsSegment(Rectangle(-1, -1, 5, -1))); // along the top row outside

    // Every segment between grid points around the rectangle, against the
    // geometry; segments that only graze the outline are left out.
    for (int ax = -3; ax <= 7; ++ax)
        for (int az = -3; az <= 7; ++az)
            for (int bx = -3; bx <= 7; ++bx)
                for (int bz = -3; bz <= 7; ++bz) {
                    const bool aInside = box.GetRegion(ax, az) == 5, bInside = box.GetRegion(bx, bz) == 5;
                    const bool open = MeetsBox(box, ax, az, bx, bz, true);
                    if (open != MeetsBox(box, ax, az, bx, bz, false)) continue;
                    // A box is convex, so with both ends strictly inside the segment never reaches
                    // the outline. An end on the outline is not inside: (0, 2) to (2, 2) is
                    // expected to cross.
                    const bool expected = open && !(aInside && bInside);
                    ASSERT_EQ(box.IntersectsSegment(Rectangle(ax, az, bx, bz)), expected)
                        << "(" << ax << "," << az << ")-(" << bx << "," << bz << ")";
                }
}

// Straight lines: slope, intercept, intersection, and path closure.

#include "GRPH/GRPH_Line.h"
#include "GRPH/GRPH_Path.h"

#include "GLIB/GLIB_Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineTest, SlopeInterceptAndOrientation) {
    const GRPH_Line diagonal(0, 0, 2, 2);
    EXPECT_DOUBLE_EQ(diagonal.GetSlope(), 1.0);
    EXPECT_DOUBLE_EQ(diagonal.GetYIntercept(), 0.0);
    EXPECT_DOUBLE_EQ(GRPH_Line(1, 3, 3, -1).GetSlope(), -2.0);
    EXPECT_DOUBLE_EQ(GRPH_Line(1, 3, 3, -1).GetYIntercept(), 5.0);

    const struct {
        GRPH_Line line;
        bool horizontal, vertical;
    } rows[] = {
        {{0, 3, 5, 3}, true, false},
        {{1, 5, 1, 9}, false, true},
        {{0, 0, 2, 2}, false, false},
        {{0, 3, 5, 3.000015}, true, false},    // within the tolerance
        {{0, 0, 0.00001, 0}, false, false},    // degenerate: points 0.00001 apart
        {{0, 0, 0, 0}, false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.line.IsHorizontal(), row.horizontal) << row.line;
        EXPECT_EQ(row.line.IsVertical(), row.vertical) << row.line;
    }
}

TEST(LineTest, VerticalAndDegenerateLinesHaveNoSlope) {
    const GRPH_Line lines[] = {{1, 5, 1, 9}, {0, 0, 0.00001, 0}};
    for (const GRPH_Line& line : lines) {
        try {
            line.GetSlope();
            FAIL() << "no exception";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1125007);
            EXPECT_EQ(e.GetNarrowMessage().rfind("Can not calculate the slope of a vertical line:  GRPH_Line.cpp:", 0), 0u)
                << e.GetNarrowMessage();
        }
        try {
            line.GetYIntercept();
            FAIL() << "no exception";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1125007);
            EXPECT_EQ(e.GetNarrowMessage().rfind("Can not calculate the y-intercept of a vertical line:  ", 0), 0u);
        }
    }
}

TEST(LineTest, Intersections) {
    const struct {
        GRPH_Line a, b;
        bool meets;
        GRPH_Point point;
    } rows[] = {
        {{0, 0, 2, 2}, {0, 2, 2, 0}, true, {1, 1}},
        {{0, 3, 9, 3}, {4, 0, 4, 7}, true, {4, 3}},     // horizontal, vertical
        {{4, 0, 4, 7}, {0, 3, 9, 3}, true, {4, 3}},     // vertical, horizontal
        {{2, 0, 2, 1}, {0, 1, 1, 2}, true, {2, 3}},     // vertical and sloped
        {{0, 1, 1, 2}, {2, 0, 2, 1}, true, {2, 3}},     // sloped and vertical
        {{0, 0, 4, 2}, {0, 3, 3, 0}, true, {2, 1}},
        {{0, 0, 1, 1}, {0, 1, 1, 2}, false, {}},        // parallel
        {{0, 0, 5, 0}, {1, 1, 6, 1}, false, {}},        // both horizontal
        {{0, 0, 0, 5}, {1, 1, 1, 6}, false, {}},        // both vertical
    };
    for (const auto& row : rows) {
        GRPH_Point point(-99, -99);
        EXPECT_EQ(GRPH_IntersectLines(row.a, row.b, point), row.meets) << row.a << " " << row.b;
        if (row.meets) {
            EXPECT_NEAR(point.x, row.point.x, 1e-12);
            EXPECT_NEAR(point.y, row.point.y, 1e-12);
        } else {
            EXPECT_EQ(point, GRPH_Point(-99, -99));  // unchanged
        }
    }
    GRPH_Point point;
    EXPECT_THROW(GRPH_IntersectLines(GRPH_Line(0, 0, 0.00001, 0), GRPH_Line(0, 0, 1, 2), point), GLIB_Exception);
}

TEST(LineTest, PathClosure) {
    using Op = GRPH_PathOperator;
    GRPH_Path empty;
    EXPECT_FALSE(empty.IsClosed());

    GRPH_Path nearlyBack;  // ends within the tolerance of its start
    nearlyBack.AddPointOperator(Op::MoveTo, {0, 0});
    nearlyBack.AddPointOperator(Op::LineTo, {0.000015, 0});
    EXPECT_TRUE(nearlyBack.IsClosed());

    GRPH_Path open = nearlyBack;
    open.AddPointOperator(Op::LineTo, {0.00002, 0});
    EXPECT_FALSE(open.IsClosed());

    GRPH_Path endsWithMove;  // first and last points coincide, but the last operator is a move-to
    endsWithMove.AddPointOperator(Op::MoveTo, {0, 0});
    endsWithMove.AddPointOperator(Op::LineTo, {5, 0});
    endsWithMove.AddPointOperator(Op::MoveTo, {0, 0});
    EXPECT_FALSE(endsWithMove.IsClosed());

    GRPH_Path closed = open;
    closed.AddOperator(Op::ClosePath);
    EXPECT_TRUE(closed.IsClosed());
    GRPH_Path rect;
    rect.AddCurveOperator(Op::Rect, {0, 0}, {1, 0}, {0, 1});
    EXPECT_TRUE(rect.IsClosed());

    // A second, open subpath that happens to end where the first began.
    GRPH_Path twoSubpaths = closed;
    twoSubpaths.AddPointOperator(Op::MoveTo, {5, 5});
    twoSubpaths.AddCurveOperator(Op::CurveTo, {6, 6}, {7, 6}, {0, 0});
    EXPECT_FALSE(twoSubpaths.IsClosed());
    twoSubpaths.AddPointOperator(Op::LineTo, {5, 5});
    EXPECT_TRUE(twoSubpaths.IsClosed());
}

}  // namespace

// Paths built from content operands, their enumeration, writing and dump, and
// path lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CPDF/content/CPDF_Path.h"
#include "CPDF/content/CPDF_PathEnumerator.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/content/CPDF_PathListIterator.h"
#include "CPDF_ContentTestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_PathOperator.h"
#include "testsupport/VX_LogCapture.h"

namespace {

CPDF_Path Rect(double x, double y, double w, double h)
{
    GLOB_OperandStack ops;
    ops.PushReal(x);
    ops.PushReal(y);
    ops.PushReal(w);
    ops.PushReal(h);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    return path;
}

std::string Written(const CPDF_Path& path, bool closeAtEnd)
{
    return CPDF_WrittenText([&](CPDF_ContentWriter& w) { path.Write(w, closeAtEnd); });
}

std::string Dumped(const CPDF_Path& path)
{
    std::ostringstream out;
    path.Dump(out);
    return out.str();
}

TEST(CPDF_PathTest, RectangleFromOperandsIsStoredAsThreeCornersAndWrittenBack)
{
    GLOB_OperandStack ops;
    ops.PushName("ignored");  // deeper operands are not used
    ops.PushInteger(10);
    ops.PushInteger(20);
    ops.PushReal(30);
    ops.PushInteger(40);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    EXPECT_EQ(ops.GetCount(), 5u);
    ASSERT_EQ(path.GetPointCount(), 3);
    EXPECT_EQ(path.GetPoint(0), GRPH_Point(10, 20));
    EXPECT_EQ(path.GetPoint(1), GRPH_Point(40, 20));
    EXPECT_EQ(path.GetPoint(2), GRPH_Point(10, 60));
    EXPECT_EQ(Written(path, false), "10 20 30 40 re\n");
    EXPECT_EQ(Dumped(path), "Rect ( 10, 20 ) 30 40\n");
    EXPECT_EQ(path.GetBoundingBox(), GRPH_Rect(10, 20, 40, 60));
}

TEST(CPDF_PathTest, ObliqueRectangleIsEnumeratedAsMoveThreeLinesAndClose)
{
    CPDF_Path path = Rect(0, 0, 10, 10);
    GRPH_Matrix rotate;
    rotate.Rotate(45);
    path.Transform(rotate);
    const GRPH_Point p0 = path.GetPoint(0), p1 = path.GetPoint(1), p2 = path.GetPoint(2);

    CPDF_PathEnumerator walk(path);
    const int32_t codes[] = {5, 4, 4, 4, 0};
    const GRPH_Point points[] = {p0, p1, p1.Add(p2).Subtract(p0), p2, GRPH_Point(-7, -7)};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(walk.HasMore()) << i;
        EXPECT_EQ(walk.Next(), codes[i]) << i;
        GRPH_Point a(-7, -7), b, c;
        walk.GetOperator(a, b, c);
        EXPECT_TRUE(a.IsClose(points[i])) << i;
    }
    EXPECT_FALSE(walk.HasMore());

    // As the last operator with closeAtEnd false the closing h is left out.
    const std::string open = Written(path, false);
    EXPECT_EQ(open.substr(open.size() - 3), " l\n");
    EXPECT_EQ(Written(path, true), open + "h\n");
    EXPECT_EQ(Dumped(path).substr(0, 8), "MoveTo (");
}

TEST(CPDF_PathTest, ClosingOperatorIsWrittenInTheMiddleAndOnlyOnRequestAtTheEnd)
{
    CPDF_Path path;
    path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(0, 0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(1.5, 0));
    path.AddOperator(GRPH_PathOperator::ClosePath);
    path.AddTwoPointOperator(GRPH_PathOperator::CurveToV, GRPH_Point(1, 2), GRPH_Point(3, 4));
    path.AddTwoPointOperator(GRPH_PathOperator::CurveToY, GRPH_Point(5, 6), GRPH_Point(7, 8));
    path.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point(1, 1), GRPH_Point(2, 2), GRPH_Point(0.333333, 3));
    path.AddOperator(GRPH_PathOperator::ClosePath);
    EXPECT_EQ(Written(path, false), "0 0 m\n1.5 0 l\nh\n1 2 3 4 v\n5 6 7 8 y\n1 1 2 2 0.33333 3 c\n");
    EXPECT_EQ(Written(path, true), "0 0 m\n1.5 0 l\nh\n1 2 3 4 v\n5 6 7 8 y\n1 1 2 2 0.33333 3 c\nh\n");
    EXPECT_EQ(Dumped(path), "MoveTo ( 0, 0 )\nLineTo ( 1.5, 0 )\nClosePath\nCurveToV ( 1, 2 ) ( 3, 4 )\n"
                            "CurveToY ( 5, 6 ) ( 7, 8 )\nCurveTo ( 1, 1 ) ( 2, 2 ) ( 0.333333, 3 )\nClosePath\n");

    const CPDF_Path empty;
    EXPECT_EQ(Written(empty, true), "");
    EXPECT_EQ(Dumped(empty), "");
    EXPECT_EQ(empty.GetBoundingBox(), GRPH_Rect());
}

TEST(CPDF_PathTest, FlatRectanglesComeOutAsRe)
{
    EXPECT_EQ(Written(Rect(1, 2, 0, 5), false), "1 2 0 5 re\n");
    EXPECT_EQ(Written(Rect(1, 2, 5, 0), false), "1 2 5 0 re\n");
    EXPECT_EQ(Written(Rect(1, 2, -3, -4), false), "1 2 -3 -4 re\n");
}

TEST(CPDF_PathTest, BadOperandsThrowAndLeaveThePathUnchanged)
{
    struct Case {
        int32_t code;
        std::function<void(GLOB_OperandStack&)> push;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {GRPH_PathOperator::MoveTo, [](GLOB_OperandStack& s) { s.PushInteger(1); }, 1128018,
         "Expected 2 arguments, found 1"},
        {GRPH_PathOperator::CurveTo, [](GLOB_OperandStack&) {}, 1128018, "Expected 6 arguments, found 0"},
        {GRPH_PathOperator::LineTo, [](GLOB_OperandStack& s) { s.PushInteger(1); s.PushName("N"); }, 1128021,
         "Expected numeric control point, found: "},
        {GRPH_PathOperator::Rect,
         [](GLOB_OperandStack& s) { s.PushInteger(1); s.PushInteger(2); s.PushInteger(3); }, 1128018,
         "Expected 4 arguments, found 3"},
        {GRPH_PathOperator::Rect,
         [](GLOB_OperandStack& s) { s.PushInteger(1); s.PushString("ab"); s.PushInteger(3); s.PushReal(4.5); },
         1128021, "Expected 4 numeric control point, found: "},
    };
    for (const Case& c : cases) {
        GLOB_OperandStack ops;
        c.push(ops);
        CPDF_Path path;
        path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(0, 0));
        try {
            path.AddOperatorFromOperands(c.code, ops);
            ADD_FAILURE() << c.text;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), c.error) << c.text;
            EXPECT_EQ(e.GetNarrowMessage().rfind(c.text, 0), 0u) << e.GetNarrowMessage();
            if (c.code == GRPH_PathOperator::LineTo) {
                EXPECT_NE(e.GetNarrowMessage().find("N"), std::string::npos) << e.GetNarrowMessage();
            }
            if (c.error == 1128021 && c.code == GRPH_PathOperator::Rect) {
                // All four operands, the deepest first.
                EXPECT_EQ(e.GetNarrowMessage(), "Expected 4 numeric control point, found: 1, ab, 3, 4.5");
            }
        }
        EXPECT_EQ(path.GetOperatorCount(), 1);
        EXPECT_EQ(path.GetPointCount(), 1);
    }
}

TEST(CPDF_PathTest, UnknownOperatorCodesAreLoggedAndSkipped)
{
    CPDF_Path path;
    const GRPH_Point p(1, 1);
    path.AddOperatorPoints(9, &p, 0);
    path.AddPointOperator(GRPH_PathOperator::LineTo, p);
    VX_LogCapture log;
    EXPECT_EQ(Written(path, false), "1 1 l\n");
    EXPECT_EQ(Dumped(path), "Unknown operator\nLineTo ( 1, 1 )\n");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Unknown path operator encountered: 9",
                                                     "Unknown path operator encountered"}));
}

TEST(CPDF_PathTest, ShortPointSequenceIsNeverReadPastItsEnd)
{
    // Operators that claim more points than the path holds read as the origin.
    CPDF_Path path;
    const GRPH_Point p(1, 1);
    path.AddOperatorPoints(GRPH_PathOperator::Rect, &p, 1);
    path.AddOperatorPoints(GRPH_PathOperator::CurveTo, &p, 0);
    EXPECT_EQ(Written(path, true), "1 1 m\n0 0 l\n-1 -1 l\n0 0 l\nh\n0 0 0 0 0 0 c\n");
}

CPDF_Path Line(double x0, double y0, double x1, double y1)
{
    CPDF_Path path;
    path.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(x0, y0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(x1, y1));
    return path;
}

CPDF_PathList List(std::initializer_list<CPDF_Path> paths)
{
    CPDF_PathList list;
    for (const CPDF_Path& p : paths)
        list.Append(p);
    return list;
}

TEST(CPDF_PathListTest, CopiesAreIsolatedFromEveryChange)
{
    const CPDF_Path a = Rect(0, 0, 1, 1), b = Rect(2, 2, 1, 1);
    CPDF_PathList original = List({a, b});
    const std::vector<std::function<void(CPDF_PathList&)>> changes = {
        [&](CPDF_PathList& l) { l.Append(a); },
        [&](CPDF_PathList& l) { l.AppendList(l); },
        [](CPDF_PathList& l) { l.RemoveLast(); },
        [](CPDF_PathList& l) { l.Clear(); },
        [](CPDF_PathList& l) { l.Transform(GRPH_Matrix(2, 0, 0, 2, 5, 5)); },
        [](CPDF_PathList& l) { l.GetPath(0).AddOperator(GRPH_PathOperator::ClosePath); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        CPDF_PathList copy = original;
        EXPECT_EQ(original.GetShareCount(), 2);
        changes[i](copy);
        EXPECT_EQ(original.GetShareCount(), 1) << i;
        EXPECT_EQ(original, List({a, b})) << i;
        EXPECT_NE(copy, original) << i;
    }
    EXPECT_EQ(a.GetPoint(0), GRPH_Point(0, 0));

    CPDF_PathList empty;
    CPDF_PathList shared = empty;
    shared.RemoveLast();
    EXPECT_EQ(empty.GetShareCount(), 2);
}

TEST(CPDF_PathListTest, BoundingBoxDropsLeadingFlatPathsButCornerBoundsKeepThem)
{
    const CPDF_PathList list = List({Line(-50, 5, 0, 5), Rect(0, 0, 10, 10), Line(20, 5, 30, 5)});
    EXPECT_EQ(list.GetBoundingBox(), GRPH_Rect(0, 0, 30, 10));
    EXPECT_EQ(list.GetCornerBounds(), GRPH_Rect(-50, 0, 30, 10));
    EXPECT_EQ(CPDF_PathList().GetBoundingBox(), GRPH_Rect());
    EXPECT_EQ(CPDF_PathList().GetCornerBounds(), GRPH_Rect());
}

TEST(CPDF_PathListTest, PrefixesAndEquality)
{
    const CPDF_Path a = Rect(0, 0, 1, 1), b = Rect(1, 1, 1, 1), c = Rect(2, 2, 1, 1), d = Rect(3, 3, 1, 1);
    const CPDF_PathList abc = List({a, b, c}), abd = List({a, b, d});
    EXPECT_TRUE(abc.StartsWith(abc));
    EXPECT_TRUE(abc.StartsWith(CPDF_PathList()));
    EXPECT_TRUE(abc.StartsWith(List({a, b})));
    EXPECT_FALSE(List({a, b}).StartsWith(abc));
    EXPECT_FALSE(abc.StartsWith(abd));
    EXPECT_EQ(abc.GetCommonPrefix(abd), List({a, b}));
    EXPECT_EQ(abc.GetPathsAfterCommonPrefix(abd), List({c}));
    EXPECT_EQ(abc.GetPathsAfterCommonPrefix(CPDF_PathList()), abc);
    EXPECT_EQ(List({a}).GetCommonPrefix(List({b})).GetCount(), 0u);

    const CPDF_PathList near = List({Rect(1e-5, 0, 1, 1)}), far = List({Rect(1e-4, 0, 1, 1)});
    EXPECT_EQ(List({a}), near);
    EXPECT_NE(List({a}), far);
    EXPECT_TRUE(List({a}).IsEqual(far, 1e-3));
    CPDF_Path evenOdd = a;
    evenOdd.SetFillRule(GRPH_Path::kEvenOdd);
    EXPECT_NE(List({a}), List({evenOdd}));
}

TEST(CPDF_PathListTest, PrintingAndIteration)
{
    const CPDF_PathList list = List({Rect(0, 0, 1, 2), Line(0, 0, 3, 4)});
    std::ostringstream out;
    CPDF_PrintPathList(out, list);
    EXPECT_EQ(out.str(), "\nPath[1 of 2]:\nRect ( 0, 0 ) 1 2\nPath[2 of 2]:\nMoveTo ( 0, 0 )\nLineTo ( 3, 4 )\n");

    CPDF_PathListIterator it(list);
    int n = 0;
    while (it.HasMore()) {
        const CPDF_Path p = it.Next();
        EXPECT_TRUE(p.IsEqual(list.GetPathConst(n++)));
    }
    EXPECT_EQ(n, 2);

    VX_LogCapture log;
    list.DumpToLog();
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 6u);
}

}  // namespace

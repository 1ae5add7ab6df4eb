#include "GRPH/GRPH_CurveSegment.h"
#include "GRPH/GRPH_LineSegment.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

const double kSqrtHalf = std::sqrt(0.5);

void ExpectMatrix(const GRPH_Matrix& m, double a, double b, double c, double d, double e, double f) {
    EXPECT_DOUBLE_EQ(m.a, a);
    EXPECT_DOUBLE_EQ(m.b, b);
    EXPECT_DOUBLE_EQ(m.c, c);
    EXPECT_DOUBLE_EQ(m.d, d);
    EXPECT_DOUBLE_EQ(m.e, e);
    EXPECT_DOUBLE_EQ(m.f, f);
}

TEST(GRPH_Matrix, QuarterTurnsAreExact) {
    struct Case {
        double degrees;
        double cosv, sinv;
    } cases[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {360, 1, 0}, {-90, 0, -1},
                 {-180, -1, 0}, {-270, 0, 1}, {450, 0, 1}, {90.0000001, 0, 1}};
    for (const Case& c : cases) {
        GRPH_Matrix m;
        m.Rotate(c.degrees);
        // Exact equality: quarter turns must carry no rounding.
        EXPECT_EQ(m.a, c.cosv) << c.degrees;
        EXPECT_EQ(m.b, c.sinv) << c.degrees;
        EXPECT_EQ(m.c, -c.sinv) << c.degrees;
        EXPECT_EQ(m.d, c.cosv) << c.degrees;
    }
    GRPH_Matrix m;
    m.Rotate(30);
    ExpectMatrix(m, std::cos(M_PI / 6), 0.5, -0.5, std::cos(M_PI / 6), 0, 0);
}

TEST(GRPH_Matrix, OperationsApplyBeforeTheMatrix) {
    // A page matrix that translates; scaling and rotation apply to user space first.
    GRPH_Matrix m(1, 0, 0, 1, 100, 200);
    m.Scale(2, 3);
    ExpectMatrix(m, 2, 0, 0, 3, 100, 200);
    m.Translate(10, 10);
    ExpectMatrix(m, 2, 0, 0, 3, 120, 230);
    m.Rotate(90);
    double x = 1, y = 0;
    m.TransformPoint(x, y);  // (1, 0) -> rotated (0, 1) -> scaled (0, 3) -> translated
    EXPECT_DOUBLE_EQ(x, 120);
    EXPECT_DOUBLE_EQ(y, 233);
    x = 1, y = 0;
    m.TransformVector(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 3);

    // Concatenate with itself uses a temporary.
    GRPH_Matrix s(2, 0, 0, 2, 1, 0);
    s.Concatenate(s);
    ExpectMatrix(s, 4, 0, 0, 4, 3, 0);
    // Multiply(m, n) applies m first.
    ExpectMatrix(GRPH_Matrix::Multiply(GRPH_Matrix(1, 0, 0, 1, 5, 0), GRPH_Matrix(2, 0, 0, 2, 0, 0)), 2, 0, 0, 2, 10, 0);
}

TEST(GRPH_Matrix, Invert) {
    ExpectMatrix(GRPH_Matrix(2, 0, 0, 4, 10, 20).Invert(), 0.5, 0, 0, 0.25, -5, -5);
    ExpectMatrix(GRPH_Matrix(1, 2, 2, 4, 0, 0).Invert(), 0, 0, 0, 0, 0, 0);
    GRPH_Matrix m(1, 2, -3, 0.5, 7, -9);
    EXPECT_TRUE(GRPH_Matrix::Multiply(m, m.Invert()).IsIdentity());
}

TEST(GRPH_Matrix, Predicates) {
    const double t = 1.0 / 65535;
    EXPECT_TRUE(GRPH_Matrix(1 + t, 0, 0, 1, 0, t).IsIdentity());
    EXPECT_FALSE(GRPH_Matrix(1 + 1.0 / 65534, 0, 0, 1, 0, 0).IsIdentity());
    EXPECT_TRUE(GRPH_Matrix(1, 0, 0, 1, 5, 5).IsIdentityLinear());
    EXPECT_FALSE(GRPH_Matrix(1, 0, 0, 1, 5, 5).HasNoTranslation());
    EXPECT_TRUE(GRPH_Matrix(1, 2, 3, 4, 5, 6).HasSameLinearPart(GRPH_Matrix(1, 2, 3, 4, 0, 0)));
    EXPECT_TRUE(GRPH_Matrix(1, 2, 3, 4, 5, 6).HasSameTranslation(GRPH_Matrix(0, 0, 0, 0, 5, 6)));
    EXPECT_TRUE(GRPH_Matrix(2, 0, 0, 3, 0, 0).IsPositiveScale());
    EXPECT_FALSE(GRPH_Matrix(-2, 0, 0, 3, 0, 0).IsPositiveScale());
    EXPECT_FALSE(GRPH_Matrix(0, 1, -1, 0, 0, 0).IsPositiveScale());
    EXPECT_TRUE(GRPH_Matrix(1, 2, 2, 4, 0, 0).IsSingular());
    EXPECT_TRUE(GRPH_Matrix(1, 0, 0, 1, 0, 0).IsInvertible());
    EXPECT_TRUE(GRPH_Matrix(0, 2, -2, 0, 0, 0).IsSimilarity());   // rotation and scale
    EXPECT_TRUE(GRPH_Matrix(1, 0, 0, -1, 0, 0).IsSimilarity());   // mirror
    EXPECT_FALSE(GRPH_Matrix(1, 0, 0, 2, 0, 0).IsSimilarity());
    EXPECT_FALSE(GRPH_Matrix(1, 0, 1, 1, 0, 0).IsSimilarity());
}

TEST(GRPH_Matrix, RotationAndScales) {
    GRPH_Matrix r;
    r.Rotate(90);
    EXPECT_DOUBLE_EQ(r.GetRotation(), 90);
    EXPECT_DOUBLE_EQ(GRPH_Matrix(-1, 0, 0, -1, 0, 0).GetRotation(), 180);
    EXPECT_DOUBLE_EQ(GRPH_Matrix(0, 0, 1, 1, 0, 0).GetRotation(), 0);
    GRPH_Matrix r270;
    r270.Rotate(-90);
    EXPECT_DOUBLE_EQ(r270.GetRotation(), 270);
    EXPECT_DOUBLE_EQ(GRPH_Matrix(1, 0, 0, 1, 0, 0).GetRotation(), 0);

    EXPECT_DOUBLE_EQ(GRPH_Matrix(2, 0, 0, 3, 0, 0).GetXScale(), 2);
    EXPECT_DOUBLE_EQ(GRPH_Matrix(-2, 0, 0, 3, 0, 0).GetXScale(), -2);
    EXPECT_DOUBLE_EQ(GRPH_Matrix(3, 4, 0, 1, 0, 0).GetXScale(), 5);
    EXPECT_DOUBLE_EQ(GRPH_Matrix(2, 0, 3, 4, 0, 0).GetYScale(), 5);
}

TEST(GRPH_Writers, NarrowAndWideTexts) {
    std::ostringstream n;
    GRPH_WriteMatrix(n, GRPH_Matrix());
    EXPECT_EQ(n.str(), "[ 1 0 0 1 0 0 ]");
    n.str("");
    GRPH_WriteMatrix(n, GRPH_Matrix(0.9999999, -0.0000001, 0.5, 2, 0, 0));
    EXPECT_EQ(n.str(), "[ 1 0 0.5 2 0 0 ]");
    n.str("");
    GRPH_WritePoint(n, GRPH_Point(1, 2));
    EXPECT_EQ(n.str(), "( 1, 2 )");
    n.str("");
    GRPH_WriteRect(n, GRPH_Rect(0, 0, 1, 2));
    EXPECT_EQ(n.str(), "( 0, 0 )-( 1, 2 )");
    n.str("");
    GRPH_WriteLine(n, GRPH_LineSegment({0, 1}, {2, 3}));
    EXPECT_EQ(n.str(), "Line [ ( 0, 1 ) ( 2, 3 ) ]");
    n.str("");
    GRPH_WriteCurve(n, GRPH_CurveSegment({0, 0}, {1, 0}, {1, 1}, {0, 1}));
    EXPECT_EQ(n.str(), "Curve [ ( 0, 0 ) ( 1, 0 ) ( 1, 1 ) ( 0, 1 ) ]");

    std::wostringstream w;
    GRPH_WriteMatrix(w, GRPH_Matrix());
    GRPH_WriteRect(w, GRPH_Rect(0, 0, 1, 2));
    GRPH_WriteLine(w, GRPH_LineSegment({0, 1}, {2, 3}));
    GRPH_WriteCurve(w, GRPH_CurveSegment({0, 0}, {1, 0}, {1, 1}, {0, 1}));
    EXPECT_EQ(w.str(), L"[ 1 0 0 1 0 0 ]( 0, 0 )-( 1, 2 )Line [ ( 0, 1 ) ( 2, 3 ) ]"
                       L"Curve [ ( 0, 0 ) ( 1, 0 ) ( 1, 1 ) ( 0, 1 ) ]");
}

TEST(GRPH_Rect, UnionTreatsThinRectanglesAsEmpty) {
    struct Case {
        GRPH_Rect self, other, expected;
    } cases[] = {
        {{0, 0, 0, 0}, {1, 1, 5, 5}, {1, 1, 5, 5}},
        {{0, 0, 0.01, 10}, {5, 5, 6, 6}, {5, 5, 6, 6}},        // width 0.01 is empty
        {{0, 0, 10, 0.015}, {5, 5, 6, 6}, {5, 5, 6, 6}},       // height exactly 0.015 is empty
        {{0, 0, 10, 10}, {20, 20, 20, 20}, {0, 0, 20, 20}},    // an empty other is still added
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        GRPH_Rect r = c.self;
        r.Union(c.other);
        EXPECT_EQ(r, c.expected) << c.self << " u " << c.other;
    }
}

TEST(GRPH_Rect, IntersectClampsAndReportsEmptiness) {
    struct Case {
        GRPH_Rect self, other, expected;
        bool result;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false},        // touching edges
        {{0, 0, 10, 10}, {9.99, 0, 20, 10}, {9.99, 0, 10, 10}, false},    // 0.01 wide
        {{0, 0, 10, 10}, {9.98, 0, 20, 10}, {9.98, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {30, 30, 40, 40}, {30, 30, 30, 30}, false},      // disjoint
    };
    for (const Case& c : cases) {
        GRPH_Rect r = c.self;
        EXPECT_EQ(r.Intersect(c.other), c.result) << c.other;
        EXPECT_DOUBLE_EQ(r.x0, c.expected.x0);
        EXPECT_DOUBLE_EQ(r.y0, c.expected.y0);
        EXPECT_DOUBLE_EQ(r.x1, c.expected.x1);
        EXPECT_DOUBLE_EQ(r.y1, c.expected.y1);
        GRPH_Rect s(-1, -1, -1, -1);
        EXPECT_EQ(s.SetIntersection(c.self, c.other), c.result);
        EXPECT_EQ(s, r);
    }
}

TEST(GRPH_Rect, TransformAndHelpers) {
    GRPH_Matrix rot;
    rot.Rotate(45);
    GRPH_Rect r(0, 0, 1, 1);
    r.Transform(rot);
    EXPECT_NEAR(r.x0, -kSqrtHalf, 1e-12);
    EXPECT_NEAR(r.y0, 0, 1e-12);
    EXPECT_NEAR(r.x1, kSqrtHalf, 1e-12);
    EXPECT_NEAR(r.y1, std::sqrt(2.0), 1e-12);

    GRPH_Rect c(0, 0, 1, 1);
    c.TransformCorners(GRPH_Matrix(-1, 0, 0, 1, 0, 0));  // mirrored, not re-bounded
    EXPECT_EQ(c, GRPH_Rect(0, 0, -1, 1));
    c.Normalize();
    EXPECT_EQ(c, GRPH_Rect(-1, 0, 0, 1));

    GRPH_Rect b(GRPH_Point(3, 3));
    b.AddPoint({1, 5});
    b.AddPoint({4, 2});
    EXPECT_EQ(b, GRPH_Rect(1, 2, 4, 5));

    EXPECT_TRUE(GRPH_Rect(0, 0, 10, 10).IsWithin(GRPH_Rect(0.5, 0, 10, 10), 0.5));
    EXPECT_FALSE(GRPH_Rect(0, 0, 10, 10).IsWithin(GRPH_Rect(0.5, 0, 10, 10), 0.4));
    EXPECT_FALSE(GRPH_Rect(0, 0, 10, 10.5).IsWithin(GRPH_Rect(0, 0, 10, 10), 0.4));
}

TEST(GRPH_LineSegment, Basics) {
    GRPH_LineSegment l({1, 1}, {5, 4});
    EXPECT_EQ(l.GetDirection(), GRPH_Point(4, 3));
    EXPECT_EQ(l.PointAt(0.5), GRPH_Point(3, 2.5));
    EXPECT_EQ(l.SubSegment(0.25, 0.75), GRPH_LineSegment({2, 1.75}, {4, 3.25}));
    EXPECT_TRUE(l.IsShort(5));
    EXPECT_FALSE(l.IsShort(4.99));
    EXPECT_EQ(l.GetBounds(), GRPH_Rect(1, 1, 5, 4));
    GRPH_LineSegment t = l;
    t.Transform(GRPH_Matrix(2, 0, 0, 2, 1, 1));
    EXPECT_EQ(t, GRPH_LineSegment({3, 3}, {11, 9}));
    t = l;
    t.TransformVectors(GRPH_Matrix(2, 0, 0, 2, 1, 1));
    EXPECT_EQ(t, GRPH_LineSegment({2, 2}, {10, 8}));
}

TEST(GRPH_CurveSegment, EvaluationSplitAndSubCurve) {
    GRPH_CurveSegment c({0, 0}, {0, 10}, {10, 10}, {10, 0});
    EXPECT_EQ(c.PointAt(0), c.p0);
    EXPECT_EQ(c.PointAt(1), c.p3);
    EXPECT_EQ(c.PointAt(0.5), GRPH_Point(5, 7.5));
    EXPECT_EQ(c.DerivativeAt(0), GRPH_Point(0, 30));
    EXPECT_EQ(c.DerivativeAt(1), GRPH_Point(0, -30));

    GRPH_CurveSegment a, b;
    c.Split(a, b);
    EXPECT_EQ(a.p3, c.PointAt(0.5));
    EXPECT_EQ(b.p0, c.PointAt(0.5));
    EXPECT_EQ(a.p0, c.p0);
    EXPECT_EQ(b.p3, c.p3);
    for (double t : {0.1, 0.3, 0.7}) {
        GRPH_Point pa = a.PointAt(t), pc = c.PointAt(t / 2);
        EXPECT_NEAR(pa.x, pc.x, 1e-12);
        EXPECT_NEAR(pa.y, pc.y, 1e-12);
    }
    // Splitting into the curve itself.
    GRPH_CurveSegment self = c, other;
    self.Split(self, other);
    EXPECT_EQ(self, a);
    EXPECT_EQ(other, b);

    // The sub-curve is the same cubic restricted to [t0, t1].
    GRPH_CurveSegment s = c.SubCurve(0.2, 0.6);
    for (double u : {0.0, 0.25, 0.5, 1.0}) {
        GRPH_Point ps = s.PointAt(u), pc = c.PointAt(0.2 + 0.4 * u);
        EXPECT_NEAR(ps.x, pc.x, 1e-12);
        EXPECT_NEAR(ps.y, pc.y, 1e-12);
    }
    EXPECT_EQ(c.GetBounds(), GRPH_Rect(0, 0, 10, 10));
}

TEST(GRPH_CurveSegment, IsFlat) {
    struct Case {
        GRPH_CurveSegment curve;
        double tolerance;
        bool flat;
    } cases[] = {
        {{{0, 0}, {3, 0}, {6, 0}, {9, 0}}, 0.01, true},             // control points on the chord
        {{{0, 0}, {3, 0.5}, {6, 0}, {9, 0}}, 0.49, false},          // p1 off the chord
        {{{0, 0}, {3, 0}, {6, 0.5}, {9, 0}}, 0.49, false},          // p2 off the chord
        {{{0, 0}, {3, 0.5}, {6, -0.5}, {9, 0}}, 0.5, true},         // both exactly at the tolerance
        {{{0, 0}, {0.005, 0.005}, {0, 0.005}, {0.001, 0}}, 0.01, true},  // tiny
        {{{0, 0}, {5, 5}, {-5, 5}, {0, 0}}, 0.01, false},           // closed loop, no chord
    };
    for (const Case& c : cases) EXPECT_EQ(c.curve.IsFlat(c.tolerance), c.flat) << c.curve;
}

}  // namespace

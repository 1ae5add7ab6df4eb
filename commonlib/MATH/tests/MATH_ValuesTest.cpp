#include "MATH/MATH_Interval.h"
#include "MATH/MATH_Matrix3.h"
#include "MATH/MATH_Utils.h"
#include "MATH/MATH_Vector3.h"

#include "GRPH/GRPH_Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

TEST(MATH_Crc16, ArcCheckValueAndChaining) {
    const char* text = "123456789";
    EXPECT_EQ(MATH_Crc16(0, text, 9), 0xBB3D);
    EXPECT_EQ(MATH_Crc16(MATH_Crc16(0, text, 4), text + 4, 5), 0xBB3D);
    EXPECT_EQ(MATH_Crc16(0, text, 0), 0);
    // Bit-at-a-time reference over all byte values.
    unsigned char all[256];
    for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(255 - i);
    unsigned ref = 0;
    for (unsigned char b : all) {
        ref ^= b;
        for (int k = 0; k < 8; ++k) ref = (ref & 1) ? (ref >> 1) ^ 0xA001 : ref >> 1;
    }
    EXPECT_EQ(MATH_Crc16(0, all, sizeof all), ref);
}

TEST(MATH_TransformSizes, HeightsOfTheParallelogram) {
    auto r = MATH_TransformSizes(GRPH_Matrix(), 2, 3);
    EXPECT_DOUBLE_EQ(r.first, 2);
    EXPECT_DOUBLE_EQ(r.second, 3);
    r = MATH_TransformSizes(GRPH_Matrix(1, 0, 1, 1, 0, 0), 1, 1);
    EXPECT_DOUBLE_EQ(r.first, std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(r.second, 1);
    // Rotation and scaling: perpendicular axes keep their lengths.
    GRPH_Matrix rot(0, 2, -2, 0, 50, 50);
    r = MATH_TransformSizes(rot, 1, 3);
    EXPECT_DOUBLE_EQ(r.first, 2);
    EXPECT_DOUBLE_EQ(r.second, 6);
    EXPECT_DOUBLE_EQ(MATH_TransformMinSize(rot, 1), 2);
}

TEST(MATH_TransformSizes, SkewWhoseXAxisMapsDownwards) {
    // x axis to (1, -1), y axis to (1, 0): 45 degrees apart. Both heights of the
    // parallelogram are sin 45 times the axis lengths, whatever the direction.
    struct Case {
        GRPH_Matrix m;
        double first, second;
    } cases[] = {{GRPH_Matrix(1, -1, 1, 0, 0, 0), 1, 0.70710678},
                 {GRPH_Matrix(1, -0.2, 1, 1, 0, 0), 0.84852814, 1.17669681},
                 {GRPH_Matrix(-1, -1, 0, -3, 0, 0), 1, 2.12132034}};
    for (const Case& c : cases) {
        auto r = MATH_TransformSizes(c.m, 1, 1);
        EXPECT_NEAR(r.first, c.first, 1e-8) << c.m;
        EXPECT_NEAR(r.second, c.second, 1e-8) << c.m;
    }
}

TEST(MATH_Interval, ClampInEitherOrder) {
    double v[] = {0, 7, 3, std::numeric_limits<double>::quiet_NaN()};
    MATH_Interval(5, 1).Clamp(v, 4);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 5);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v[3], 1);

    MATH_IntervalArray iv = {{0, 1}, {10, -10}};
    double w[] = {2, 20, -1, -20, 0.5, 5};
    MATH_ClampInterleaved(iv, w, 3);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 10);
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(w[3], -10);
    EXPECT_EQ(w[4], 0.5);
    EXPECT_EQ(w[5], 5);
}

TEST(MATH_Matrix3, ProductsAndInverse) {
    MATH_Matrix3 a(2, 0, 1, 1, 3, 0, 0, 1, 4);
    MATH_Matrix3 b(1, 2, 3, 4, 5, 6, 7, 8, 9);
    MATH_Matrix3 ab = a.Multiply(b);
    EXPECT_EQ(ab, MATH_Matrix3(9, 12, 15, 13, 17, 21, 32, 37, 42));
    EXPECT_EQ(a.Transform({1, 2, 3}), MATH_Vector3(5, 7, 14));
    EXPECT_EQ(a.TransformTransposed({1, 2, 3}), MATH_Vector3(4, 9, 13));
    EXPECT_DOUBLE_EQ(a.Determinant(), 25);
    EXPECT_TRUE(a.IsInvertible());
    EXPECT_FALSE(b.IsInvertible());   // exactly singular
    EXPECT_TRUE(MATH_Matrix3(1e-10, 0, 0, 0, 1e-10, 0, 0, 0, 1e-10).IsInvertible());
    MATH_Matrix3 p = a.Multiply(a.Invert());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(p.m[i][j], i == j ? 1 : 0, 1e-15);
    EXPECT_EQ(MATH_Matrix3(), MATH_Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
}

TEST(MATH_Vector3, EqualityLengthAndText) {
    EXPECT_TRUE(MATH_Vector3(1, 2, 3).IsEqual({1 + 1.0 / 65535, 2, 3}));
    EXPECT_FALSE(MATH_Vector3(1, 2, 3).IsEqual({1, 2, 3 + 1.0 / 65534}));
    EXPECT_DOUBLE_EQ(MATH_Vector3(2, 3, 6).Length(), 7);
    std::ostringstream s;
    MATH_WriteVector3(s, {1, 2, 3});
    MATH_WriteMatrix3(s, MATH_Matrix3());
    EXPECT_EQ(s.str(), "[ 1 2 3  ][ 1 0 0  0 1 0  0 0 1 ]");
}

}  // namespace

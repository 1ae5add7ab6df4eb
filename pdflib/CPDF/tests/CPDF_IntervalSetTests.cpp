// Interval sets and decode arrays: reading and checks, copy-on-write,
// clipping, and sample decoding and encoding at every bit depth.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

GLOB_Object Parse(const GLOB_Doc& doc, const char* text)
{
    return doc.ParseObject(text, 0);
}

std::string Values(const CPDF_IntervalSet& set)
{
    std::ostringstream out;
    set.Dump(out);
    return out.str();
}

TEST(CPDF_IntervalSetTest, ReadsEvenNumberArraysAndReportsTheRest)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const CPDF_IntervalSet set(Parse(doc, "[0 5 2.5 3]"));
    ASSERT_EQ(set.GetNumIntervals(), 2);
    double low = 0, high = 0;
    set.GetInterval(1, low, high);
    EXPECT_EQ(low, 2.5);
    EXPECT_EQ(high, 3.0);
    EXPECT_EQ(Values(set), "Interval Set: [ ( 0 5 )( 2.5 3 ) ]");

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[0 1 2]", "Must be of even length, found 3"},
        {"[0 /A]", "Expected array entry 1 to be a number, found Name"},
        {"<< >>", "Expected type Array, found Dict"},
    };
    for (const Case& c : cases) {
        std::string report = "old";
        EXPECT_FALSE(CPDF_IntervalSet::IsValid(Parse(doc, c.text), &report)) << c.text;
        EXPECT_EQ(report, c.message);
        try {
            CPDF_IntervalSet bad(Parse(doc, c.text));
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128006);
            EXPECT_EQ(e.GetNarrowMessage(), c.message);
        }
    }
    std::string report = "old";
    EXPECT_TRUE(CPDF_IntervalSet::IsValid(Parse(doc, "[]"), &report));
    EXPECT_EQ(report, "");
}

TEST(CPDF_IntervalSetTest, ChangesNeverShowInCopies)
{
    const double values[] = {0, 5, 2, 3};
    CPDF_IntervalSet a(values, 2);
    CPDF_IntervalSet b = a;
    b.SetNumIntervals(2);
    EXPECT_EQ(Values(b), "Interval Set: [ ( 0 1 )( 0 1 ) ]");
    EXPECT_EQ(Values(a), "Interval Set: [ ( 0 5 )( 2 3 ) ]");

    CPDF_IntervalSet c = a;
    c.SetInterval(0, -1, 1);
    CPDF_IntervalSet d = a;
    const double wide[] = {-2, 1, 2.5, 9};
    d.Enclose(CPDF_IntervalSet(wide, 2));
    EXPECT_EQ(Values(a), "Interval Set: [ ( 0 5 )( 2 3 ) ]");
    EXPECT_EQ(Values(c), "Interval Set: [ ( -1 1 )( 2 3 ) ]");
    EXPECT_EQ(Values(d), "Interval Set: [ ( -2 5 )( 2 9 ) ]");

    // Enclosing a set with itself leaves it as it was.
    CPDF_IntervalSet e = a;
    e.Enclose(e);
    EXPECT_TRUE(e == a);

    double out[4] = {};
    EXPECT_EQ(a.GetValues(out), 4);
    EXPECT_EQ(out[1], 5.0);
}

TEST(CPDF_IntervalSetTest, ComparesWithinOneStepOf65535)
{
    const double base[] = {0, 1};
    const double near[] = {0, 1.00001};
    const double far[] = {0, 1.0001};
    EXPECT_TRUE(CPDF_IntervalSet(base, 1) == CPDF_IntervalSet(near, 1));
    EXPECT_FALSE(CPDF_IntervalSet(base, 1) == CPDF_IntervalSet(far, 1));
    EXPECT_FALSE(CPDF_IntervalSet(1) == CPDF_IntervalSet(2));
    // Infinite ends (of sets built in code) equal themselves, not each other.
    const double inf = std::numeric_limits<double>::infinity();
    const double open[] = {-inf, inf};
    const double upward[] = {inf, inf};
    EXPECT_TRUE(CPDF_IntervalSet(open, 1) == CPDF_IntervalSet(open, 1));
    EXPECT_FALSE(CPDF_IntervalSet(open, 1) == CPDF_IntervalSet(upward, 1));
    EXPECT_FALSE(CPDF_IntervalSet(open, 1) == CPDF_IntervalSet(base, 1));
}

TEST(CPDF_IntervalSetTest, ClipSendsNaNToTheLowEnd)
{
    const double intervals[] = {0, 1, 0, 5};
    const CPDF_IntervalSet set(intervals, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double points[] = {-1, 7, 0.5, nan};
    set.Clip(points, 2);
    EXPECT_EQ(points[0], 0.0);
    EXPECT_EQ(points[1], 5.0);
    EXPECT_EQ(points[2], 0.5);
    EXPECT_EQ(points[3], 0.0);

    // An interval whose low end lies above its high end sends every value to one of them.
    const double reversed[] = {1, 0};
    double more[] = {0.5, 2, -3};
    CPDF_IntervalSet(reversed, 1).Clip(more, 3);
    EXPECT_EQ(more[0], 1.0);
    EXPECT_EQ(more[1], 0.0);
    EXPECT_EQ(more[2], 1.0);
}

TEST(CPDF_IntervalSetTest, WritesRealsIntoTheGivenDocument)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const double values[] = {0, 1};
    const GLOB_Object array = CPDF_IntervalSet(values, 1).MakeArrayObject(&doc);
    ASSERT_EQ(array.GetImpl()->ArrayLength(array), 2);
    EXPECT_EQ(array.GetAt(1).GetType(), GLOB_TypeReal);
    EXPECT_TRUE(array.GetDoc().GetImpl() == doc.GetImpl());
    EXPECT_EQ(CPDF_IntervalSet(values, 1).MakeArrayObject(nullptr).GetAt(0).GetType(), GLOB_TypeReal);
}

TEST(CPDF_DecodeArrayTest, ReadsAndReportsEveryProblem)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const CPDF_DecodeArray pairs(Parse(doc, "[0 1 255 0]"));
    ASSERT_EQ(pairs.GetNumPairs(), 2);
    EXPECT_EQ(pairs.GetLow(1), 255.0);
    EXPECT_EQ(pairs.GetHigh(1), 0.0);
    std::ostringstream dump;
    pairs.Dump(dump);
    EXPECT_EQ(dump.str(), "Decode: [ ( 0 1 )( 255 0 ) ]");

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[0 1 /A]",
         "A decode array must be of even length, found 3\n"
         "A decode array must have numeric entries. Found, in position 2: A"},
        {"<< /A 1 >>", "A decode array must be an Array, found Dict"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_FALSE(CPDF_DecodeArray::IsValid(Parse(doc, c.text), &report));
        EXPECT_EQ(report, c.message);
        try {
            CPDF_DecodeArray bad(Parse(doc, c.text));
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128006);
            EXPECT_EQ(e.GetNarrowMessage(), c.message);
        }
    }
    std::string report;
    EXPECT_FALSE(CPDF_DecodeArray::IsValid(GLOB_Object(), &report));
    EXPECT_EQ(report, "A decode array must be an Array, found Null");

    const GLOB_Object written = pairs.MakeArrayObject(&doc);
    EXPECT_TRUE(CPDF_DecodeArray(written) == pairs);
    EXPECT_EQ(written.GetAt(2).GetType(), GLOB_TypeReal);
    CPDF_DecodeArray reset = pairs;
    reset.SetNumPairs(2);
    EXPECT_TRUE(reset == CPDF_DecodeArray(2));
    EXPECT_FALSE(reset == pairs);
}

TEST(CPDF_DecodeArrayTest, DecodesAndEncodesEightBitSamples)
{
    const CPDF_DecodeArray unit;
    const uint8_t bytes[] = {255, 128, 0};
    double values[3] = {};
    unit.DecodeByteSamples(bytes, values, 8, 3);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], static_cast<double>(128.0L / 255.0L));
    EXPECT_EQ(values[2], 0.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double in[] = {0.5, -0.1, 1.2, nan, 1.0};
    uint8_t out[5] = {};
    unit.EncodeByteSamples(in, out, 8, 5);
    EXPECT_EQ(out[0], 128);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 255);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 255);

    // Equal ends: every value equal to them encodes as 0.
    const double flat[] = {0.3, 0.3};
    const double same = 0.3;
    uint32_t sample = 7;
    CPDF_DecodeArray(flat, 1).EncodeSamples(&same, &sample, 8, 1);
    EXPECT_EQ(sample, 0u);

    // Points of two components use one pair each.
    const double twoPairs[] = {0, 1, 10, 20};
    const CPDF_DecodeArray two(twoPairs, 2);
    const uint32_t samples[] = {0, 255, 255, 0};
    double points[4] = {};
    two.DecodeSamples(samples, points, 8, 2);
    EXPECT_EQ(points[0], 0.0);
    EXPECT_EQ(points[1], 20.0);
    EXPECT_EQ(points[2], 1.0);
    EXPECT_EQ(points[3], 10.0);
}

TEST(CPDF_DecodeArrayTest, EveryDepthFromOneTo32RoundTripsWithinHalfAStep)
{
    const double pair[] = {-2, 3};
    const CPDF_DecodeArray decode(pair, 1);
    for (int32_t bits = 1; bits <= 32; ++bits) {
        const uint32_t max = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
        EXPECT_EQ(CPDF_DecodeArray::SampleMax(bits), max);
        const uint32_t samples[] = {0, max, max / 3};
        double values[3] = {};
        decode.DecodeSamples(samples, values, bits, 3);
        EXPECT_EQ(values[0], -2.0) << bits;
        EXPECT_EQ(values[1], 3.0) << bits;
        EXPECT_NEAR(values[2], -2.0 + 5.0 * (static_cast<double>(max / 3) / max), 1e-12) << bits;

        const double step = 5.0 / max;
        for (const double v : {-2.0, -1.234567, 0.0, 0.5, 2.999, 3.0}) {
            uint32_t sample = 0;
            decode.EncodeSamples(&v, &sample, bits, 1);
            double back = 0;
            decode.DecodeSample(&sample, &back, bits);
            EXPECT_LE(std::fabs(back - v), step / 2 * (1 + 1e-9)) << bits << " " << v;
        }
    }
    uint32_t sample = 0;
    const double value = 0.5;
    for (const int32_t bits : {0, 33, -1}) {
        EXPECT_THROW(decode.EncodeSamples(&value, &sample, bits, 1), CPDF_Exception) << bits;
        EXPECT_THROW(decode.DecodeSample(&sample, nullptr, bits), CPDF_Exception) << bits;
    }
}

}  // namespace

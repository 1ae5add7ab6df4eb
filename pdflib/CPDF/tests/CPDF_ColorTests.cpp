// Colour values read from arrays, their checks and their shared bodies.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/CPDF_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

TEST(CPDF_ColorTest, ReadsArraysOfNumbersAndReportsTheRest)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const CPDF_Color color(GLOB_ObjectVector{doc.NewInteger(0), doc.NewInteger(1), doc.NewReal(2.5)}.MakeArray(&doc));
    ASSERT_EQ(color.GetNumComponents(), 3);
    EXPECT_EQ(color.GetComponent(1), 1.0);
    EXPECT_EQ(color.GetComponent(2), 2.5);

    struct Case {
        GLOB_Object object;
        const char* message;
    };
    const Case cases[] = {
        {doc.NewArray(), "Color array has zero length."},
        {doc.NewName("DeviceGray"), "Color should be an array, found Name"},
        {GLOB_Object(), "Color should be an array, found Null"},
        {GLOB_ObjectVector{doc.NewInteger(1), doc.NewName("a"), doc.NewString("x")}.MakeArray(&doc),
         "Color array entries should be numeric. At index 1 found Name\n"
         "Color array entries should be numeric. At index 2 found String"},
    };
    for (const Case& c : cases) {
        try {
            CPDF_Color bad(c.object);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128002);
            EXPECT_EQ(e.GetNarrowMessage(), c.message);
        }
    }
}

TEST(CPDF_ColorTest, CopiesShareUntilChangedAndCompareWithinTolerance)
{
    const double half = 0.5;
    CPDF_Color a(&half, 1);
    CPDF_Color b = a;
    b.SetComponent(0, 1.0);
    EXPECT_EQ(a.GetComponent(0), 0.5);
    const double near = 0.500015, far = 0.50002;
    EXPECT_TRUE(a == CPDF_Color(&near, 1));
    EXPECT_FALSE(a == CPDF_Color(&far, 1));
    const double two[] = {0.5, 0};
    EXPECT_FALSE(a == CPDF_Color(two, 2));
    EXPECT_EQ(CPDF_Color(nullptr, 0).GetNumComponents(), 0);
    EXPECT_TRUE(CPDF_Color(0) == CPDF_Color(nullptr, 0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(CPDF_Color(&nan, 1) == CPDF_Color(&nan, 1));
    EXPECT_TRUE(CPDF_Color(&half, 1).IsEqual(CPDF_Color(&far, 1), 1e-4));
    EXPECT_FALSE(CPDF_Color(&half, 1).IsEqual(CPDF_Color(&near, 1), 1e-6));

    // Every change of a shared value leaves the other holder alone.
    const double three[] = {0.1, 0.2, 0.3};
    const CPDF_Color original(three, 3);
    CPDF_Color cleared = original;
    cleared.Clear();
    CPDF_Color resized = original;
    resized.SetNumComponents(3);
    CPDF_Color overwritten = original;
    const double other[] = {1, 2, 3};
    overwritten.SetComponents(other);
    EXPECT_EQ(original.GetComponent(2), 0.3);
    EXPECT_EQ(cleared.GetComponent(2), 0.0);
    EXPECT_EQ(resized.GetComponent(0), 0.0);
    EXPECT_EQ(overwritten.GetComponent(1), 2.0);
}

TEST(CPDF_ColorTest, SettingTheCountAlwaysZeroes)
{
    const double three[] = {0.1, 0.2, 0.3};
    CPDF_Color color(three, 3);
    color.SetNumComponents(3);
    EXPECT_TRUE(color == CPDF_Color(3));
    color.SetComponents(three, 3);
    color.SetNumComponents(1);
    color.SetNumComponents(3);
    EXPECT_TRUE(color == CPDF_Color(3));

    color.SetComponents(std::vector<double>{4, 5});
    EXPECT_TRUE(color == CPDF_Color(std::vector<double>{4, 5}));
    color.SetComponents(MATH_Vector3(0.9505, 1, 1.089));
    EXPECT_EQ(color.GetNumComponents(), 3);
    EXPECT_EQ(color.GetComponents()[2], 1.089);
    EXPECT_TRUE(color == CPDF_Color(MATH_Vector3(0.9505, 1, 1.089)));
}

TEST(CPDF_ColorTest, MoreThan65535ComponentsAreRefused)
{
    EXPECT_EQ(CPDF_Color(65535).GetNumComponents(), 65535);
    const auto expectRefused = [](auto&& make) {
        try {
            make();
            ADD_FAILURE() << "no exception";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128002);
        }
    };
    expectRefused([] { CPDF_Color big(65536); });
    expectRefused([] { CPDF_Color big(std::vector<double>(70000, 0.5)); });
    expectRefused([] { CPDF_Color(1).SetNumComponents(65536); });

    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object array = GLOB_ObjectVector(65536, doc.NewInteger(1)).MakeArray(&doc);
    std::string report;
    EXPECT_FALSE(CPDF_Color::IsValid(array, &report));
    EXPECT_EQ(report, "Color array has more than 65535 components, found 65536");
    expectRefused([&] { CPDF_Color big(array); });
}

TEST(CPDF_ColorTest, ArithmeticWritingAndText)
{
    const double a[] = {0.5, 1}, b[] = {0.25, 2};
    EXPECT_TRUE(CPDF_Color(a, 2) + CPDF_Color(b, 2) == CPDF_Color(std::vector<double>{0.75, 3}));
    EXPECT_TRUE(CPDF_Color(a, 2) - CPDF_Color(b, 2) == CPDF_Color(std::vector<double>{0.25, -1}));
    EXPECT_TRUE(2.0 * CPDF_Color(a, 2) == CPDF_Color(std::vector<double>{1, 2}));

    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const double values[] = {1, 0};
    const GLOB_Object written = CPDF_Color(values, 2).MakeArrayObject(&doc);
    ASSERT_EQ(written.GetImpl()->ArrayLength(written), 2);
    EXPECT_EQ(written.GetAt(0).GetType(), GLOB_TypeReal);
    EXPECT_EQ(written.GetAt(1).GetType(), GLOB_TypeReal);
    EXPECT_TRUE(CPDF_Color(written) == CPDF_Color(values, 2));
    EXPECT_EQ(CPDF_Color(values, 2).MakeArrayObject(nullptr).GetAt(0).GetType(), GLOB_TypeReal);

    std::ostringstream dump;
    const double zeroOne[] = {0, 1};
    CPDF_Color(zeroOne, 2).Dump(dump);
    EXPECT_EQ(dump.str(), "Color: 0 1 ");
    const double text[] = {0.5, 1, -0.1234};
    EXPECT_EQ(CPDF_Color(text, 3).ToWideString(), L".5, 1, -.123");
    EXPECT_EQ(CPDF_Color(0).ToWideString(), L"");
}

}  // namespace

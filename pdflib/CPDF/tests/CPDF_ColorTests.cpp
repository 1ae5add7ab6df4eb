// Colour values read from arrays, their checks and their shared bodies.

#include <gtest/gtest.h>

#include "CPDF/CPDF_Color.h"
#include "CPDF/CPDF_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"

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
}

}  // namespace

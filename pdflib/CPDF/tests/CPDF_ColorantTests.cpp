// Special colorant codes and the name tests.

#include <gtest/gtest.h>

#include "CPDF/colour/CPDF_Colorant.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TEST(CPDF_ColorantTest, SortsNamesIntoTheirGroups)
{
    struct Case {
        const char* name;
        bool device, process, allOrNone;
    };
    const Case cases[] = {
        {"Cyan", true, true, false},   {"Black", true, true, false},  {"Gray", true, false, false},
        {"Blue", true, false, false},  {"All", false, false, true},   {"None", false, false, true},
        {"cyan", false, false, false}, {"CYAN", false, false, false}, {"Black ", false, false, false},
        {"PANTONE 185 C", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPDF_Colorant::IsDeviceColorantName(c.name), c.device) << c.name;
        EXPECT_EQ(CPDF_Colorant::IsProcessColorant(c.name), c.process) << c.name;
        EXPECT_EQ(CPDF_Colorant::IsAllOrNone(c.name), c.allOrNone) << c.name;
    }
    unsigned code = 77;
    EXPECT_TRUE(CPDF_Colorant::GetProcessColorantType("Yellow", code));
    EXPECT_EQ(code, 2u);
    EXPECT_FALSE(CPDF_Colorant::GetProcessColorantType("Red", code));
    EXPECT_EQ(code, 2u);
    for (unsigned c = 0; c <= 9; ++c) {
        const std::string name = CPDF_Colorant::GetSpecialColorantName(c);
        EXPECT_EQ(CPDF_Colorant::IsDeviceColorantName(name), c <= 7) << name;
    }
    EXPECT_EQ(CPDF_Colorant::GetSpecialColorantName(CPDF_SC_None), "None");
}

TEST(CPDF_ColorantTest, CodeOutsideTheTableIsFatal)
{
    VX_LogCapture log;
    EXPECT_THROW(CPDF_Colorant::GetSpecialColorantName(10), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Illegal special colorant type: 10"});
}

}  // namespace

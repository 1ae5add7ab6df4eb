// The screening object key: the packing of colorant assignments into the
// key's tail, the key's fields, and the groups a selection forms with it.

#include <gtest/gtest.h>

#include "TPDF/TPDF_SelectionList.h"
#include "TRPR/screening/TTSL_ObjectKey.h"

#include <sstream>

namespace
{
TEST(TTSL_ObjectKeyTest, AssignmentsPackIntoNibblesOverAllBitsSet)
{
    struct Case
    {
        std::vector<std::int32_t> assignment;
        std::uint32_t packed;
    };
    const Case cases[] = {
        {{}, 0xFFFFFFFFu},
        {{0, 1, 2, 3, -1}, 0xFFFF3210u},
        {{5}, 0xFFFFFFF5u},
        {{17, 2}, 0xFFFFFF21u},                          // only the low four bits
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0x00000000u},
        {{1, 1, 1, 1, 1, 1, 1, 1, 7, 3}, 0x11111137u},  // the ninth and tenth overwrite the first two
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTSL_PackAssignment(c.assignment), c.packed) << c.assignment.size();
}

TEST(TTSL_ObjectKeyTest, TheKeyCarriesKindColourScreenCalibrationAndAssignment)
{
    TTSL_ObjectKey maker;
    // An OPI bypass (element type 10, kind 7) on screen 3, curve -2.
    const TSIF_ObjectSpec spec(1, 10, true, {}, 0, 3, -2, {0, 1, -1});
    std::ostringstream text;
    maker.MakeKey(spec, 5).Print(text);
    EXPECT_EQ(text.str(), "0002::0007:0005:0003:fffe:ffffff10");
}

TEST(TTSL_ObjectKeyTest, ObjectsThatDifferOnlyInTheirCalibrationFormTwoGroups)
{
    const TPDF_TintList cyan{{1.0, 1, 0}, {0, 0, 0}};
    TPDF_SelectionList list(2, TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    list.ToggleObject(TSIF_ObjectSpec(1, 0, true, cyan, 0, 2, 0, {0, 1}));
    list.ToggleObject(TSIF_ObjectSpec(2, 0, true, cyan, 0, 2, 0, {0, 1}));
    EXPECT_EQ(list.GetNumGroups(), 1u);
    list.ToggleObject(TSIF_ObjectSpec(3, 0, true, cyan, 0, 2, 1, {0, 1}));
    EXPECT_EQ(list.GetNumGroups(), 2u);
    list.ToggleObject(TSIF_ObjectSpec(4, 2, true, cyan, 0, 2, 1, {0, 1}));  // text: another kind
    EXPECT_EQ(list.GetNumGroups(), 3u);
}
}  // namespace

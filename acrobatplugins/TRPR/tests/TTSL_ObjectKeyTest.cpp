// The screening object key: the packing of colorant assignments into the
// key's tail, the key's fields, and the groups a selection forms with it,
// also for assignments that the tail cannot hold.

#include <gtest/gtest.h>

#include "TPDF/selection/TPDF_SelectionList.h"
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
// Objects whose assignments the key's eight nibbles cannot tell apart form
// groups of their own, and applying a screening to one group leaves the
// other's assignment alone.
TEST(TTSL_ObjectKeyTest, AssignmentsTheKeyCannotHoldStillSeparateTheGroups)
{
    struct Case
    {
        const char* name;
        std::vector<std::int32_t> first, second;
    };
    const Case cases[] = {
        // Nine colorants: entry 8 overwrites nibble 0, so Cyan's entry is lost.
        {"nine colorants, entry 0 differs", {0, 1, 2, 3, 4, 4, 4, 4, 6}, {5, 1, 2, 3, 4, 4, 4, 4, 6}},
        // Template positions 1 and 17 share their low four bits.
        {"positions 1 and 17", {1, 2, 3, 0}, {17, 2, 3, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto colorants = static_cast<std::int32_t>(c.first.size());
        const TPDF_TintList tints(c.first.size(), TPDF_TintRecord{0.5, 1, 0});
        TTSL_ObjectKey maker;
        // The keys alone are equal: the grouping has to look further.
        std::ostringstream a, b;
        maker.MakeKey(TSIF_ObjectSpec(1, 0, true, tints, 0, 0, 0, c.first), 0).Print(a);
        maker.MakeKey(TSIF_ObjectSpec(2, 0, true, tints, 0, 0, 0, c.second), 0).Print(b);
        EXPECT_EQ(a.str(), b.str());

        TPDF_SelectionList list(colorants, TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
        list.ToggleObject(TSIF_ObjectSpec(1, 0, true, tints, 0, 0, 0, c.first));
        list.ToggleObject(TSIF_ObjectSpec(2, 0, true, tints, 0, 0, 0, c.second));
        ASSERT_EQ(list.GetNumGroups(), 2u);
        const std::uint32_t firstGroup = list.GetGroupObjectSpec(0).GetAngles() == c.first ? 0 : 1;
        EXPECT_EQ(list.GetGroupObjectSpec(firstGroup).GetAngles(), c.first);
        EXPECT_EQ(list.GetGroupObjectSpec(1 - firstGroup).GetAngles(), c.second);
        EXPECT_EQ(list.GetGroupOfObject(TSIF_ObjectSpec(2, 0, true, tints, 0, 0, 0, c.second)), 1 - firstGroup);

        // Screen 3 for the first object's group, its assignment kept.
        list.ApplyObjectPropertiesToGroup(firstGroup, TSIF_ObjectSpec(0, 0, true, tints, 0, 3, 0, c.first));
        std::vector<TPDF_ModifiedObject> modified;
        list.GetModifiedObjects(modified, true);
        ASSERT_EQ(modified.size(), 1u);
        const TSIF_ObjectSpec changed = list.GetObjectSpec(modified[0]);
        EXPECT_EQ(changed.GetScreenID(), 3);
        EXPECT_EQ(changed.GetAngles(), c.first);
        const TSIF_ObjectSpec other = list.GetGroupObjectSpec(1 - firstGroup);
        EXPECT_EQ(other.GetScreenID(), 0);
        EXPECT_EQ(other.GetAngles(), c.second);
    }
}

TEST(TTSL_ObjectKeyTest, ASixColorantGroupKeepsTemplatePositionFiveThroughApply)
{
    // Position 5 fits a nibble, though the key's own decoding reads it as no angle.
    const std::vector<std::int32_t> assignment{0, 1, 2, 3, 5, 5};
    const TPDF_TintList tints(6, TPDF_TintRecord{1.0, 1, 0});
    TPDF_SelectionList list(6, TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    list.ToggleObject(TSIF_ObjectSpec(1, 0, true, tints, 0, 0, 0, assignment));
    list.ToggleObject(TSIF_ObjectSpec(2, 0, true, tints, 0, 0, 0, assignment));
    ASSERT_EQ(list.GetNumGroups(), 1u);
    EXPECT_EQ(list.GetGroupObjectSpec(0).GetAngles(), assignment);
    list.ApplyObjectPropertiesToGroup(0, TSIF_ObjectSpec(0, 0, true, tints, 0, 2, 1, assignment));
    std::vector<TPDF_ModifiedObject> modified;
    list.GetModifiedObjects(modified, true);
    ASSERT_EQ(modified.size(), 2u);
    for (const TPDF_ModifiedObject& object : modified)
    {
        EXPECT_EQ(list.GetObjectSpec(object).GetScreens(), TPDF_PageScreenInfo(2, 1, assignment));
    }
}
}  // namespace

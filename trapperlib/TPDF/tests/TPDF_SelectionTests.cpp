// The selection's colour table, boundary IDs, object and trap tags, and the
// trap properties of selection groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GLIB/GLIB_TextConversion.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/selection/iTPDF_SelectedColorsTable.h"
#include "TPDF/selection/iTPDF_SelectedTrapProps.h"

namespace {

using Ids = std::vector<int32_t>;

TPDF_TintRecord Painted(double tint, int32_t kind = 0)
{
    return {tint, 1, kind};
}

TPDF_TintRecord Unpainted(int32_t kind = 0)
{
    return {0.0, 0, kind};
}

// Fills a table of three separations until it holds its most colours.
void FillTable(iTPDF_SelectedColorsTable& table)
{
    for (int32_t i = 0; table.GetColorCount() < iTPDF_SelectedColorsTable::kColorLimit; ++i)
        table.GetColorIndex({Painted((i % 200) * 0.005), Painted((i / 200 % 200) * 0.005), Painted((i / 40000) * 0.005)},
                            false);
}

TEST(iTPDF_SelectedColorsTable, EncodesQuantisesAndNumbersInOrder)
{
    iTPDF_SelectedColorsTable table(5);
    const TPDF_TintList a = {Painted(0.5), Painted(1.0), Unpainted(), Painted(0.0, 1), Painted(0.25, 3)};
    const TPDF_TintList close = {Painted(0.5024), Painted(1.0), Unpainted(), Painted(0.0, 1), Painted(0.25, 3)};
    const TPDF_TintList zero = {Painted(0.5), Painted(1.0), Painted(0.0), Painted(0.0, 1), Painted(0.25, 3)};
    EXPECT_EQ(table.GetColorIndex(a, false), 0);
    EXPECT_EQ(table.GetColorIndex(close, false), 0);  // both tints encode to 100
    EXPECT_EQ(table.GetColorIndex(zero, false), 0);   // unpainted and painted 0 share a byte
    EXPECT_EQ(table.GetColorIndex(zero, true), 0);
    EXPECT_EQ(table.GetColorIndex(a, true), 1);       // kept apart for a trap colour
    EXPECT_EQ(table.GetColorCount(), 2);

    const TPDF_TintList back = table.GetColor(0);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_DOUBLE_EQ(back[0].m_Tint, 0.5);
    EXPECT_EQ(back[0].m_Flags, 1);
    EXPECT_EQ(back[3].m_Kind, 1);
    EXPECT_EQ(back[4].m_Kind, 3);  // the fifth entry's kind bits in the second kind byte
    const TPDF_TintList unpainted = table.GetColor(1);
    EXPECT_EQ(unpainted[2], (TPDF_TintRecord{0.0, 0, 0}));
}

TEST(iTPDF_SelectedColorsTable, SpecialValuesRoundTrip)
{
    iTPDF_SelectedColorsTable table(3);
    bool special = true;
    table.GetColorIndex({Painted(0.1), Painted(0.2), Painted(0.3)}, false, &special);
    EXPECT_FALSE(special);
    const uint16_t index = table.GetColorIndex(
        {TPDF_TintRecord{0.7, 3, 2}, TPDF_TintRecord{0.0, 0, TPDF_TintKindMixed}, Unpainted(TPDF_TintKindAbsent)},
        false, &special);
    EXPECT_TRUE(special);
    const TPDF_TintList back = table.GetColor(index);
    EXPECT_EQ(back[0], (TPDF_TintRecord{0.0, 3, 2}));
    EXPECT_EQ(back[1], (TPDF_TintRecord{0.0, 0, TPDF_TintKindMixed}));
    EXPECT_EQ(back[2], (TPDF_TintRecord{0.0, 0, TPDF_TintKindAbsent}));
}

TEST(iTPDF_SelectedColorsTable, FullTableRefusesNewColoursAndCopiesKeepIndices)
{
    iTPDF_SelectedColorsTable table(3);
    FillTable(table);
    const TPDF_TintList known = {Painted(0.0), Painted(0.0), Painted(0.0)};
    EXPECT_EQ(table.GetColorIndex(known, false), 0);
    try {
        table.GetColorIndex({Painted(1.0), Painted(1.0), Painted(1.0)}, false);
        FAIL() << "a full table took a new colour";
    } catch (const TPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), TPDF_ErrTooManyColors);
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), "Cannot select more than 65535 unique colors");
    }
    EXPECT_EQ(table.GetColorCount(), 65535);

    iTPDF_SelectedColorsTable small(2);
    small.GetColorIndex({Painted(0.1), Painted(0.2)}, false);
    iTPDF_SelectedColorsTable copy(small);
    EXPECT_EQ(copy.GetColorIndex({Painted(0.1), Painted(0.2)}, false), 0);
    EXPECT_EQ(copy.GetColorIndex({Painted(0.3), Painted(0.2)}, false), 1);
    EXPECT_EQ(small.GetColorIndex({Painted(0.4), Painted(0.2)}, false), 1);
}

TEST(TPDF_BoundaryID, CanonicalStorageKeepsTheCallersSides)
{
    const TPDF_BoundaryID a(Ids{7}, Ids{3});
    const TPDF_BoundaryID b(Ids{3}, Ids{7});
    int32_t s1 = 0;
    int32_t s2 = 0;
    EXPECT_TRUE(a.GetSides(&s1, &s2));
    EXPECT_EQ(s1, 7);
    EXPECT_EQ(s2, 3);
    EXPECT_FALSE(b.GetSides(&s1, &s2));
    EXPECT_EQ(s1, 3);
    EXPECT_EQ(s2, 7);
    EXPECT_EQ(a, b);

    const TPDF_BoundaryID heap(Ids{5, 1, 5}, Ids{});
    Ids side1 = {99};
    Ids side2 = {99};
    heap.GetSides(&side1, &side2);
    EXPECT_EQ(side1, (Ids{1, 5, 5}));
    EXPECT_TRUE(side2.empty());

    const TPDF_BoundaryID only2(Ids{}, Ids{4});
    EXPECT_EQ(only2.GetSide1Count(), 0u);
    EXPECT_EQ(only2.GetSide2Count(), 1u);
    const int32_t three[3] = {1, 2, 3};
    EXPECT_TRUE(TPDF_BoundaryID(nullptr, 3, three, 0).IsEmpty());

    // Copies, assignment (self included) and sets from the own content.
    TPDF_BoundaryID copy(heap);
    copy = copy;
    EXPECT_EQ(copy, heap);
    TPDF_BoundaryID target(Ids{1}, Ids{2});
    target = heap;
    EXPECT_EQ(target, heap);
    Ids again;
    target.GetSides(&again, nullptr);
    target.Set(again.data(), 2, again.data() + 1, 2);
    target.GetSides(&side1, &side2);
    EXPECT_EQ(side1, (Ids{1, 5}));
    EXPECT_EQ(side2, (Ids{5, 5}));
}

TEST(TPDF_BoundaryID, OrderComparesLargestIDsFirst)
{
    const int32_t a[] = {3, 5};
    const int32_t b[] = {4, 5};
    const int32_t c[] = {2, 9};
    const int32_t d[] = {9};
    const int32_t e[] = {2, 8};
    EXPECT_EQ(TPDF_CompareIDLists(a, 2, b, 2), -1);
    EXPECT_EQ(TPDF_CompareIDLists(c, 2, d, 1), 1);
    EXPECT_EQ(TPDF_CompareIDLists(d, 1, e, 2), 1);
    EXPECT_TRUE(TPDF_BoundaryID(Ids{9}, Ids{}) < TPDF_BoundaryID(Ids{2, 9}, Ids{}));
    EXPECT_TRUE(TPDF_BoundaryID(Ids{9}, Ids{1}) < TPDF_BoundaryID(Ids{9}, Ids{2}));
    EXPECT_FALSE(TPDF_BoundaryID(Ids{9}, Ids{1}) < TPDF_BoundaryID(Ids{1}, Ids{9}));

    std::vector<TPDF_EditedTrap> edited = {{0, TPDF_BoundaryID(Ids{8}, Ids{1})},
                                           {1, TPDF_BoundaryID(Ids{2}, Ids{3})},
                                           {2, TPDF_BoundaryID(Ids{5}, Ids{6})}};
    std::sort(edited.begin(), edited.end(), TPDF_EditedTrapLess);
    EXPECT_EQ(edited[0].first, 1);
    EXPECT_EQ(edited[1].first, 2);
    EXPECT_EQ(edited[2].first, 0);
}

TEST(TPDF_MarkUtils, ObjectTags)
{
    EXPECT_EQ(TPDF_MakeObjectTag(17, 0), "VAXO_o17");
    EXPECT_EQ(TPDF_MakeObjectTag(17, 1), "VAXO_obe17");
    EXPECT_EQ(TPDF_MakeObjectTag(17, 2), "VAXO_obl17");
    EXPECT_EQ(TPDF_MakeObjectTag(17, 3), "VAXO_o17");
    int32_t kind = -1;
    EXPECT_EQ(TPDF_ParseObjectTag("VAXO_obl9", &kind), 9);
    EXPECT_EQ(kind, 2);
    for (const char* bad : {"VAXO_obx9", "VAXO_ob9", "VAXO_o-3", "VAXO_o0", "VAXO_ob", "VAXO_o", "VAXO_t3"})
        EXPECT_EQ(TPDF_ParseObjectTag(bad), 0) << bad;
    EXPECT_EQ(TPDF_ParseObjectTag("VAXO_o12x"), 12);
    EXPECT_TRUE(TPDF_IsObjectTag("VAXO_oxyz"));
}

TEST(TPDF_MarkUtils, TrapTagsReadAndWrite)
{
    const TPDF_BoundaryID boundary = TPDF_ParseTrapTag("VAXO_t3:7_12");
    Ids side1;
    Ids side2;
    boundary.GetSides(&side1, &side2);
    EXPECT_EQ(side1, (Ids{3, 7}));
    EXPECT_EQ(side2, (Ids{12}));
    EXPECT_EQ(TPDF_MakeTrapTag(boundary), "VAXO_t3:7_12");
    const TPDF_BoundaryID reversed = TPDF_ParseTrapTag("VAXO_t12_3:7");
    EXPECT_EQ(reversed, boundary);
    EXPECT_EQ(TPDF_MakeTrapTag(reversed), "VAXO_t12_3:7");
    EXPECT_EQ(TPDF_MakeTrapTag(TPDF_ParseTrapTag("VAXO_t5:")), "VAXO_t5");
    EXPECT_EQ(TPDF_MakeTrapTag(TPDF_ParseTrapTag("VAXO_t5_")), "VAXO_t5");
    EXPECT_EQ(TPDF_MakeTrapTag(TPDF_BoundaryID(Ids{}, Ids{4})), "VAXO_t_4");
    for (const char* bad : {"VAXO_t3:_7", "VAXO_t3_4_5", "VAXO_t3a", "VAXO_t", "VAXO_t-1", "VAXO_t 1"})
        EXPECT_TRUE(TPDF_ParseTrapTag(bad).IsEmpty()) << bad;

    EXPECT_TRUE(TPDF_IsTrapTag("VAXO_t_4"));
    EXPECT_FALSE(TPDF_IsTrapTag("VAXO_tx"));
    EXPECT_FALSE(TPDF_IsTrapTag("VAXO_t"));
    EXPECT_EQ(TPDF_GetTrapTagMaxID("VAXO_t3:17_12"), 17);
    EXPECT_EQ(TPDF_GetSingleObjectID(TPDF_BoundaryID(Ids{}, Ids{4})), 4);
    EXPECT_EQ(TPDF_GetSingleObjectID(TPDF_BoundaryID(Ids{1}, Ids{4})), 0);
}

TEST(TPDF_TrapMark, ValidityAndEquality)
{
    EXPECT_TRUE(TPDF_TrapMark::IsValidProperties(4, -1.0, -1.0, 3, 4, -1.0, 5));
    EXPECT_TRUE(TPDF_TrapMark::IsValidProperties(5, -2.0, -2.0, 4, 5, -2.0, 6));
    EXPECT_FALSE(TPDF_TrapMark::IsValidProperties(0, 20.0, 1.0, 0, 0, 4.0, 0));
    EXPECT_FALSE(TPDF_TrapMark::IsValidProperties(3, 1.0, 1.0, 0, 0, 4.0, 0));

    TPDF_TrapMark mark;
    mark.Set(TPDF_BoundaryID(Ids{1}, Ids{2}), 0, 0.25, 0.25, 1, 0, 4.0, 1, 0, 1, 0, {Painted(1.0, 1)}, 12);
    EXPECT_TRUE(mark.IsComplete(false));
    TPDF_TrapMark other = mark;
    other.m_Width = 0.250001;
    other.m_TrapShaping = 0;
    other.m_OwnerID = 3;
    EXPECT_EQ(mark, other);
    other.m_Colors[0].m_Kind = 2;
    EXPECT_NE(mark, other);
    mark.m_MiterLimit = -1.0;
    EXPECT_FALSE(mark.IsComplete(false));  // a miter join needs its limit
    EXPECT_FALSE(TPDF_TrapMark().IsComplete(true));
}

// A trap mark with every property set, in three separations.
TPDF_TrapMark FullMark()
{
    TPDF_TrapMark mark;
    mark.Set(TPDF_BoundaryID(Ids{1}, Ids{2}), 0, 0.25, 0.25, 1, 0, 4.0, 1, 0, 0, 0,
             {Painted(1.0), Painted(0.5), Unpainted()}, 0);
    return mark;
}

// Object colours: an unpainted colorant reads back as a painted tint of 0.
const TPDF_TintList kSide1 = {Painted(1.0), Painted(0.0), Painted(0.0)};
const TPDF_TintList kSide2 = {Painted(0.0), Painted(1.0), Painted(0.0)};

TEST(iTPDF_SelectedTrapProps, DefaultRecordAndMirroring)
{
    iTPDF_SelectedColorsTable table(3);
    const iTPDF_SelectedTrapProps inOrder(true);
    EXPECT_EQ(inOrder.GetFlags(), 0xF3DF8u);
    EXPECT_EQ(iTPDF_SelectedTrapProps(false).GetFlags(), 0xF35F8u);
    EXPECT_FALSE(inOrder.HasTrap());
    EXPECT_FALSE(inOrder.IsChanged());
    const TPDF_TintList none = inOrder.GetTrapColor(table);
    ASSERT_EQ(none.size(), 3u);
    for (const TPDF_TintRecord& record : none)
        EXPECT_EQ(record, (TPDF_TintRecord{0.0, 0, TPDF_TintKindAbsent}));

    iTPDF_SelectedTrapProps reversed(kSide1, kSide2, false, table);
    reversed.SetDirection(0);
    EXPECT_EQ(reversed.GetStoredDirection(), 1);
    EXPECT_EQ(reversed.GetDirection(), 0);
    reversed.SetDirection(2);
    EXPECT_EQ(reversed.GetStoredDirection(), 2);
    EXPECT_EQ(reversed.GetSide1Color(table), reversed.GetStoredSide2Color(table));
    EXPECT_EQ(reversed.GetSide1Color(table), kSide2);  // side 1 is the stored second side
    reversed.SetSide1Color(kSide1, table);
    EXPECT_EQ(reversed.GetStoredSide2Color(table), kSide1);
}

TEST(iTPDF_SelectedTrapProps, TrapColourOnlyWhenTheMarkSaysSomething)
{
    iTPDF_SelectedColorsTable table(3);
    TPDF_TrapMark empty;
    empty.m_Colors = {Unpainted(), TPDF_TintRecord{0.0, 1, TPDF_TintKindAbsent}, Unpainted()};
    const iTPDF_SelectedTrapProps none(empty, kSide1, kSide2, false, table);
    EXPECT_EQ(none.GetTrapColorIndex(), -1);
    EXPECT_TRUE(none.IsTrapColorIncomplete());

    TPDF_TrapMark oneCode = empty;
    oneCode.m_Kind = 0;
    EXPECT_NE(iTPDF_SelectedTrapProps(oneCode, kSide1, kSide2, true, table).GetTrapColorIndex(), -1);
    TPDF_TrapMark oneLength = empty;
    oneLength.m_Height = 1.0;
    EXPECT_NE(iTPDF_SelectedTrapProps(oneLength, kSide1, kSide2, true, table).GetTrapColorIndex(), -1);

    const iTPDF_SelectedTrapProps full(FullMark(), kSide1, kSide2, true, table);
    EXPECT_TRUE(full.HasTrap());
    EXPECT_FALSE(full.IsTrapColorIncomplete());
    EXPECT_EQ(full.GetTrapColor(table)[1].m_Tint, 0.5);
}

TEST(iTPDF_SelectedTrapProps, HasTrapNeedsMiterLimitOnlyForMiterJoins)
{
    iTPDF_SelectedColorsTable table(3);
    const struct {
        int32_t join;
        double miter;
        bool trap;
    } cases[] = {{0, -1.0, false}, {0, 4.0, true}, {1, -1.0, true}, {2, -1.0, true}, {4, 4.0, false}};
    for (const auto& c : cases) {
        TPDF_TrapMark mark = FullMark();
        mark.m_LineJoin = c.join;
        mark.m_MiterLimit = c.miter;
        EXPECT_EQ(iTPDF_SelectedTrapProps(mark, kSide1, kSide2, true, table).HasTrap(), c.trap)
            << c.join << " " << c.miter;
    }
    TPDF_TrapMark absent = FullMark();
    absent.m_Colors[2].m_Kind = TPDF_TintKindAbsent;
    EXPECT_FALSE(iTPDF_SelectedTrapProps(absent, kSide1, kSide2, true, table).HasTrap());
}

TEST(iTPDF_SelectedTrapProps, ApplyTrapMarkMergesSetValuesAndMarksChanges)
{
    iTPDF_SelectedColorsTable table(3);
    iTPDF_SelectedTrapProps record(FullMark(), kSide1, kSide2, true, table);
    const int16_t before = record.GetTrapColorIndex();

    TPDF_TrapMark edit;  // nothing set: no change
    edit.m_Width = -2.0;
    edit.m_Colors = {TPDF_TintRecord{0.0, 0, TPDF_TintKindMixed}, Unpainted(TPDF_TintKindAbsent),
                     TPDF_TintRecord{0.0, 0, TPDF_TintKindMixed}};
    record.ApplyTrapMark(edit, table, -1, true);
    EXPECT_FALSE(record.IsChanged());
    EXPECT_EQ(record.GetTrapColorIndex(), before);

    edit.m_Width = 0.25;  // equal to the stored width
    record.ApplyTrapMark(edit, table, -1, true);
    EXPECT_FALSE(record.IsChanged());

    edit.m_Width = 0.1;   // single precision cannot hold it: always a change
    record.ApplyTrapMark(edit, table, -1, true);
    EXPECT_TRUE(record.IsChanged());
    EXPECT_EQ(record.GetWidth(), 0.1f);

    // Colorants marked mixed keep the record's own values.
    record.SetChanged(false);
    edit.m_Colors[1] = Painted(0.3, 1);
    record.ApplyTrapMark(edit, table, -1, true);
    const TPDF_TintList trap = record.GetTrapColor(table);
    EXPECT_EQ(trap[0].m_Tint, 1.0);
    EXPECT_NEAR(trap[1].m_Tint, 0.3, 1e-9);
    EXPECT_EQ(trap[1].m_Kind, 1);
    EXPECT_TRUE(record.IsChanged());

    // A trap colour index replaces the colour and ends the merge.
    iTPDF_SelectedTrapProps indexed(FullMark(), kSide1, kSide2, true, table);
    TPDF_TrapMark kindEdit;
    kindEdit.m_Direction = 1;
    indexed.ApplyTrapMark(kindEdit, table, before, true);  // same colour, new direction
    EXPECT_TRUE(indexed.IsChanged());
    EXPECT_EQ(indexed.GetDirection(), 1);
    indexed.SetChanged(false);
    indexed.ApplyTrapMark(TPDF_TrapMark(), table, 0, true);
    EXPECT_EQ(indexed.GetTrapColorIndex(), 0);
    EXPECT_TRUE(indexed.IsChanged());
}

TEST(iTPDF_SelectedTrapProps, FullColourTableLeavesTheRecordUnchanged)
{
    iTPDF_SelectedColorsTable table(3);
    const iTPDF_SelectedTrapProps original(FullMark(), kSide1, kSide2, true, table);
    FillTable(table);
    iTPDF_SelectedTrapProps record = original;
    TPDF_TrapMark edit;
    edit.m_Colors = {Painted(0.77), Painted(0.77), Painted(0.77)};
    try {
        record.ApplyTrapMark(edit, table, -1, true);
        FAIL() << "a new colour entered a full table";
    } catch (const TPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1200005);
    }
    EXPECT_EQ(record.GetFlags(), original.GetFlags());
    EXPECT_EQ(record.GetTrapColorIndex(), original.GetTrapColorIndex());
    iTPDF_SelectedTrapProps setter = original;
    EXPECT_THROW(setter.SetTrapColor(edit.m_Colors, table), TPDF_Exception);
    EXPECT_EQ(setter.GetFlags(), original.GetFlags());
    EXPECT_EQ(setter.GetTrapColorIndex(), original.GetTrapColorIndex());
}

TEST(iTPDF_SelectedTrapProps, SummaryMarksDifferencesMixed)
{
    iTPDF_SelectedColorsTable table(3);
    TPDF_TrapMark a = FullMark();
    a.m_Edited = 3;
    TPDF_TrapMark b = FullMark();
    b.m_Edited = 1;
    b.m_Width = 2.0;
    const iTPDF_SelectedTrapProps ra(a, kSide1, kSide2, true, table);
    const iTPDF_SelectedTrapProps rb(b, kSide1, kSide2, true, table);
    const iTPDF_SelectedTrapProps summary = iTPDF_SelectedTrapProps::Summarize({ra, rb}, table);
    EXPECT_EQ(summary.GetShapeEdited(), 1);  // not set never makes it mixed
    EXPECT_EQ(summary.GetWidth(), -2.0f);
    EXPECT_EQ(summary.GetHeight(), 0.25f);
    EXPECT_EQ(summary.GetKind(), 0);

    // Not set against a set code is mixed for the other codes; a reversed
    // boundary's direction is read in group order.
    const iTPDF_SelectedTrapProps plain(kSide1, kSide2, true, table);
    const iTPDF_SelectedTrapProps mixed = iTPDF_SelectedTrapProps::Summarize({ra, plain}, table);
    EXPECT_EQ(mixed.GetKind(), 5);
    EXPECT_EQ(mixed.GetLineJoinStyle(), 5);
    EXPECT_EQ(mixed.GetDirection(), 6);
    TPDF_TrapMark c = FullMark();
    c.m_Direction = 1;
    const iTPDF_SelectedTrapProps mirrored(c, kSide2, kSide1, false, table);
    const iTPDF_SelectedTrapProps same = iTPDF_SelectedTrapProps::Summarize({ra, mirrored}, table);
    EXPECT_EQ(same.GetDirection(), 0);
    EXPECT_EQ(same.GetSide1Color(table), kSide1);
    EXPECT_FALSE(same.IsTrapColorIncomplete());
}

TEST(iTPDF_SelectedTrapProps, SummaryStopsOnceEverythingIsMixed)
{
    iTPDF_SelectedColorsTable table(2);
    // Two records that disagree in everything, then records that would
    // otherwise change the summary's colours.
    TPDF_TrapMark a;
    a.Set(TPDF_BoundaryID(), 0, 1.0, 1.0, 0, 0, 2.0, 0, 0, 0, 0, {Painted(0.1), Painted(0.2)}, 0);
    TPDF_TrapMark b;
    b.Set(TPDF_BoundaryID(), 1, 2.0, 2.0, 1, 1, 3.0, 1, 1, 1, 1, {Painted(0.3), Painted(0.4)}, 0);
    const iTPDF_SelectedTrapProps ra(a, {Painted(0.1), Painted(0.1)}, {Painted(0.2), Painted(0.2)}, true, table);
    const iTPDF_SelectedTrapProps rb(b, {Painted(0.3), Painted(0.3)}, {Painted(0.4), Painted(0.4)}, true, table);
    std::vector<iTPDF_SelectedTrapProps> records = {ra, rb};
    for (int i = 0; i < 5; ++i)
        records.push_back(ra);
    const iTPDF_SelectedTrapProps summary = iTPDF_SelectedTrapProps::Summarize(records, table);
    const iTPDF_SelectedTrapProps two = iTPDF_SelectedTrapProps::Summarize({ra, rb}, table);
    EXPECT_EQ(summary.GetFlags(), two.GetFlags());
    EXPECT_EQ(summary.GetTrapColorIndex(), two.GetTrapColorIndex());
    EXPECT_EQ(summary.GetFlags() & ~1u & ~(1u << 11), (5u << 1) | (2u << 4) | (2u << 6) | (6u << 8) | (2u << 12) |
                                                          (5u << 14) | (1u << 17) | (4u << 18));
    EXPECT_EQ(summary.GetSide1Color(table)[0].m_Kind, TPDF_TintKindMixed);

    // Folding stops at the first call that reports everything mixed.
    iTPDF_SelectedTrapProps manual = ra;
    TPDF_TintList trap = manual.GetTrapColor(table);
    TPDF_TintList side1 = manual.GetSide1Color(table);
    TPDF_TintList side2 = manual.GetSide2Color(table);
    bool d1 = false, d2 = false, d3 = false;
    EXPECT_TRUE(manual.Accumulate(rb, table, trap, side1, side2, d1, d2, d3));
}

TEST(iTPDF_SelectedTrapProps, ClearTrapKeepsSidesAndGroupOrder)
{
    iTPDF_SelectedColorsTable table(3);
    iTPDF_SelectedTrapProps record(FullMark(), kSide1, kSide2, false, table);
    record.ApplyTrapMark(TPDF_TrapMark(), table, 0, true);
    ASSERT_TRUE(record.IsChanged());
    record.ClearTrap();
    EXPECT_FALSE(record.HasTrap());
    EXPECT_FALSE(record.IsChanged());
    EXPECT_EQ(record.GetFlags(), 0xF35F8u);
    EXPECT_EQ(record.GetStoredSide1Color(table), kSide1);
    EXPECT_EQ(record.GetStoredSide2Color(table), kSide2);
}

} // namespace

// Object keys, the colour table's input, selection groups and the selection
// list: grouping, counts, copies, failed changes, dumps, and a run of random
// changes against a plain model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/selection/iTPDF_SelectedColorsTable.h"
#include "TPDF/selection/iTPDF_SelectionGroup.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Ids = std::vector<int32_t>;

TPDF_TintRecord Paint(double tint, int32_t kind = 0)
{
    return {tint, 1, kind};
}

TPDF_TintRecord NoPaint()
{
    return {0.0, 0, 0};
}

// The trap editor's key: {1, element type, colour}.
class EditorKeys : public TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t color) const override
    {
        return TPDF_ObjectKey(1, static_cast<uint16_t>(spec.GetElementType()), color, 0, 0);
    }
};

// The screening key: {2, kind, colour, screen, curve, angles}.
class ScreenKeys : public TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t color) const override
    {
        return TPDF_ObjectKey(2, static_cast<uint16_t>(spec.GetKind()), color,
                              static_cast<uint16_t>(spec.GetScreenID()), static_cast<uint16_t>(spec.GetCalibrationID()),
                              TPDF_ObjectKey::PackAngles(spec.GetAngles()));
    }
};

TPDF_ObjectKeyMaker Editor()
{
    return TPDF_ObjectKeyMaker(new EditorKeys());
}

TSIF_ObjectSpec Object(int32_t id, int32_t type, const TPDF_TintList& colors, int32_t mode = 0,
                       int32_t screen = -3, const Ids& angles = {})
{
    return TSIF_ObjectSpec(static_cast<uintptr_t>(id), type, true, colors, mode, screen, -3, angles);
}

const TPDF_TintList kRed = {Paint(0.0), Paint(1.0), Paint(1.0)};
const TPDF_TintList kBlue = {Paint(1.0), Paint(1.0), Paint(0.0)};
const TPDF_TintList kGray = {Paint(0.5), Paint(0.5), Paint(0.5)};

// A complete trap in three separations.
TPDF_TrapMark Trap(const TPDF_BoundaryID& boundary, int32_t direction = 0)
{
    TPDF_TrapMark mark;
    mark.Set(boundary, 0, 0.25, 0.25, 1, 0, 4.0, 1, 0, direction, 0, {Paint(1.0), Paint(0.5), NoPaint()}, 0);
    return mark;
}

std::string DumpOf(const TPDF_SelectionList& list)
{
    std::ostringstream out;
    list.Dump(out);
    return out.str();
}

std::string KeyText(const TPDF_ObjectKey& key)
{
    std::ostringstream out;
    key.Print(out);
    return out.str();
}

} // namespace

TEST(TPDF_ObjectKey, OrderEqualityAnglesAndPrint)
{
    EXPECT_EQ(TPDF_ObjectKey::PackAngles({}), -1);
    const int32_t packed = TPDF_ObjectKey::PackAngles({0, 4});
    EXPECT_EQ(static_cast<uint32_t>(packed), 0xFFFFFF40u);
    const TPDF_ObjectKey withAngles(2, 1, 7, 3, 0xFFFF, packed);
    EXPECT_EQ(withAngles.GetAngles(), (Ids{0, 4}));
    EXPECT_EQ(KeyText(withAngles), "0002::0001:0007:0003:ffff:ffffff40");
    EXPECT_EQ(KeyText(TPDF_ObjectKey()), "0000::0000:0000:0000:0000:ffffffff");

    // A nibble above 4 ends the angles.
    TPDF_ObjectKey key;
    key.SetAngle(0, 1);
    key.SetAngle(1, 7);
    key.SetAngle(2, 2);
    EXPECT_EQ(key.GetAngles(), (Ids{1}));
    EXPECT_EQ(key.GetAngle(1), -1);
    EXPECT_EQ(key.GetAngle(2), 2);
    EXPECT_EQ(TPDF_ObjectKey::PackAngles({1, 2, 3, 4, 0, 1, 2, 3, 4}), static_cast<int32_t>(0x32104321u));

    // Keys differing only in their angles: two map entries, equal keys.
    const TPDF_ObjectKey other(2, 1, 7, 3, 0xFFFF, TPDF_ObjectKey::PackAngles({1}));
    EXPECT_EQ(withAngles, other);
    EXPECT_TRUE(withAngles < other || other < withAngles);
    std::map<TPDF_ObjectKey, int> map = {{withAngles, 1}, {other, 2}};
    EXPECT_EQ(map.size(), 2u);
    // Words compare unsigned, the tail signed.
    EXPECT_TRUE(TPDF_ObjectKey(1, 2, 0, 0, 0) < TPDF_ObjectKey(1, 0xFFFF, 0, 0, 0));
    EXPECT_TRUE(TPDF_ObjectKey(1, 2, 0, 0, 0, -5) < TPDF_ObjectKey(1, 2, 0, 0, 0, 3));
}

TEST(TPDF_ObjectKeyBase, KeysAndGroupDescriptions)
{
    const TPDF_ObjectKeyMaker base = TPDF_GetBaseKeyMaker();
    EXPECT_EQ(base.get(), TPDF_GetBaseKeyMaker().get());
    EXPECT_EQ(KeyText(base->MakeKey(Object(5, 3, kRed), 9)), "0000::0000:0000:0000:0000:ffffffff");
    EXPECT_EQ(KeyText(TPDF_ObjectKeyBase::MakeBoundaryKey(2, 5)), "0003::0002:0005:0000:0000:ffffffff");
    EXPECT_EQ(KeyText(TPDF_ObjectKeyBase::MakeTrappedBoundaryKey(4, 2, 5)), "0004::0002:0005:0000:0000:ffffffff");

    iTPDF_SelectedObjectProps summary(Object(5, 0, {NoPaint()}, 1, 7, {0, 2}));
    for (const TPDF_ObjectKey& key : {TPDF_ObjectKeyBase::MakeBoundaryKey(2, 5),
                                      TPDF_ObjectKeyBase::MakeTrappedBoundaryKey(4, 2, 5), TPDF_ObjectKey()}) {
        const TSIF_ObjectSpec spec = TPDF_ObjectKeyBase::MakeObjectSpec(key, summary, kRed);
        EXPECT_EQ(spec.GetFlags(), 2u);
        EXPECT_EQ(spec.GetElementType(), -1);
        EXPECT_TRUE(spec.GetColorants().empty());
    }
    const TSIF_ObjectSpec editor = TPDF_ObjectKeyBase::MakeObjectSpec(TPDF_ObjectKey(1, 4, 0, 0, 0), summary, kRed);
    EXPECT_EQ(editor.GetElementType(), 4);
    EXPECT_EQ(editor.GetKind(), 2);
    EXPECT_EQ(editor.GetMode(), 1);
    EXPECT_EQ(editor.GetScreenID(), -3);
    EXPECT_EQ(editor.GetColorants(), kRed);
    const TSIF_ObjectSpec screening =
        TPDF_ObjectKeyBase::MakeObjectSpec(TPDF_ObjectKey(2, 3, 0, 7, 0), summary, kBlue);
    EXPECT_EQ(screening.GetKind(), 3);
    EXPECT_EQ(screening.GetElementType(), -1);
    EXPECT_EQ(screening.GetMode(), 3);
    EXPECT_EQ(screening.GetScreenID(), 7);
    EXPECT_EQ(screening.GetAngles(), (Ids{0, 2}));
    // Defined flags: object absent, kind, colorants, screen, angles.
    EXPECT_EQ(screening.GetFlags(), (1u << 4) | (1u << 5) | (1u << 7) | (1u << 9));
    TSIF_ObjectSpec spec;
    spec.SetKind(1);
    EXPECT_EQ(spec.GetFlags(), 1u << 4);
    EXPECT_THROW(spec.SetFlag(10, true), std::out_of_range);
}

TEST(TSIF_ObjectSpec, FlagsKindsAndScreenability)
{
    struct Case {
        const char* name;
        TSIF_ObjectSpec spec;
        uint32_t flags;
        int32_t kind;
        bool screenable;
    };
    TSIF_ObjectSpec ofKind;
    ofKind.SetKind(1);
    const Case cases[] = {
        {"default", TSIF_ObjectSpec(), 1u << 1, -1, false},
        {"kind 1 set", ofKind, 1u << 4, 1, true},
        // Element type 6 is a copydot image: kind 4, not screenable.
        {"element type 6", TSIF_ObjectSpec(7, 6, false, {}, 0, -3, -3, {}),
         (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6), 4, false},
        {"element type 7", TSIF_ObjectSpec(0, 7, true, {}, 3, 0, -3, {-1, 2}),
         (1u << 3) | (1u << 4) | (1u << 5) | (1u << 7) | (1u << 9), 5, true},
        {"element type 11", TSIF_ObjectSpec(0, 11, false, {}, 0, -3, 0, {-1}),
         (1u << 3) | (1u << 4) | (1u << 6) | (1u << 8), -1, false},
        {"kind constructor", TSIF_ObjectSpec(0, 3, false, {}, -3, -3, {}), 1u << 4, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.spec.GetFlags(), c.flags) << c.name;
        EXPECT_EQ(c.spec.GetKind(), c.kind) << c.name;
        EXPECT_EQ(c.spec.IsScreenableKind(), c.screenable) << c.name;
    }
    TSIF_ObjectSpec spec;
    try {
        spec.SetFlag(10, true);
        ADD_FAILURE() << "bit 10 was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid bitset<N> position");
    }
    EXPECT_EQ(spec.GetFlags(), 1u << 1);
}

TEST(iTPDF_SelectedColorsTable, TintsOutOfRangeAreClamped)
{
    iTPDF_SelectedColorsTable table(3);
    const uint16_t index =
        table.GetColorIndex({Paint(1.3), Paint(-0.2), Paint(std::numeric_limits<double>::quiet_NaN())}, false);
    const TPDF_TintList back = table.GetColor(index);
    EXPECT_EQ(back, (TPDF_TintList{Paint(1.0), Paint(0.0), Paint(0.0)}));
    EXPECT_EQ(table.GetColorIndex({Paint(1e300), Paint(-1e300), Paint(0.0)}, false), index);
    EXPECT_EQ(table.FindColorIndex(kBlue, false), iTPDF_SelectedColorsTable::kNoColorIndex);
    EXPECT_EQ(table.GetColorCount(), 1);
}

TEST(iTPDF_SelectionGroup, ObjectsSummaryAndOpBit)
{
    iTPDF_SelectionGroup group(true);
    EXPECT_TRUE(group.ToggleObject(Object(4, 0, kRed, 0)));
    EXPECT_FALSE(group.ToggleObject(Object(4, 0, kRed, 0)));
    EXPECT_TRUE(group.IsEmpty());

    // Op-masks 0 and 1 summarise as mixed; all 1 as 1.
    group.ToggleObject(Object(4, 0, kRed, 0));
    group.ToggleObject(Object(9, 0, kGray, 1));
    EXPECT_TRUE(group.HasOp());  // red leaves a separation at 0
    EXPECT_EQ(group.GetObjectSummary().GetOpMask(), 2);
    iTPDF_SelectionGroup ones(true);
    ones.ToggleObject(Object(1, 0, kGray, 1));
    ones.ToggleObject(Object(2, 0, kRed, 1));
    EXPECT_TRUE(ones.HasOp());
    EXPECT_EQ(ones.GetObjectSummary().GetOpMask(), 1);

    // The op bit: a separation unpainted or at 0, unless a form or OPI image.
    const struct {
        int32_t type;
        TPDF_TintList colors;
        bool op;
    } cases[] = {{0, kGray, false}, {0, kRed, true},          {3, {Paint(0.2), NoPaint(), Paint(1.0)}, true},
                 {6, kRed, false},  {7, kRed, false},         {9, kRed, false},
                 {10, kRed, false}, {11, kRed, false},        {8, kRed, true},
                 {2, {}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(iTPDF_SelectedObjectProps(Object(1, c.type, c.colors)).HasOp(), c.op) << c.type;
    EXPECT_EQ(iTPDF_SelectedObjectProps(Object(1, 0, kRed, 3)).GetOpMask(), 3);

    // Applying: mode 3 keeps op-masks; differing values mark objects.
    group.ApplyObjectProperties(Object(0, 0, kRed, 3, -3, {}));
    EXPECT_FALSE(group.HasChanges());
    group.ApplyObjectProperties(Object(0, 0, kRed, 1, 5, {1}));
    EXPECT_TRUE(group.HasChanges());
    std::vector<TPDF_ModifiedObject> modified;
    group.AppendModifiedObjects(3, modified);
    EXPECT_EQ(modified, (std::vector<TPDF_ModifiedObject>{{3, 4}, {3, 9}}));
    group.ClearModified();
    group.SetObjectOpMask(Object(9, 0, kGray, 0));
    modified.clear();
    group.AppendModifiedObjects(3, modified);
    EXPECT_TRUE(modified.empty());
    EXPECT_TRUE(group.HasChanges());  // stays for the group's life

    std::ostringstream dump;
    group.Dump(dump);
    EXPECT_EQ(dump.str(), " [  objectID 4 objectprops  iTPDF_SelectedObjectProps [ m_flags op-mask op  m_screen 5 "
                          "m_calibrationCurve -3 m_angles ( 1 ) ]  objectID 9 objectprops  "
                          "iTPDF_SelectedObjectProps [ m_flags  m_screen 5 m_calibrationCurve -3 m_angles ( 1 ) ]  "
                          "summary  iTPDF_SelectedObjectProps [ m_flags op-mask op  m_screen -3 "
                          "m_calibrationCurve -3 m_angles (  ) ]  ] ");
    VX_LogCapture log;
    EXPECT_THROW(group.SetObjectOpMask(Object(77, 0, kGray, 0)), GLIB_FatalException);
}

TEST(iTPDF_SelectionGroup, BoundariesTrapsAndOrientation)
{
    iTPDF_SelectedColorsTable table(3);
    iTPDF_SelectionGroup group(false);
    const TPDF_BoundaryID ab(Ids{1}, Ids{2});
    const TPDF_BoundaryID cd(Ids{3}, Ids{4});
    EXPECT_EQ(group.ToggleBoundary(ab, kRed, kBlue, true, table), 0);
    EXPECT_EQ(group.ToggleBoundary(cd, kBlue, kRed, false, table), 0);
    EXPECT_EQ(group.SetTrapFromMark(Trap(cd), kBlue, kRed, false, table), 1);
    EXPECT_EQ(group.SetTrapFromMark(Trap(cd), kBlue, kRed, false, table), 0);
    int32_t traps = -1;
    int32_t others = -1;
    group.CountBoundaries(&traps, &others);
    EXPECT_EQ(traps, 1);
    EXPECT_EQ(others, 1);

    // Orientation restored only for the member selected in reverse order.
    std::vector<TPDF_BoundaryID> trapped;
    std::vector<TPDF_BoundaryID> untrapped;
    group.AppendBoundaries(&trapped, &untrapped, true);
    ASSERT_EQ(trapped.size(), 1u);
    ASSERT_EQ(untrapped.size(), 1u);
    EXPECT_EQ(TPDF_MakeTrapTag(trapped[0]), "VAXO_t4_3");
    EXPECT_EQ(TPDF_MakeTrapTag(untrapped[0]), "VAXO_t1_2");
    trapped.clear();
    group.AppendBoundaries(&trapped, nullptr, false);
    EXPECT_EQ(TPDF_MakeTrapTag(trapped[0]), "VAXO_t3_4");

    // A record that sets nothing changes nothing.
    TPDF_TrapMark nothing;
    nothing.m_Colors.assign(3, TPDF_TintRecord{0.0, 0, TPDF_TintKindAbsent});
    const TPDF_TrapMark before = group.GetTrapMark(cd, table);
    EXPECT_EQ(group.ApplyTrapProperties(nothing, table), 0);
    EXPECT_FALSE(group.HasChanges());
    EXPECT_EQ(group.GetTrapMark(cd, table), before);
    // A complete record traps the other member; the trapped one, whose
    // direction 1 in group order it already has, does not change.
    EXPECT_EQ(group.ApplyTrapProperties(Trap(TPDF_BoundaryID(), 1), table), 1);
    EXPECT_TRUE(group.HasChanges());
    std::vector<TPDF_SelectedTrapRef> changed;
    group.AppendChangedTraps(2, changed, true);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].first, 2);
    EXPECT_EQ(TPDF_MakeTrapTag(changed[0].second), "VAXO_t1_2");
    // The record's direction is kept as the member's own order sees it.
    EXPECT_EQ(group.GetTrapMark(ab, table).m_Direction, 1);
    EXPECT_EQ(group.GetTrapMark(cd, table).m_Direction, 0);
    EXPECT_EQ(group.GetGroupTrapMark(table).m_Direction, 1);

    // Removing a trapped member gives 2, an untrapped one 1.
    EXPECT_EQ(group.UntrapBoundary(ab), 2);
    EXPECT_EQ(group.ToggleBoundary(ab, kRed, kBlue, true, table), 1);
    EXPECT_EQ(group.ToggleBoundary(cd, kBlue, kRed, false, table), 2);
    EXPECT_TRUE(group.IsEmpty());
    std::ostringstream dump;
    group.Dump(dump);
    EXPECT_EQ(dump.str(), " <empty> ");
}

TEST(TPDF_SelectionList, GroupingCountsAndCopies)
{
    // The base key maker keeps every object in the null key's group.
    TPDF_SelectionList plain(3, TPDF_GetBaseKeyMaker());
    plain.ToggleObject(Object(1, 0, kRed));
    plain.ToggleObject(Object(2, 3, kBlue));
    EXPECT_EQ(plain.GetNumGroups(), 1u);
    EXPECT_EQ(plain.GetNumObjectsInGroup(0), 2);

    TPDF_SelectionList list(3, Editor());
    EXPECT_TRUE(list.ToggleObject(Object(7, 0, kRed)));
    EXPECT_FALSE(list.ToggleObject(Object(7, 0, kRed)));
    EXPECT_EQ(list.GetNumObjects(), 0);
    EXPECT_EQ(list.GetNumGroups(), 1u);  // empty until removed
    EXPECT_EQ(list.GetGroupOfObject(Object(7, 0, kBlue)), 1u);

    // (A, B) and (B, A) share a group, the second in reverse.
    const TPDF_BoundaryID first(Ids{1}, Ids{2});
    const TPDF_BoundaryID second(Ids{3}, Ids{4});
    EXPECT_TRUE(list.ToggleBoundary(first, kRed, kBlue));
    EXPECT_TRUE(list.ToggleBoundary(second, kBlue, kRed));
    EXPECT_EQ(list.GetNumGroups(), 2u);
    EXPECT_EQ(list.GetGroupOfBoundary(kBlue, kRed), 1u);
    TPDF_BoundaryList untrapped;
    list.GetBoundariesOfGroup(1, nullptr, &untrapped);
    ASSERT_EQ(untrapped->size(), 2u);
    EXPECT_EQ(TPDF_MakeTrapTag((*untrapped)[0]), "VAXO_t1_2");
    EXPECT_EQ(TPDF_MakeTrapTag((*untrapped)[1]), "VAXO_t4_3");
    EXPECT_EQ(list.GetNumBoundaries(), 2);

    // Two trap-ID lists give two groups; the same list finds its group.
    EXPECT_TRUE(list.ToggleTrappedBoundary(TPDF_BoundaryID(Ids{5}, Ids{6}), {11, 12}, kRed, kBlue, kRed, kBlue));
    EXPECT_TRUE(list.ToggleTrappedBoundary(TPDF_BoundaryID(Ids{7}, Ids{8}), {13}, kRed, kBlue, kRed, kBlue));
    EXPECT_TRUE(list.ToggleTrappedBoundary(TPDF_BoundaryID(Ids{9}, Ids{10}), {11, 12}, kBlue, kRed, kBlue, kRed));
    EXPECT_EQ(list.GetNumGroups(), 4u);
    EXPECT_EQ(list.GetGroupOfTrappedBoundary({11, 12}, kRed, kBlue), 2u);
    EXPECT_EQ(list.GetGroupOfTrappedBoundary({13}, kBlue, kRed), 3u);
    EXPECT_EQ(list.GetGroupOfTrappedBoundary({14}, kBlue, kRed), 4u);
    list.SetTrappedBoundaryTrap(Trap(TPDF_BoundaryID(Ids{5}, Ids{6})), {11, 12}, kRed, kBlue, kRed, kBlue);
    EXPECT_EQ(list.GetNumTraps(), 1);
    EXPECT_EQ(list.GetNumBoundaries(), 4);
    int32_t traps = 0;
    int32_t others = 0;
    list.GetGroupTrapCounts(2, &traps, &others);
    EXPECT_EQ(traps, 1);
    EXPECT_EQ(others, 1);

    // A copy shares the core until one of them changes.
    const TPDF_SelectionList copy = list;
    const std::string before = DumpOf(list);
    EXPECT_EQ(copy.GetShareCount(), 2u);
    list.SetSelectedGroup(0);
    EXPECT_EQ(copy.GetShareCount(), 2u);  // the same value copies nothing
    list.SetSelectedGroup(2);
    EXPECT_EQ(copy.GetShareCount(), 1u);
    list.ToggleObject(Object(8, 1, kGray));
    list.UntrapAll();
    EXPECT_EQ(DumpOf(copy), before);
    EXPECT_EQ(copy.GetNumTraps(), 1);
    EXPECT_EQ(list.GetNumTraps(), 0);
    EXPECT_EQ(list.GetNumBoundaries(), 5);

    // Empty groups go; the selected index follows its group.
    list.SetSelectedGroup(1);
    list.RemoveEmptyGroups();
    EXPECT_EQ(list.GetNumGroups(), 4u);
    EXPECT_EQ(list.GetSelectedGroup(), 0u);
    EXPECT_EQ(list.GetGroupOfBoundary(kRed, kBlue), 0u);

    VX_LogCapture log;
    EXPECT_THROW(list.GetNumObjectsInGroup(4), GLIB_FatalException);
    EXPECT_THROW(list.UpdateObject(Object(99, 0, kRed)), GLIB_FatalException);
    EXPECT_THROW(list.SetBoundaryTrap(Trap(TPDF_BoundaryID(Ids{40}, Ids{41})), kRed, kBlue), GLIB_FatalException);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, L"invalid group index 4");
}

TEST(TPDF_SelectionList, RemoveEmptyGroupsKeepsTheSelectedGroup)
{
    TPDF_SelectionList list(3, Editor());
    list.ToggleObject(Object(1, 0, kRed));
    list.ToggleObject(Object(2, 1, kRed));
    list.ToggleObject(Object(1, 0, kRed));  // G0 empty
    list.SetSelectedGroup(1);
    list.RemoveEmptyGroups();
    EXPECT_EQ(list.GetNumGroups(), 1u);
    EXPECT_EQ(list.GetSelectedGroup(), 0u);
    int32_t type = -1;
    TPDF_TintList color;
    list.GetGroupTypeAndColor(0, type, color);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(color, kRed);

    // Selected group removed: the one before it is selected.
    TPDF_SelectionList more(3, Editor());
    for (int32_t type2 = 0; type2 < 4; ++type2)
        more.ToggleObject(Object(type2 + 1, type2, kRed));
    more.ToggleObject(Object(3, 2, kRed));
    more.SetSelectedGroup(2);
    more.RemoveEmptyGroups();
    EXPECT_EQ(more.GetSelectedGroup(), 1u);
    EXPECT_EQ(more.GetNumGroups(), 3u);
}

TEST(TPDF_SelectionList, UpdateApplyAndChanges)
{
    TPDF_SelectionList list(3, Editor());
    list.ToggleObject(Object(1, 0, kRed));
    list.ToggleObject(Object(2, 0, kBlue));
    list.ToggleObject(Object(3, 0, kGray, 0, 4));
    EXPECT_TRUE(list.HasScreens());
    // A new key: the new group stands right after the group the object left.
    list.UpdateObject(Object(1, 3, kRed));
    EXPECT_EQ(list.GetNumGroups(), 4u);
    EXPECT_EQ(list.GetGroupOfObject(Object(1, 3, kRed)), 1u);
    EXPECT_EQ(list.GetNumObjectsInGroup(0), 0);
    // An existing key: moved there.
    list.UpdateObject(Object(2, 3, kRed));
    EXPECT_EQ(list.GetNumObjectsInGroup(1), 2);
    EXPECT_EQ(list.GetNumObjects(), 3);
    EXPECT_EQ(*list.GetObjectIDsOfGroup(1), (Ids{1, 2}));
    EXPECT_EQ(*list.GetObjectIDs(false), (Ids{1, 2, 3}));

    list.ApplyObjectPropertiesToGroup(1, Object(0, 3, kRed, 1, 6));
    EXPECT_TRUE(list.HasObjectChanges());
    std::vector<TPDF_ModifiedObject> modified;
    list.GetModifiedObjects(modified, true);
    EXPECT_EQ(modified, (std::vector<TPDF_ModifiedObject>{{1, 1}, {1, 2}}));
    const TSIF_ObjectSpec spec = list.GetObjectSpec({1, 2});
    EXPECT_EQ(spec.GetElementType(), 3);
    EXPECT_EQ(spec.GetMode(), 1);
    EXPECT_EQ(spec.GetColorants(), kRed);
    EXPECT_EQ(list.GetGroupObjectSpec(1).GetMode(), 1);
    EXPECT_TRUE(list.GroupHasOp(1));
    list.ResetObjectChanges();
    EXPECT_FALSE(list.HasChanges());
    list.GetModifiedObjects(modified, false);
    EXPECT_TRUE(modified.empty());
    EXPECT_TRUE(list.GroupHasChanges(1));
    list.MarkAllObjectsModified();
    list.GetModifiedObjects(modified, false);
    EXPECT_EQ(modified.size(), 3u);

    // Traps applied to a group, listed, untrapped by list.
    const TPDF_BoundaryID ab(Ids{1}, Ids{2});
    const TPDF_BoundaryID cd(Ids{3}, Ids{4});
    list.ToggleBoundary(ab, kRed, kGray);
    list.ToggleBoundary(cd, kGray, kRed);
    const uint32_t group = list.GetGroupOfBoundary(kRed, kGray);
    list.ApplyTrapPropertiesToGroup(group, Trap(TPDF_BoundaryID()));
    EXPECT_EQ(list.GetNumTraps(), 2);
    EXPECT_EQ(list.GetNumBoundaries(), 0);
    EXPECT_TRUE(list.HasTrapChanges());
    std::vector<TPDF_SelectedTrapRef> changed;
    list.GetChangedTraps(changed);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(TPDF_MakeTrapTag(changed[1].second), "VAXO_t4_3");
    EXPECT_EQ(list.GetTrapMark(changed[0]).m_Width, 0.25);
    list.ResetTrapChanges();
    list.GetChangedTraps(changed);
    EXPECT_TRUE(changed.empty());
    TPDF_TintList a;
    TPDF_TintList b;
    EXPECT_FALSE(list.GetGroupBoundaryColors(group, a, b, true));
    EXPECT_EQ(a, kRed);
    list.UntrapBoundaries({cd});
    EXPECT_EQ(list.GetNumTraps(), 1);
    EXPECT_EQ(list.GetNumBoundaries(), 1);
    TPDF_BoundaryList trapped;
    TPDF_BoundaryList untrapped;
    list.GetBoundaries(&trapped, &untrapped);
    EXPECT_EQ(*trapped, (std::vector<TPDF_BoundaryID>{ab}));
    EXPECT_EQ(*untrapped, (std::vector<TPDF_BoundaryID>{cd}));
}

TEST(TPDF_SelectionList, DumpsByteForByte)
{
    TPDF_SelectionList list(3, Editor());
    list.ToggleObject(Object(5, 0, kRed, 1));
    list.ToggleBoundary(TPDF_BoundaryID(Ids{1}, Ids{2}), kRed, kBlue);
    EXPECT_EQ(DumpOf(list),
              " TPDF_SelectionList [ internal TPDF SelectionList Core [  Group Map contains 2 objects Group List : [ "
              " #0 [ 0001::0000:0000:0000:0000:ffffffff,  [  objectID 5 objectprops  iTPDF_SelectedObjectProps [ "
              "m_flags op-mask op  m_screen -3 m_calibrationCurve -3 m_angles (  ) ]  summary  "
              "iTPDF_SelectedObjectProps [ m_flags  m_screen -3 m_calibrationCurve -3 m_angles (  ) ]  ]  ]  "
              "#1 [ 0003::0000:0001:0000:0000:ffffffff,  [ Not yet implemented ]  ]  ] selected group : 0 "
              "has property changes : 0 has trap property changes : 0 objects count : 1 traps count : 0 "
              "boundaries count : 1 has screens : 0 ]  ] ");
    EXPECT_EQ(DumpOf(TPDF_SelectionList()),
              " TPDF_SelectionList [ internal TPDF SelectionList Core [  Group Map contains 0 objects Group List : [ "
              " ] selected group : 0 has property changes : 0 has trap property changes : 0 objects count : 0 "
              "traps count : 0 boundaries count : 0 has screens : 0 ]  ] ");
}

TEST(TPDF_SelectionList, AFailedChangeLeavesListAndCopiesUnchanged)
{
    TPDF_SelectionList list(3, TPDF_GetBaseKeyMaker());
    // 65534 colours, each met by an object selected and unselected again:
    // room for one more.
    for (int32_t i = 0; i < 65533; ++i) {
        const TSIF_ObjectSpec spec = Object(1, 0, {Paint((i % 200) * 0.005), Paint((i / 200 % 200) * 0.005),
                                                   Paint((i / 40000) * 0.005 + 0.5)});
        list.ToggleObject(spec);
        list.ToggleObject(spec);
    }
    list.RemoveEmptyGroups();
    list.ToggleObject(Object(1, 0, kRed));
    list.ToggleBoundary(TPDF_BoundaryID(Ids{2}, Ids{3}), kRed, kRed);
    const TPDF_SelectionList copy = list;
    const std::string before = DumpOf(list);

    const TPDF_TintList newA = {Paint(0.995), Paint(0.995), Paint(0.995)};
    const TPDF_TintList newB = {Paint(0.99), Paint(0.995), Paint(0.995)};
    try {
        list.ToggleTrappedBoundary(TPDF_BoundaryID(Ids{4}, Ids{5}), {77}, newA, newB, newA, newB);
        ADD_FAILURE() << "no exception";
    } catch (const TPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1200005);
        EXPECT_EQ(e.GetMessage(), L"Cannot select more than 65535 unique colors");
    }
    EXPECT_EQ(DumpOf(list), before);
    EXPECT_EQ(DumpOf(copy), before);
    EXPECT_EQ(list.GetNumBoundaries(), 1);
    EXPECT_EQ(list.GetGroupOfTrappedBoundary({77}, kRed, kRed), list.GetNumGroups());
    // The colour the failed change met first was not kept: one more fits.
    EXPECT_TRUE(list.ToggleObject(Object(9, 2, newB)));
    EXPECT_THROW(list.ToggleObject(Object(10, 2, newA)), TPDF_Exception);
    EXPECT_EQ(list.GetNumObjects(), 2);
    EXPECT_EQ(copy.GetNumObjects(), 1);
}

TEST(TPDF_SelectionList, RandomChangesAgreeWithAPlainModel)
{
    // The model: objects by ID with their key, boundaries with their key
    // and trap state, and the group keys in list order.
    struct Key {
        int kind, a, b;
        bool operator==(const Key&) const = default;
    };
    const TPDF_TintList colors[] = {kRed, kBlue, kGray, {Paint(0.2), Paint(0.0), NoPaint()}};
    std::map<int32_t, Key> objects;
    std::map<std::pair<int32_t, int32_t>, std::pair<Key, bool>> boundaries;
    std::vector<Key> groups;
    const auto groupOf = [&](const Key& key) {
        return static_cast<uint32_t>(std::find(groups.begin(), groups.end(), key) - groups.begin());
    };
    const auto members = [&](const Key& key) {
        int n = 0;
        for (const auto& [id, k] : objects)
            n += k == key;
        for (const auto& [b, entry] : boundaries)
            n += entry.first == key;
        return n;
    };

    std::mt19937 random(12345);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    TPDF_SelectionList list(3, Editor());
    std::vector<std::pair<TPDF_SelectionList, std::string>> copies;
    for (int step = 0; step < 3000; ++step) {
        const int what = pick(8);
        if (what <= 2) {  // toggle an object
            const int32_t id = pick(40) + 1;
            const int type = pick(3);
            const int color = pick(4);
            const Key key{1, type, color};
            const auto found = objects.find(id);
            if (found != objects.end()) {
                const Key held = found->second;
                EXPECT_FALSE(list.ToggleObject(Object(id, held.a, colors[held.b])));
                objects.erase(found);
            } else {
                EXPECT_TRUE(list.ToggleObject(Object(id, type, colors[color])));
                if (groupOf(key) == groups.size())
                    groups.push_back(key);
                objects[id] = key;
            }
        } else if (what == 3 && !objects.empty()) {  // update an object
            auto it = objects.begin();
            std::advance(it, pick(static_cast<int>(objects.size())));
            const Key key{1, pick(3), pick(4)};
            list.UpdateObject(Object(it->first, key.a, colors[key.b]));
            if (!(key == it->second) && groupOf(key) == groups.size())
                groups.insert(groups.begin() + groupOf(it->second) + 1, key);
            it->second = key;
        } else if (what == 4) {  // toggle a boundary
            const int32_t low = pick(6) + 1;
            const int32_t high = pick(6) + 10;
            int ca = pick(4);
            int cb = pick(4);
            const TPDF_BoundaryID boundary(Ids{low}, Ids{high});
            const auto found = boundaries.find({low, high});
            if (found != boundaries.end()) {
                ca = found->second.first.a;
                cb = found->second.first.b;
            }
            // The model names a boundary group by its pair of colours.
            const bool added = list.ToggleBoundary(boundary, colors[ca], colors[cb]);
            EXPECT_EQ(added, found == boundaries.end());
            if (added) {
                const uint32_t group = list.GetGroupOfBoundary(colors[ca], colors[cb]);
                const Key key{3, std::min(ca, cb), std::max(ca, cb)};
                if (groupOf(key) == groups.size())
                    groups.push_back(key);
                EXPECT_EQ(group, groupOf(key));
                boundaries[{low, high}] = {key, false};
            } else {
                boundaries.erase(found);
            }
        } else if (what == 5 && !boundaries.empty()) {  // trap one
            auto it = boundaries.begin();
            std::advance(it, pick(static_cast<int>(boundaries.size())));
            const Key key = it->second.first;
            list.SetBoundaryTrap(Trap(TPDF_BoundaryID(Ids{it->first.first}, Ids{it->first.second})),
                                 colors[key.a], colors[key.b]);
            it->second.second = true;
        } else if (what == 6) {
            if (pick(2)) {
                list.UntrapAll();
                for (auto& [b, entry] : boundaries)
                    entry.second = false;
            } else {
                list.RemoveEmptyGroups();
                groups.erase(std::remove_if(groups.begin(), groups.end(), [&](const Key& k) { return members(k) == 0; }),
                             groups.end());
            }
        } else if (what == 7 && copies.size() < 20) {
            copies.emplace_back(list, DumpOf(list));
        }

        // Counts, the object index and the group order agree.
        ASSERT_EQ(list.GetNumObjects(), static_cast<int32_t>(objects.size())) << step;
        int32_t traps = 0;
        for (const auto& [b, entry] : boundaries)
            traps += entry.second;
        ASSERT_EQ(list.GetNumTraps(), traps) << step;
        ASSERT_EQ(list.GetNumBoundaries(), static_cast<int32_t>(boundaries.size()) - traps) << step;
        ASSERT_EQ(list.GetNumGroups(), groups.size()) << step;
        Ids ids;
        for (const auto& [id, key] : objects) {
            ids.push_back(id);
            ASSERT_EQ(list.GetGroupOfObject(Object(id, key.a, colors[key.b])), groupOf(key)) << step;
        }
        ASSERT_EQ(*list.GetObjectIDs(true), ids) << step;
    }
    // No change of the list reached a copy made earlier.
    for (const auto& [copy, dump] : copies)
        EXPECT_EQ(DumpOf(copy), dump);
}

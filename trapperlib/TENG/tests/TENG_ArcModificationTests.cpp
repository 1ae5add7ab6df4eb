// Changing the arcs of a spath: split-only and region changes over a stretch,
// counted arcs, removal and one-sided changes with the outline mark, a
// missing begin ID, whole-ring changes, begin marks and the trial rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TENG/core/TENG_ArcModification.h"
#include "TENG/core/TENG_ArcTable.h"
#include "TENG_RegionTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TENG_ArcEnd EndAt(int32_t seg, double t, TENG_Point p, int32_t id = -1)
{
    TENG_ArcEnd e;
    e.id = id;
    e.position.seg = seg;
    e.position.t = t;
    e.point = p;
    return e;
}

// Object 1 (order 1) with the square 0..100 as spath 0, region 1 on its
// right; object 2 (order 2) with a small square as spath 1, painted later.
class TENG_ArcModificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.Object(1, 1, 0, {1.0f});
        page.Object(2, 2, 0, {0.5f});
        page.Rect(1, 0, 0, 100, 100, 1);
        page.Rect(2, 150, 150, 160, 160, 2);
    }

    struct ArcView {
        int32_t right, left, spec, outline, counted;
    };
    std::vector<ArcView> Arcs(int32_t spath)
    {
        std::vector<ArcView> out;
        for (int32_t a = page.c.Spath(spath).firstArc; a >= 0; a = page.c.arcTable.At(a).next) {
            const TENG_ArcRecord& r = page.c.arcTable.At(a);
            out.push_back({r.right, r.left, r.spec, r.outline, r.counted});
        }
        return out;
    }

    TENG_RegionPage page{1};
};

// Rect(0,0,100,100) runs (0,0) up to (0,100), right to (100,100), down to
// (100,0) and back.
TEST_F(TENG_ArcModificationTest, SplitOnlyThenOverlapCountsTheCoveredStretch)
{
    TENG_ArcEnd b = EndAt(1, 0.5, {50, 100}), e = EndAt(2, 0.5, {100, 50});
    int32_t ba = -1, ea = -1;
    modarc(page.c, 0, b, e, 1, 2, 2, ba, ea);
    ASSERT_EQ(page.c.Spath(0).arcCount, 2);
    EXPECT_EQ(page.c.arcTable.At(ba).arcbeg, b.id);
    EXPECT_EQ(page.c.arcTable.At(ea).arcbeg, e.id);
    for (const ArcView& v : Arcs(0)) {
        EXPECT_EQ(v.right, 1);
        EXPECT_EQ(v.left, 0);
    }

    // The same stretch by its IDs: object 2 paints over it on both sides.
    const int32_t stop = modarc(page.c, 0, b, e, 2, 2, 2, ba, ea);
    EXPECT_EQ(stop, ea);
    EXPECT_EQ(page.c.Spath(0).arcCount, 2);
    const TENG_ArcRecord& changed = page.c.arcTable.At(ba);
    EXPECT_EQ(changed.right, 2);
    EXPECT_EQ(changed.left, 2);
    EXPECT_EQ(changed.spec & 1, 1);
    EXPECT_EQ(changed.counted, 1);
    const TENG_ArcRecord& other = page.c.arcTable.At(ea);
    EXPECT_EQ(other.right, 1);
    EXPECT_EQ(other.counted, 0);
    EXPECT_EQ(page.c.Spath(0).countedArcs, 1);
    EXPECT_EQ(page.c.countedArcs, 1);
    EXPECT_EQ(page.c.fullyCountedArcs, 0);

    // A region painted below the spath's object counts nothing.
    TENG_ArcEnd b2 = EndAt(0, 0.5, {0, 50}), e2 = EndAt(1, 0.25, {25, 100});
    page.c.Object(2).order = 0;
    modarc(page.c, 0, b2, e2, 2, 2, 2, ba, ea);
    EXPECT_EQ(page.c.countedArcs, 1);
}

TEST_F(TENG_ArcModificationTest, TypesRemoveOrChangeOneSideWithTheOutlineMark)
{
    struct Case {
        int type;
        ArcView want;  // the modified arc
    };
    const Case cases[] = {
        {0, {1, 0, -1, 0, 0}},
        {3, {2, 0, 0, 1, 1}},
        {4, {1, 2, 0, 1, 0}},
        {5, {2, 2, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        TENG_RegionPage p(1);
        p.Object(1, 1, 0, {1.0f});
        p.Object(2, 2, 0, {0.5f});
        p.Rect(1, 0, 0, 100, 100, 1);
        TENG_ArcEnd b = EndAt(1, 0.5, {50, 100}), e = EndAt(2, 0.5, {100, 50});
        int32_t ba = -1, ea = -1;
        modarc(p.c, 0, b, e, k.type, 2, 2, ba, ea);
        const TENG_ArcRecord& r = p.c.arcTable.At(ba);
        EXPECT_EQ(r.right, k.want.right) << "type " << k.type;
        EXPECT_EQ(r.left, k.want.left) << "type " << k.type;
        EXPECT_EQ(r.spec, k.want.spec) << "type " << k.type;
        EXPECT_EQ(r.outline, k.want.outline) << "type " << k.type;
        EXPECT_EQ(r.counted, k.want.counted) << "type " << k.type;
        EXPECT_EQ(p.c.arcTable.At(ea).right, 1) << "type " << k.type;  // past the end: untouched
    }
}

TEST_F(TENG_ArcModificationTest, MissingBeginIdIsLoggedAndSplitByPosition)
{
    VX_LogCapture log;
    TENG_ArcEnd b = EndAt(1, 0.5, {50, 100}, 77), e = EndAt(2, 0.5, {100, 50});
    int32_t ba = -1, ea = -1;
    modarc(page.c, 0, b, e, 1, 0, 0, ba, ea);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, L"ERROR IN modarc. ARC ID 77 NOT FOUND");
    EXPECT_EQ(page.c.Spath(0).arcCount, 2);
    EXPECT_NE(b.id, 77);
    EXPECT_EQ(page.c.arcTable.At(ba).position.seg, 1);
}

TEST_F(TENG_ArcModificationTest, WholeRingChangesEveryArcAndCountsTheSpathFull)
{
    TENG_ArcEnd b = EndAt(1, 0.5, {50, 100}), e = EndAt(2, 0.5, {100, 50});
    int32_t ba = -1, ea = -1;
    modarc(page.c, 0, b, e, 1, 0, 0, ba, ea);
    TENG_ModifyWholeRing(page.c, 0, 2, 0, 0);  // nothing to paint
    EXPECT_EQ(Arcs(0)[0].right, 1);
    TENG_ModifyWholeRing(page.c, 0, 2, 2, 2);
    for (const ArcView& v : Arcs(0)) {
        EXPECT_EQ(v.right, 2);
        EXPECT_EQ(v.left, 2);
        EXPECT_EQ(v.counted, 1);
    }
    EXPECT_EQ(page.c.fullyCountedArcs, 2);
    TENG_ModifyWholeRing(page.c, 0, 0, 0, 0);
    for (const ArcView& v : Arcs(0))
        EXPECT_EQ(v.spec, -1);
}

TEST_F(TENG_ArcModificationTest, BeginMarksWaitAndSettle)
{
    TENG_ArcEnd at = EndAt(1, 0.5, {50, 100});
    int32_t arc = -1;
    TENG_MarkArcBegin(page.c, 0, at, 1, 1, arc);
    EXPECT_EQ(page.c.arcTable.At(arc).ref, 1);
    EXPECT_EQ(page.c.arcTable.At(arc).spec, -2);
    EXPECT_EQ(page.c.arcTable.At(arc).outline, 1);
    const int32_t id = at.id;
    TENG_MarkArcBegin(page.c, 0, at, -1, 2, arc);  // by its ID now: no split
    EXPECT_EQ(at.id, id);
    EXPECT_EQ(page.c.Spath(0).arcCount, 1);
    EXPECT_EQ(page.c.arcTable.At(arc).spec, 0);  // sides 1 and 0 differ
    EXPECT_EQ(page.c.arcTable.At(arc).outline, 0);
    // A removed arc stays removed.
    page.c.arcTable.At(arc).spec = -1;
    TENG_MarkArcBegin(page.c, 0, at, 1, 0, arc);
    EXPECT_EQ(page.c.arcTable.At(arc).spec, -1);
}

TEST_F(TENG_ArcModificationTest, TrialRulesKeepTheTrialSideAndCountNothing)
{
    page.c.incrementalBase = 1;
    const int32_t T = page.c.trialObjectId;
    TENG_ArcRecord& arc = page.c.arcTable.At(page.c.Spath(1).firstArc);
    arc.right = 0;
    arc.left = T;
    TENG_ModifyWholeRing(page.c, 1, 2, 1, 1);
    EXPECT_EQ(arc.right, 1);  // the old right was empty beside the trial object
    EXPECT_EQ(arc.left, T);
    EXPECT_EQ(arc.counted, 0);
    // Normal mode would paint object 1 under object 2's outline on both sides.
    page.c.incrementalBase = 0;
    arc.right = 0;
    arc.left = 0;
    TENG_ModifyWholeRing(page.c, 1, 2, 1, 1);
    EXPECT_EQ(arc.right, 1);
    EXPECT_EQ(arc.left, 1);
}

} // namespace

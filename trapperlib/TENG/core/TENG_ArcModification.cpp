#include "TENG/core/TENG_ArcModification.h"

#include <string>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_RegionRowIndex.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrialJournals.h"

namespace {

struct ModFlags {
    bool right, left, outline;
};

ModFlags FlagsOf(int type)
{
    switch (type) {
    case 2: return {true, true, false};
    case 3: return {true, false, true};
    case 4: return {false, true, true};
    case 5: return {true, true, true};
    default: return {false, false, false};
    }
}

bool Incremental(const TENG_EngineContext& c) { return c.incrementalBase > 0; }

int32_t LocateBegin(TENG_EngineContext& c, int32_t spath, TENG_ArcEnd& at, int32_t from = -1)
{
    TENG_Ring ring(c, spath);
    int32_t arc = -1;
    if (at.id != -1) {
        arc = ring.FindArcIndex(at.id);
        if (arc < 0) {
            const std::string text = "ERROR IN modarc. ARC ID " + std::to_string(at.id) + " NOT FOUND";
            GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), "TENG_AllAna", __LINE__);
        }
    }
    if (arc < 0) {
        const int32_t holder = ring.FindArcAtPosition(at.position, from);
        arc = ring.SplitArc(holder, at.position, at.point, at.crossing, static_cast<int16_t>(c.Spath(spath).flag));
    }
    at.id = c.arcTable.At(arc).arcbeg;
    return arc;
}

bool IsTarget(const TENG_EngineContext& c, int32_t region)
{
    return TENG_AnyInSameGroup(c, region, c.incrementalTargetCount, c.incrementalTargets);
}

// The side rules of a trial insertion.
void TrialSides(TENG_EngineContext& c, TENG_ArcRecord& arc, const ModFlags& f, int32_t newRight, int32_t newLeft)
{
    const int32_t T = c.trialObjectId, H = c.incrementalHitId;
    const int32_t oldRight = arc.right, oldLeft = arc.left;
    bool rightTookOver = false;
    if (f.right) {
        if (oldRight == T) {
            if (IsTarget(c, newRight))
                arc.right = H;
        } else if (newRight == T && IsTarget(c, oldRight)) {
            if (!f.left || !IsTarget(c, oldLeft)) {
                arc.right = H;
                rightTookOver = f.left;
            }
        } else if ((oldLeft == T || oldLeft == H) && oldRight == 0 && newRight != T && newRight != H) {
            arc.right = newRight;
        }
    }
    if (f.left && !rightTookOver) {
        if ((oldLeft == T && IsTarget(c, newLeft)) || (newLeft == T && IsTarget(c, oldLeft)))
            arc.left = H;
        else if ((arc.right == T || arc.right == H) && oldLeft == 0 && newLeft != T && newLeft != H)
            arc.left = newLeft;
    }
}

void CountArc(TENG_EngineContext& c, int32_t spath, TENG_SpathRecord& s, TENG_ArcRecord& arc)
{
    if (arc.counted)
        return;
    if (spath < c.JournalLimit())
        TENG_JournalSpath(c, spath);
    arc.counted = 1;
    ++s.countedArcs;
    ++c.countedArcs;
    if (s.countedArcs == s.arcCount)
        c.fullyCountedArcs += s.arcCount;
}

// One arc of a modification (type 0 or 2..5).
void ModifyArc(TENG_EngineContext& c, int32_t spath, int32_t a, int type, const ModFlags& f, bool count,
               int32_t newRight, int32_t newLeft)
{
    const bool journaled = spath < c.JournalLimit();
    if (Incremental(c)) {
        if (journaled)
            c.arcTable.SaveArc(a);
        TENG_ArcRecord& arc = c.arcTable.At(a);
        if (f.outline)
            arc.outline = 1;
        if (count)
            CountArc(c, spath, c.Spath(spath), arc);
        if (arc.spec < 0)
            return;
        if (type == 0) {
            arc.spec = -1;
            return;
        }
        TrialSides(c, arc, f, newRight, newLeft);
        TENG_ArcRecord& after = c.arcTable.At(a);
        if (TENG_SameRegion(c, after.right, after.left, true))
            after.spec = static_cast<int16_t>(after.spec | 1);
        else
            after.spec = static_cast<int16_t>(after.spec & ~1);
        return;
    }
    // The arc's new fields are worked out before it is saved: an arc that the
    // modification leaves as it was needs no copy in the journal (outlines
    // laid one on another pass over the same older arcs again and again,
    // most of them already as the modification would make them).
    TENG_ArcRecord& arc = c.arcTable.At(a);
    const bool counts = count && !arc.counted;
    const int8_t outline = f.outline ? int8_t{1} : arc.outline;
    int16_t spec = arc.spec;
    int32_t right = arc.right, left = arc.left;
    if (spec >= 0) {
        if (type == 0) {
            spec = -1;
        } else {
            // A mix of objects this arc would get as a new row is the row
            // an arc got already where one holds the same objects.
            TENG_RegionRowIndex& rows = TENG_RegionRowIndex::Instance();
            if (f.right) {
                const int32_t before = c.regionColours.count;
                right = rows.Keep(c, TENG_OverlapRegion(c, newRight, arc.right), before);
            }
            if (f.left) {
                const int32_t before = c.regionColours.count;
                left = rows.Keep(c, TENG_OverlapRegion(c, newLeft, arc.left), before);
            }
            spec = TENG_SameRegion(c, right, left, true) ? static_cast<int16_t>(spec | 1)
                                                          : static_cast<int16_t>(spec & ~1);
        }
    }
    if (!counts && outline == arc.outline && spec == arc.spec && right == arc.right && left == arc.left)
        return;
    if (journaled)
        c.arcTable.SaveArc(a);
    arc.outline = outline;
    if (counts)
        CountArc(c, spath, c.Spath(spath), arc);
    arc.spec = spec;
    arc.right = right;
    arc.left = left;
}

bool CountTest(const TENG_EngineContext& c, int32_t spath, const ModFlags& f, int32_t newRight)
{
    return !Incremental(c) && f.right && TENG_RegionCoversSpath(c, spath, newRight);
}

} // namespace

bool TENG_RegionCoversSpath(const TENG_EngineContext& c, int32_t spath, int32_t region)
{
    const int32_t object = c.subPaths.At<TENG_SpathRecord>(spath).object;
    if (object <= 0 || object >= c.objects.count || region == 0)
        return false;
    const TENG_ObjectRecord& o = c.objects.At<TENG_ObjectRecord>(object);
    if (region > 0)
        return region < c.objects.count && c.objects.At<TENG_ObjectRecord>(region).order > o.order;
    if (TENG_IsGeneratedId(region))
        return false;
    return (o.description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint) != 0 &&
           TENG_IsObjectCoveredBy(c, object, region);
}

int32_t modarc(TENG_EngineContext& c, int32_t spath, TENG_ArcEnd& begin, TENG_ArcEnd& end, int type,
               int32_t newRight, int32_t newLeft, int32_t& beginArc, int32_t& endArc)
{
    const int effective = type == 5 ? 2 : type;
    ModFlags f = FlagsOf(type);
    beginArc = LocateBegin(c, spath, begin);
    endArc = LocateBegin(c, spath, end);
    if (type == 1 || (newRight == 0 && newLeft == 0 && type != 0))
        return beginArc;
    const bool count = CountTest(c, spath, f, newRight);
    TENG_Ring ring(c, spath);
    int32_t a = beginArc;
    // Bounded by the ring's arc count.
    for (int32_t steps = c.Spath(spath).arcCount; a != endArc && steps > 0; --steps) {
        ModifyArc(c, spath, a, effective, f, count, newRight, newLeft);
        a = ring.Successor(a);
    }
    return a;
}

int32_t TENG_MarkArcBegin(TENG_EngineContext& c, int32_t spath, TENG_ArcEnd& at, int g, int outline, int32_t& arc,
                          int32_t from)
{
    arc = LocateBegin(c, spath, at, from);
    if (spath < c.JournalLimit())
        c.arcTable.SaveArc(arc);
    TENG_ArcRecord& r = c.arcTable.At(arc);
    if (g != 0) {
        r.ref = static_cast<int8_t>(g);
        if (g > 0 && r.spec != -1)
            r.spec = -2;
        else if (g == -1 && r.spec == -2)
            r.spec = TENG_SameRegion(c, r.right, r.left, true) ? 1 : 0;
    }
    if (outline != 0)
        r.outline = outline == 1 ? 1 : 0;
    return arc;
}

void TENG_ModifyWholeRing(TENG_EngineContext& c, int32_t spath, int type, int32_t newRight, int32_t newLeft)
{
    if (type == 1)
        return;
    if ((type == 2 || type == 5) && newRight == 0 && newLeft == 0)
        return;
    const ModFlags f = FlagsOf(type);
    const bool count = CountTest(c, spath, f, newRight);
    const int effective = type == 5 ? 2 : type;
    const int32_t n = c.Spath(spath).arcCount;
    int32_t a = c.Spath(spath).firstArc;
    for (int32_t i = 0; i < n && a >= 0; ++i) {
        ModifyArc(c, spath, a, effective, f, count, newRight, newLeft);
        a = c.arcTable.At(a).next;
    }
}

namespace {

// TENG_ModifyArcRun's walk; with `stop`, it also ends before the first arc
// after beginArc that stop holds for, or on coming round to beginArc.
void ModifyRun(TENG_EngineContext& c, int32_t spath, int32_t beginArc, int32_t endArc, int type, int32_t newRight,
               int32_t newLeft, bool (*stop)(const void* data, int32_t arc), const void* data)
{
    if (type == 1 || (newRight == 0 && newLeft == 0 && type != 0))
        return;
    const ModFlags f = FlagsOf(type);
    const bool count = CountTest(c, spath, f, newRight);
    const int effective = type == 5 ? 2 : type;
    TENG_Ring ring(c, spath);
    int32_t a = beginArc;
    for (int32_t steps = c.Spath(spath).arcCount; steps > 0 && a >= 0; --steps) {
        ModifyArc(c, spath, a, effective, f, count, newRight, newLeft);
        a = ring.Successor(a);
        if (endArc < 0 || endArc == beginArc || a == endArc)
            break;
        if (stop != nullptr && (a == beginArc || stop(data, a)))
            break;
    }
}

} // namespace

void TENG_ModifyArcRun(TENG_EngineContext& c, int32_t spath, int32_t beginArc, int32_t endArc, int type,
                       int32_t newRight, int32_t newLeft)
{
    ModifyRun(c, spath, beginArc, endArc, type, newRight, newLeft, nullptr, nullptr);
}

void TENG_ModifyArcRunUntil(TENG_EngineContext& c, int32_t spath, int32_t beginArc, int32_t endArc, int type,
                            int32_t newRight, int32_t newLeft, bool (*stop)(const void* data, int32_t arc),
                            const void* data)
{
    ModifyRun(c, spath, beginArc, endArc, type, newRight, newLeft, stop, data);
}

#include "TENG/trapgen/TENG_DecideTrap.h"

#include <algorithm>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_DecisionScratch.h"
#include "TENG/trapgen/TENG_DecisionSides.h"
#include "TENG/trapgen/TENG_GeneratedStacks.h"
#include "TENG/trapgen/TENG_SideColorRules.h"
#include "TENG/trapgen/TENG_SideColors.h"

namespace {

bool TypeIsTrapped(int32_t type) { return type == 0 || type == 2 || type == 3 || type == 4; }

// Steps 6 and 7 for one side: -1 fine, else the status to refuse with.
int32_t CheckSide(const TENG_SideObjects& side)
{
    for (int32_t i = 0; i < side.count; ++i)
        if (!TypeIsTrapped(side.described[static_cast<std::size_t>(i)].type) ||
            (side.described[static_cast<std::size_t>(i)].flags & TENG_kObjectSeeThrough) != 0)
            return TENG_TDS_NeverTrapped;
    if (side.count == 1 && (side.described[0].flags & TENG_kObjectNoTrapAlone) != 0)
        return TENG_TDS_Nothing;
    return -1;
}

// The stacks of a generated region over the engine's region tables: each
// stack region is built for one question and the tables are cut back after.
class ContextStacks : public TENG_StackSource
{
public:
    ContextStacks(TENG_EngineContext& c, TENG_DecisionScratch& s, int32_t boundaryObject, int32_t stackedBase,
                  int32_t other, bool stackedFirst, const TENG_TrapSettings& settings)
        : m_C(c), m_S(s), m_Object(boundaryObject), m_Base(stackedBase), m_Other(other), m_First(stackedFirst),
          m_Settings(settings)
    {
    }

    int32_t DecideStack(int32_t k, TENG_TrapDecisionOutput& out) override
    {
        int32_t region = 0;
        if (!Build(k, region))
            return -1;
        const int32_t r = TENG_DecideTrap(m_C, m_Object, m_First ? region : m_Other, m_First ? m_Other : region,
                                          m_Settings, out, 1);
        Release();
        return r;
    }

    bool CompareStack(int32_t k, int32_t& comparison) override
    {
        int32_t region = 0;
        if (!Build(k, region))
            return false;
        float* ca = m_S.stackColours[0].data();
        float* cb = m_S.stackColours[1].data();
        const int32_t ok = TENG_SideColors(m_C, m_Object, m_First ? region : m_Other, m_First ? m_Other : region, ca,
                                           cb, TENG_SCM_ExtrasByPaintingOrder);
        Release();
        if (!ok)
            return false;
        comparison = TENG_CompareDarkness(m_C.separationCount, TENG_DecisionRecords(m_C), ca, cb);
        return true;
    }

private:
    bool Build(int32_t k, int32_t& region)
    {
        m_Rows = m_C.regionColours.count;
        m_Ids = m_C.generatedIds.count;
        m_Members = m_C.generatedMembers.count;
        if (k <= 0) {
            region = m_Base;
            return true;
        }
        if (TENG_RegionOfObjects(m_C, m_S.stackList.data(), k, region))
            return true;
        Release();
        return false;
    }

    void Release()
    {
        m_C.regionColours.count = std::min(m_C.regionColours.count, m_Rows);
        m_C.generatedIds.count = std::min(m_C.generatedIds.count, m_Ids);
        m_C.generatedMembers.count = std::min(m_C.generatedMembers.count, m_Members);
    }

    TENG_EngineContext& m_C;
    TENG_DecisionScratch& m_S;
    int32_t m_Object, m_Base, m_Other;
    bool m_First;
    const TENG_TrapSettings& m_Settings;
    int32_t m_Rows = 0, m_Ids = 0, m_Members = 0;
};

} // namespace

bool TENG_ImagesDiffer(TENG_EngineContext& context, const int32_t* objectsA, int32_t countA, const int32_t* objectsB,
                       int32_t countB)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    TENG_SideObjects* lists[2] = {&s.sideLists[0], &s.sideLists[1]};
    const int32_t* objects[2] = {objectsA, objectsB};
    const int32_t counts[2] = {countA, countB};
    for (int32_t side = 0; side < 2; ++side) {
        TENG_SideObjects& l = *lists[side];
        l.count = std::clamp(counts[side], 0, static_cast<int32_t>(l.described.size()));
        for (int32_t i = 0; i < l.count; ++i)
            l.described[static_cast<std::size_t>(i)] = TENG_DescribeObject(context, objects[side][i]);
    }
    const TENG_DecisionSide da{1, nullptr, lists[0]->described.data(), lists[0]->count};
    const TENG_DecisionSide db{2, nullptr, lists[1]->described.data(), lists[1]->count};
    return TENG_ImagesDiffer(da, db);
}

void TENG_LimitWidthByStrokes(TENG_EngineContext& context, int32_t a, int32_t b, const TENG_TrapSettings& settings,
                              double direction, double& width, double& height)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    TENG_ListSideObjects(context, TENG_BaseRegionId(context, a), false, s.sideLists[0]);
    TENG_ListSideObjects(context, TENG_BaseRegionId(context, b), false, s.sideLists[1]);
    const TENG_DecisionSide da{a, nullptr, s.sideLists[0].described.data(), s.sideLists[0].count};
    const TENG_DecisionSide db{b, nullptr, s.sideLists[1].described.data(), s.sideLists[1].count};
    TENG_LimitWidthByStrokes(da, db, settings, direction, width, height);
}

namespace {

// The page's records when they cover every separation, else the scratch's
// copy padded with Transparent records.
const TENG_SeparationRecord* DecisionRecords(const TENG_EngineContext& context, TENG_DecisionScratch& s)
{
    const std::vector<TENG_SeparationRecord>& page = context.parameters.separationRecords;
    const std::size_t n = s.records.size();
    if (n > 0 && page.size() >= n)
        return page.data();
    for (std::size_t i = 0; i < n; ++i)
        s.records[i] = i < page.size() ? page[i] : TENG_SeparationRecord{};
    return s.records.data();
}

} // namespace

const TENG_SeparationRecord* TENG_DecisionRecords(TENG_EngineContext& context)
{
    return DecisionRecords(context, TENG_DecisionScratch::Of(context));
}

int32_t TENG_DecideTrap(TENG_EngineContext& context, int32_t boundaryObject, int32_t a, int32_t b,
                        const TENG_TrapSettings& settings, TENG_TrapDecisionOutput& out, int32_t plain)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = context.separationCount;
    out.status = TENG_TDS_Nothing;
    if (a == b)
        return 0;
    float* colourA = s.decideColours[0].data();
    float* colourB = s.decideColours[1].data();
    const TENG_SeparationRecord* records = DecisionRecords(context, s);

    if (settings.keepAwayMode) {
        const int32_t ra = TENG_BaseRegionId(context, a);
        const int32_t rb = TENG_BaseRegionId(context, b);
        if (!TENG_RawColourOfRegion(context, ra, colourA) || !TENG_RawColourOfRegion(context, rb, colourB))
            return 0;
        if (!TENG_DecideKeepAway(n, colourA, colourB, settings, records, out))
            return 0;
        out.path = TENG_TDP_KeepAway;
        out.status = TENG_TDS_Vector;
        return 1;
    }
    if (!plain && (TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b)))
        return TENG_DecideGeneratedTrap(context, boundaryObject, a, b, settings, out);
    out.generated = 0;

    TENG_SideObjects& sideA = s.decideSides[0];
    TENG_SideObjects& sideB = s.decideSides[1];
    TENG_ListSideObjects(context, a, true, sideA);
    int32_t refusal = CheckSide(sideA);
    if (refusal < 0) {
        TENG_ListSideObjects(context, b, true, sideB);
        refusal = CheckSide(sideB);
    }
    if (refusal >= 0) {
        out.status = refusal;
        return 0;
    }
    std::fill(colourA, colourA + n, 0.0f);
    std::fill(colourB, colourB + n, 0.0f);
    if (!TENG_SideColors(context, boundaryObject, a, b, colourA, colourB, TENG_SCM_ExtrasByPaintingOrder))
        return 0;
    const TENG_DecisionSide da{a, colourA, sideA.described.data(), sideA.count};
    const TENG_DecisionSide db{b, colourB, sideB.described.data(), sideB.count};
    return TENG_DecideSides(n, records, settings, da, db, s.eligible.data(), out);
}

int32_t TENG_DecideGeneratedTrap(TENG_EngineContext& context, int32_t boundaryObject, int32_t a, int32_t b,
                                 const TENG_TrapSettings& settings, TENG_TrapDecisionOutput& out)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = context.separationCount;
    const int32_t ra = TENG_BaseRegionId(context, a);
    const int32_t rb = TENG_BaseRegionId(context, b);
    if (ra == rb)
        return 0;
    int32_t na = 0, nb = 0;
    TENG_MembersOfGeneratedPair(context, a, b, s.extras[0], na, s.extras[1], nb);
    if (na <= 0 && nb <= 0)
        return TENG_DecideTrap(context, boundaryObject, ra, rb, settings, out, 1);
    if (na > 0 && nb > 0)
        return 0;
    const bool stackedFirst = na > 0;
    const int32_t stackedBase = stackedFirst ? ra : rb;
    const int32_t other = stackedFirst ? rb : ra;
    const int32_t* extras = stackedFirst ? s.extras[0] : s.extras[1];
    const int32_t extraCount = stackedFirst ? na : nb;

    // The list: the stacked side's base objects (at most n), then its extras.
    int32_t m = 0, types = 0;
    TENG_ObjectsOfRegion(context, stackedBase, m, s.stackList.data(), types, nullptr, n, false);
    m = std::clamp(m, 0, n);
    int32_t total = m;
    for (int32_t e = 0; e < extraCount && total < s.ListCapacity(); ++e)
        s.stackList[static_cast<std::size_t>(total++)] = extras[e];

    ContextStacks stacks(context, s, boundaryObject, stackedBase, other, stackedFirst, settings);
    return TENG_DecideGeneratedStacks(n, m, total, stackedFirst, stacks, out, s.trialTints.data(),
                                      s.trialFlags.data());
}

#include "TENG/core/TENG_BoundaryColours.h"

#include <algorithm>

#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_PropertyFilters.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TPDF/TPDF_BoundaryID.h"

namespace {

// One side's colour while it is computed.
struct SideColour {
    std::vector<double> tints;
    std::vector<uint8_t> painted;
    std::vector<int32_t> kinds;

    void Reset(int32_t n, int32_t kind)
    {
        tints.assign(static_cast<std::size_t>(n), 0.0);
        painted.assign(static_cast<std::size_t>(n), 0);
        kinds.assign(static_cast<std::size_t>(n), kind);
    }
};

void Unknown(int32_t n, double* tints, uint8_t* painted, int32_t* kinds)
{
    for (int32_t s = 0; s < n; ++s) {
        tints[s] = 0.0;
        painted[s] = 0;
        kinds[s] = -1;
    }
}

// A region's colour as the similarity test compares it.
struct RegionLook {
    bool incomplete = false;
    std::vector<int32_t> marker;
    std::vector<uint8_t> step;
    bool showsColour = false;
    // Working arrays of the region's colour.
    std::vector<float> colour;
    std::vector<int32_t> objects;
};

bool ReadLook(const TENG_EngineContext& c, int32_t region, const std::vector<uint8_t>& considered, RegionLook& out)
{
    const int32_t n = c.separationCount;
    std::vector<float>& colour = out.colour;
    std::vector<int32_t>& objects = out.objects;
    colour.assign(static_cast<std::size_t>(n) + 10, 0.0f);
    objects.assign(static_cast<std::size_t>(n) + 10, 0);
    bool incomplete = false;
    if (!TENG_ColourOfRegion(c, TENG_BaseRegionId(c, region), colour.data(), objects.data(), incomplete))
        return false;
    out.incomplete = incomplete;
    out.marker.assign(static_cast<std::size_t>(n), 0);
    out.step.assign(static_cast<std::size_t>(n), 0);
    out.showsColour = incomplete;
    for (int32_t s = 0; s < n; ++s) {
        const std::size_t k = static_cast<std::size_t>(s);
        if (!considered[k])
            continue;
        out.marker[k] = incomplete ? objects[k] : 0;
        out.step[k] = out.marker[k] ? 0 : TENG_TintStep(std::max(0.0f, colour[k]));
        if (out.step[k] != 0)
            out.showsColour = true;
    }
    return true;
}

// TENG_TintStep of a tint below 0 taken as 0; the argument is then at least
// 0.5, where truncation is the floor.
inline uint8_t StepOf(float tint)
{
    const double x = static_cast<double>(std::max(0.0f, tint)) / 0.005 + 0.5;
    return static_cast<uint8_t>(static_cast<int32_t>(x));
}

// Two regions an arc lies between, and which of them looks like side 1.
struct SimilarPair {
    int32_t a, b;
    bool aWithSide1;
    bool operator<(const SimilarPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const SimilarPair& o) const { return a == o.a && b == o.b; }
};

// How each region a similarity search meets compares with the boundary's
// two sides, read once per region: the search visits every arc of the map,
// and most regions border many arcs.
class SimilarLooks {
public:
    static constexpr uint8_t kRead = 1, kReadable = 2, kIncomplete = 4, kLikeSide1 = 8, kLikeSide2 = 16;

    SimilarLooks(const TENG_EngineContext& c, const std::vector<uint8_t>& considered, const RegionLook& side1,
                 const RegionLook& side2)
        : m_Context(c), m_Considered(considered), m_Side1(side1), m_Side2(side2),
          m_Separations(std::max(c.separationCount, 0)), m_Objects(std::max(c.objects.count, 0)),
          m_State(static_cast<std::size_t>(m_Objects) + static_cast<std::size_t>(std::max(c.regionColours.count, 0)),
                  0),
          m_Colour(static_cast<std::size_t>(m_Separations) + 10, 0.0f),
          m_Members(static_cast<std::size_t>(m_Separations) + 10, 0)
    {
    }

    // The flags of a region (not paper): kReadable when its colour can be
    // read, with kIncomplete and the sides its look equals.
    uint8_t Of(int32_t region)
    {
        const int32_t base = TENG_IsGeneratedId(region) ? TENG_BaseRegionId(m_Context, region) : region;
        int64_t slot = -1;
        if (base > 0 && base < m_Objects)
            slot = base;
        else if (base < 0 && -static_cast<int64_t>(base) < static_cast<int64_t>(m_State.size()) - m_Objects)
            slot = m_Objects - static_cast<int64_t>(base);
        if (slot < 0)
            return Read(region);
        uint8_t& state = m_State[static_cast<std::size_t>(slot)];
        if (!state)
            state = Read(region);
        return state;
    }

private:
    // The region's look as ReadLook makes it, compared with the sides as it
    // goes.
    uint8_t Read(int32_t region)
    {
        std::fill(m_Members.begin(), m_Members.end(), 0);
        bool incomplete = false;
        if (!TENG_ColourOfRegion(m_Context, TENG_BaseRegionId(m_Context, region), m_Colour.data(), m_Members.data(),
                                 incomplete))
            return kRead;
        bool like1 = true, like2 = true;
        for (int32_t s = 0; s < m_Separations && (like1 || like2); ++s) {
            const std::size_t k = static_cast<std::size_t>(s);
            int32_t marker = 0;
            uint8_t step = 0;
            if (m_Considered[k]) {
                marker = incomplete ? m_Members[k] : 0;
                step = marker ? 0 : StepOf(m_Colour[k]);
            }
            like1 = like1 && marker == m_Side1.marker[k] && step == m_Side1.step[k];
            like2 = like2 && marker == m_Side2.marker[k] && step == m_Side2.step[k];
        }
        return static_cast<uint8_t>(kRead | kReadable | (incomplete ? kIncomplete : 0) | (like1 ? kLikeSide1 : 0) |
                                    (like2 ? kLikeSide2 : 0));
    }

    const TENG_EngineContext& m_Context;
    const std::vector<uint8_t>& m_Considered;
    const RegionLook& m_Side1;
    const RegionLook& m_Side2;
    int32_t m_Separations;
    int64_t m_Objects;
    std::vector<uint8_t> m_State;  // objects by index, then colour rows
    std::vector<float> m_Colour;
    std::vector<int32_t> m_Members;
};

} // namespace

int32_t TENG_SourceKind(const TENG_EngineContext& context, int32_t object)
{
    const TENG_ObjectRecord& r = context.objects.At<TENG_ObjectRecord>(object);
    if (r.description[TENG_kObjectFlagsWord] & TENG_kFlagComplexBitmap)
        return 2;
    switch (r.description[0]) {
    case 1: case 2: case 3: return 3;
    case 4: case 5: case 6: case 9: return 1;
    default: return 0;
    }
}

void TENG_SideColours(const TENG_EngineContext& context, int32_t* objects, int32_t count, double* tints,
                      uint8_t* painted, int32_t* kinds)
{
    const int32_t n = context.separationCount;
    for (int32_t s = 0; s < n; ++s) {
        tints[s] = 0.0;
        painted[s] = 0;
        kinds[s] = 0;
    }
    if (count <= 0)
        return;
    auto rec = [&](int32_t o) -> const TENG_ObjectRecord& { return context.objects.At<TENG_ObjectRecord>(o); };
    if (count == 1 && !(rec(objects[0]).description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint)) {
        const float* row = TENG_ObjectColourRow(context, objects[0]);
        if (!row) {
            Unknown(n, tints, painted, kinds);
            return;
        }
        for (int32_t s = 0; s < n; ++s) {
            tints[s] = row[s];
            painted[s] = 1;
            kinds[s] = TENG_SourceKind(context, objects[0]);
        }
        return;
    }
    int32_t k = count;
    for (int32_t i = 0; i < count; ++i)
        if (rec(objects[i]).description[TENG_kObjectFlagsWord] & TENG_kFlagComplexBitmap) {
            k = i;
            break;
        }
    for (int32_t i = 0; i < k; ++i) {
        int32_t top = i;
        for (int32_t j = i + 1; j < k; ++j)
            if (rec(objects[j]).order > rec(objects[top]).order)
                top = j;
        std::swap(objects[i], objects[top]);
        const float* row = TENG_ObjectColourRow(context, objects[i]);
        if (!row) {
            Unknown(n, tints, painted, kinds);
            return;
        }
        const int32_t kind = TENG_SourceKind(context, objects[i]);
        for (int32_t s = 0; s < n; ++s)
            if (!painted[s] && row[s] > -0.5f) {
                painted[s] = 1;
                tints[s] = row[s];
                kinds[s] = kind;
            }
    }
    for (int32_t i = k; i < count; ++i) {
        const float* row = TENG_ObjectColourRow(context, objects[i]);
        if (!row) {
            Unknown(n, tints, painted, kinds);
            return;
        }
        for (int32_t s = 0; s < n; ++s)
            if (row[s] > -0.5f) {
                painted[s] = 1;
                tints[s] = std::max(tints[s], static_cast<double>(row[s]));
                kinds[s] = 2;
            }
    }
}

void TENG_GetBoundaryColours(TENG_EngineContext& context, const TPDF_BoundaryID& id, TPDF_TintList& first,
                             TPDF_TintList& second, bool trapColour)
{
    static int32_t fitted = -1;
    static SideColour side[2];
    static std::vector<int32_t> lists[2];
    const int32_t n = context.separationCount;
    if (fitted != n) {
        fitted = n;
        for (auto& l : lists)
            l.assign(static_cast<std::size_t>(n) + 10, 0);
    }
    std::vector<int32_t> ids[2];
    id.GetSides(&ids[0], &ids[1]);
    int32_t count[2] = {0, 0};
    bool known[2] = {true, true};
    for (int k = 0; k < 2; ++k) {
        side[k].Reset(n, 0);
        if (ids[k].empty())
            continue;
        lists[k].resize(std::max(lists[k].size(), ids[k].size()));
        count[k] = static_cast<int32_t>(ids[k].size());
        if (!TENG_GenIDsToIndices(context, count[k], ids[k].data(), lists[k].data())) {
            known[k] = false;
            count[k] = 0;
        }
    }
    if (count[0] > 0 && count[1] > 0)
        TENG_DropUnmatchedLowerMembers(context, lists[0].data(), count[0], lists[1].data(), count[1]);
    for (int k = 0; k < 2; ++k) {
        SideColour& c = side[k];
        if (!known[k])
            Unknown(n, c.tints.data(), c.painted.data(), c.kinds.data());
        else
            TENG_SideColours(context, lists[k].data(), count[k], c.tints.data(), c.painted.data(), c.kinds.data());
        for (int32_t s = 0; s < n; ++s) {
            const std::size_t i = static_cast<std::size_t>(s);
            if (c.painted[i] && c.tints[i] < 1e-6 && c.kinds[i] != -1 && c.kinds[i] != 2)
                c.kinds[i] = 0;
        }
    }
    bool sideFlag = true;
    if (trapColour) {
        const TENG_EngineServices& services = TENG_EngineServices::Instance();
        int32_t owner = 0, a = 0, b = 0, sideCode = 1;
        if (services.TENG_ResolveBoundaryID && services.TENG_ResolveBoundaryID(id, context, owner, a, b, sideCode)) {
            sideFlag = sideCode != 0;
            if (services.TENG_SideColors) {
                std::vector<float> ca(side[0].tints.begin(), side[0].tints.end());
                std::vector<float> cb(side[1].tints.begin(), side[1].tints.end());
                services.TENG_SideColors(context, owner, a, b, ca.data(), cb.data(), 0);
                std::copy(ca.begin(), ca.end(), side[0].tints.begin());
                std::copy(cb.begin(), cb.end(), side[1].tints.begin());
            }
            TENG_ReleaseRegionIDs(context, a, b);
        }
    }
    // The side flag swaps whole colours: tints, painted flags and source
    // kinds of one side always stay together.
    const SideColour& one = sideFlag ? side[0] : side[1];
    const SideColour& two = sideFlag ? side[1] : side[0];
    TENG_PackColourList(n, one.tints.data(), one.painted.data(), first, one.kinds.data());
    TENG_PackColourList(n, two.tints.data(), two.painted.data(), second, two.kinds.data());
}

void TENG_GetSimilarBoundaries(TENG_EngineContext& context, const TPDF_BoundaryID& id, bool allSeparations,
                               std::vector<TPDF_BoundaryID>* trapped, std::vector<TPDF_BoundaryID>* untrapped)
{
    if (trapped)
        trapped->clear();
    if (untrapped)
        untrapped->clear();
    const int32_t n = context.separationCount;
    std::vector<uint8_t> considered(static_cast<std::size_t>(n), 1);
    for (int32_t s = 0; s < n; ++s) {
        const std::size_t k = static_cast<std::size_t>(s);
        const bool transparent =
            k < context.parameters.separationRecords.size() && context.parameters.separationRecords[k].colorantType == 0;
        considered[k] = allSeparations || !transparent ? 1 : 0;
    }
    auto resolve = TENG_EngineServices::Instance().TENG_ResolveBoundaryID;
    int32_t owner = 0, r1 = 0, r2 = 0, sideCode = 0;
    if (!resolve || !resolve(id, context, owner, r1, r2, sideCode))
        return;
    RegionLook side1, side2;
    if (ReadLook(context, r1, considered, side1) && ReadLook(context, r2, considered, side2)) {
        const bool anyGenerated = TENG_IsGeneratedId(r1) || TENG_IsGeneratedId(r2);
        SimilarLooks looks(context, considered, side1, side2);
        std::vector<SimilarPair> pairs;
        // The region pairs of the live arcs first, gathered without a branch
        // on each arc's state: most arcs are dead, and which ones is
        // unpredictable.
        thread_local std::vector<std::pair<int32_t, int32_t>> live;
        const int32_t arcs = context.arcTable.Count();
        live.resize(static_cast<std::size_t>(std::max(arcs, 0)));
        std::size_t liveCount = 0;
        for (int32_t i = 0; i < arcs; ++i) {
            const TENG_ArcRecord& arc = context.arcTable.At(i);
            live[liveCount] = {arc.right, arc.left};
            liveCount += (arc.spec == 0) & (arc.incl <= 0);
        }
        for (std::size_t i = 0; i < liveCount; ++i) {
            const int32_t a = live[i].first, b = live[i].second;
            const RegionLook* compareB = nullptr;
            bool aWithSide1 = true;
            if (a != 0) {
                const uint8_t look = looks.Of(a);
                if (!(look & SimilarLooks::kReadable))
                    continue;
                if ((look & SimilarLooks::kIncomplete) && !side1.incomplete && !side2.incomplete)
                    continue;
                const bool m1 = look & SimilarLooks::kLikeSide1, m2 = look & SimilarLooks::kLikeSide2;
                if (!m1 && !m2)
                    continue;
                aWithSide1 = !m2;
                compareB = m2 ? &side1 : &side2;
            } else {
                if (!side1.showsColour) {
                    compareB = &side2;
                } else if (!side2.showsColour) {
                    compareB = &side1;
                    aWithSide1 = false;
                } else {
                    continue;
                }
            }
            if (b == 0) {
                if (compareB->showsColour)
                    continue;
            } else {
                const uint8_t look = looks.Of(b);
                const uint8_t like = compareB == &side1 ? SimilarLooks::kLikeSide1 : SimilarLooks::kLikeSide2;
                if (!(look & SimilarLooks::kReadable) || bool(look & SimilarLooks::kIncomplete) != compareB->incomplete ||
                    !(look & like))
                    continue;
            }
            pairs.push_back({a, b, aWithSide1});
        }
        // A boundary borders many arcs: each pair of regions is judged and
        // named once.
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        for (const SimilarPair& pair : pairs) {
            const int32_t a = pair.a, b = pair.b;
            if (anyGenerated || TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b)) {
                const bool same = pair.aWithSide1 ? TENG_SameGeneratedSides(context, r1, r2, a, b, true)
                                                  : TENG_SameGeneratedSides(context, r1, r2, b, a, true);
                if (!same)
                    continue;
            }
            TPDF_BoundaryID found;
            TENG_BoundaryIdOfRegions(context, a, b, found);
            if (context.trapIds.contains(found)) {
                if (trapped)
                    trapped->push_back(found);
            } else if (untrapped) {
                untrapped->push_back(found);
            }
        }
    }
    for (std::vector<TPDF_BoundaryID>* list : {trapped, untrapped})
        if (list) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
    TENG_ReleaseRegionIDs(context, r1, r2);
}

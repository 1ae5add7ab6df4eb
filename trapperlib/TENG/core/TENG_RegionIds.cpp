#include "TENG/core/TENG_RegionIds.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_Ring.h"

void TENG_RegionTables::Clear()
{
    *this = TENG_RegionTables{};
}

int32_t TENG_MakeGeneratedID(TENG_EngineContext& context, int32_t baseId, const int32_t* members, int32_t n)
{
    if (n <= 0)
        return baseId;
    TENG_GVec& ids = context.generatedIds;
    TENG_GVec& memberTable = context.generatedMembers;
    // Room first: a failed growth leaves both tables as they were.
    if (ids.count == ids.allocated)
        ids.Reserve(ids.count + 1);
    memberTable.Reserve(memberTable.count + n);
    const int32_t first = memberTable.count;
    std::memcpy(memberTable.Data<int32_t>() + first, members, static_cast<std::size_t>(n) * sizeof(int32_t));
    memberTable.count += n;
    const int32_t index = ids.count;
    ids.Append<TENG_GeneratedIdRecord>(TENG_GeneratedIdRecord{baseId, first, n});
    return TENG_GeneratedId(index);
}

int32_t TENG_MakeSingleGeneratedID(TENG_EngineContext& context, int32_t object)
{
    return TENG_MakeGeneratedID(context, 0, &object, 1);
}

void TENG_ReleaseRegionIDs(TENG_EngineContext& context, int32_t a, int32_t b)
{
    if (a < 0)
        TENG_ReleaseRegionID(context, a);
    if (b < 0)
        TENG_ReleaseRegionID(context, b);
}

void TENG_ReleaseRegionID(TENG_EngineContext& context, int32_t id)
{
    if (TENG_IsGeneratedId(id)) {
        const int32_t k = TENG_GeneratedIndex(id);
        if (k >= context.generatedIds.count)
            return;
        const TENG_GeneratedIdRecord record = context.generatedIds.At<TENG_GeneratedIdRecord>(k);
        context.generatedIds.count = k;
        if (record.memberCount > 0 && record.firstMember < context.generatedMembers.count)
            context.generatedMembers.count = record.firstMember;
        id = record.baseId;
    }
    if (id < 0 && -id < context.regionColours.count)
        context.regionColours.count = -id;
}

TENG_GeneratedIdRecord& TENG_GeneratedRecord(TENG_EngineContext& context, int32_t id)
{
    return context.generatedIds.At<TENG_GeneratedIdRecord>(TENG_GeneratedIndex(id));
}

const TENG_GeneratedIdRecord& TENG_GeneratedRecord(const TENG_EngineContext& context, int32_t id)
{
    return context.generatedIds.At<TENG_GeneratedIdRecord>(TENG_GeneratedIndex(id));
}

int32_t TENG_BaseRegionId(const TENG_EngineContext& context, int32_t id)
{
    return TENG_IsGeneratedId(id) ? TENG_GeneratedRecord(context, id).baseId : id;
}

namespace {

// The object index of an external ID in the sorted pairs: the last pair of
// the ID, as the dense map keeps the last; -1 when no object has it.
int32_t SparseIndex(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t id)
{
    const auto after = std::upper_bound(pairs.begin(), pairs.end(), id,
                                        [](int32_t v, const std::pair<int32_t, int32_t>& p) { return v < p.first; });
    return after != pairs.begin() && (after - 1)->first == id ? (after - 1)->second : -1;
}

// Whether the ID lies within what the map (or, in its place, the pairs)
// covers; index receives the object index there, -1 for none.
bool LookUpId(const TENG_RegionTables& tables, int32_t id, int32_t& index)
{
    if (!tables.idPairs.empty()) {
        if (id < 0 || id > tables.idPairs.back().first)
            return false;
        index = SparseIndex(tables.idPairs, id);
        return true;
    }
    if (id < 0 || static_cast<std::size_t>(id) >= tables.idMap.size())
        return false;
    index = tables.idMap[static_cast<std::size_t>(id)];
    return true;
}

} // namespace

int32_t TENG_GenIDToIndex(const TENG_EngineContext& context, int32_t externalId)
{
    int32_t index = -1;
    return LookUpId(context.regionTables, externalId, index) ? index : -1;
}

bool TENG_GenIDsToIndices(const TENG_EngineContext& context, int32_t n, const int32_t* ids, int32_t* out)
{
    bool all = true;
    for (int32_t i = 0; i < n; ++i) {
        int32_t index = -1;
        out[i] = LookUpId(context.regionTables, ids[i], index) ? index : -ids[i];
        if (out[i] < 0)
            all = false;
    }
    return all;
}

void TENG_RegionIDsToGenIDs(const TENG_EngineContext& context, int32_t n, const int32_t* ids, int32_t* out)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] = ids[i] > 0 ? context.objects.At<TENG_ObjectRecord>(ids[i]).externalId : -ids[i];
}

void genid2index(TENG_EngineContext& context)
{
    std::vector<int32_t>& map = context.regionTables.idMap;
    map.clear();
    map.shrink_to_fit();
    context.regionTables.idPairs.clear();
    context.regionTables.idPairs.shrink_to_fit();
    const int32_t n = context.objects.count;
    if (n < 2)
        return;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(static_cast<std::size_t>(n - 1));
    bool ascending = true;
    for (int32_t i = 1; i < n; ++i) {
        const int32_t id = context.objects.At<TENG_ObjectRecord>(i).externalId;
        if (!pairs.empty() && id <= pairs.back().first)
            ascending = false;
        pairs.emplace_back(id, i);
    }
    if (!ascending)
        std::sort(pairs.begin(), pairs.end());
    const int64_t largest = pairs.back().first;
    if (2 * static_cast<int64_t>(n) < largest && static_cast<int64_t>(n) + 50000 < largest) {
        // IDs this far apart would make a map mostly of holes, up to 2^31
        // entries: the sorted pairs answer instead (a page whose objects
        // carry such IDs, pst-fractal-doc.pdf page 19, is trapped, not
        // failed). Pairs sorted with their indices give an ID's last pair
        // the largest index, the one the map keeps.
        context.regionTables.idPairs = std::move(pairs);
        return;
    }
    if (largest < 0)
        return;
    map.assign(static_cast<std::size_t>(largest) + 1, -1);
    for (const auto& [id, index] : pairs)
        if (id >= 0)
            map[static_cast<std::size_t>(id)] = index;
}

namespace {

int RegionRowCompare(const int32_t* a, const int32_t* b, int32_t n)
{
    for (int32_t s = 0; s < n; ++s)
        if (a[s] != b[s])
            return a[s] < b[s] ? -1 : 1;
    return 0;
}

} // namespace

void TENG_BuildColourClasses(TENG_EngineContext& context)
{
    TENG_RegionTables& t = context.regionTables;
    const int32_t rows = context.regionColours.count;
    context.classBase = rows;
    context.objectBase = context.objects.count;
    t.classOfRow.assign(static_cast<std::size_t>(std::max(rows, 1)), -1);
    t.firstRowOfClass.clear();
    if (rows <= 1) {
        context.colourClassCount = 0;
        return;
    }
    const int32_t n = context.separationCount;
    std::vector<int32_t> order(static_cast<std::size_t>(rows - 1));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return RegionRowCompare(TENG_RegionRow(context, a), TENG_RegionRow(context, b), n) < 0;
    });
    int32_t classes = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int32_t row = order[i];
        if (i == 0 || RegionRowCompare(TENG_RegionRow(context, order[i - 1]), TENG_RegionRow(context, row), n) != 0) {
            t.firstRowOfClass.push_back(-row);
            ++classes;
        }
        t.classOfRow[static_cast<std::size_t>(row)] = classes - 1;
    }
    context.colourClassCount = classes;
}

int32_t TENG_RegionNumber(const TENG_EngineContext& context, int32_t id)
{
    id = TENG_BaseRegionId(context, id);
    if (id >= 0)
        return id;
    const std::vector<int32_t>& classOfRow = context.regionTables.classOfRow;
    const int32_t row = -id;
    if (row >= context.classBase || static_cast<std::size_t>(row) >= classOfRow.size() ||
        classOfRow[static_cast<std::size_t>(row)] < 0)
        return -1;
    return context.objectBase + classOfRow[static_cast<std::size_t>(row)];
}

namespace {

int32_t GroupRoot(std::vector<int32_t>& parent, int32_t x)
{
    while (parent[static_cast<std::size_t>(x)] != x)
        x = parent[static_cast<std::size_t>(x)];
    return x;
}

} // namespace

void TENG_GroupRegions(TENG_EngineContext& context)
{
    TENG_RegionTables& t = context.regionTables;
    const int32_t objectCount = context.objects.count;
    const int32_t regions = objectCount + context.colourClassCount;
    std::vector<int32_t>& parent = t.groupParent;
    parent.resize(static_cast<std::size_t>(regions) + 2);
    std::iota(parent.begin(), parent.end(), 0);

    for (int32_t o = 1; o < objectCount; ++o) {
        const TENG_ObjectRecord& object = context.Object(o);
        for (int32_t s = object.firstSpath; s < object.firstSpath + object.spathCount; ++s) {
            if (s < 0 || s >= context.subPaths.count)
                continue;
            TENG_Ring ring(context, s);
            const int32_t first = ring.FirstArc(true);
            for (int32_t a = first; a >= 0;) {
                const TENG_ArcRecord& arc = context.arcTable.At(a);
                if (arc.spec == 0 && arc.ref <= 0) {
                    const int32_t ra = TENG_BaseRegionId(context, arc.right);
                    const int32_t la = TENG_BaseRegionId(context, arc.left);
                    const int32_t na = ra != 0 ? TENG_RegionNumber(context, ra) : -1;
                    const int32_t nb = la != 0 ? TENG_RegionNumber(context, la) : -1;
                    if (na >= 0 && nb >= 0 && na < regions && nb < regions && na != nb &&
                        TENG_RegionsLookTheSame(context, ra, la)) {
                        const int32_t x = GroupRoot(parent, na), y = GroupRoot(parent, nb);
                        if (x != y)
                            parent[static_cast<std::size_t>(std::max(x, y))] = std::min(x, y);
                    }
                }
                a = ring.NextArc(a, true);
                if (a == first)
                    break;
            }
        }
    }

    std::vector<int32_t> members(static_cast<std::size_t>(regions), 0);
    for (int32_t r = regions - 1; r >= 0; --r) {
        const int32_t root = GroupRoot(parent, r);
        parent[static_cast<std::size_t>(r)] = root;
        if (root != r)
            ++members[static_cast<std::size_t>(root)];
    }
    t.groups.assign(1, TENG_RegionGroup{0, 0});
    t.groupMembers.clear();
    std::vector<int32_t> groupOf(static_cast<std::size_t>(regions), 0);
    for (int32_t r = 0; r < regions; ++r)
        if (members[static_cast<std::size_t>(r)] > 0) {
            groupOf[static_cast<std::size_t>(r)] = static_cast<int32_t>(t.groups.size());
            t.groups.push_back(TENG_RegionGroup{0, 0});
        }
    if (t.groups.size() > 1) {
        std::vector<std::vector<int32_t>> lists(t.groups.size());
        for (int32_t r = 0; r < regions; ++r) {
            const int32_t g = groupOf[static_cast<std::size_t>(parent[static_cast<std::size_t>(r)])];
            if (g == 0)
                continue;
            std::vector<int32_t>& list = lists[static_cast<std::size_t>(g)];
            if (r < objectCount) {
                list.push_back(r);
            } else {
                const int32_t row = -t.firstRowOfClass[static_cast<std::size_t>(r - objectCount)];
                int32_t count = 0, typeCount = 0;
                std::vector<int32_t> objects(static_cast<std::size_t>(context.separationCount) + 10);
                TENG_ObjectsOfRegion(context, -row, count, objects.data(), typeCount, nullptr,
                                     static_cast<int32_t>(objects.size()), true);
                list.insert(list.end(), objects.begin(),
                            objects.begin() + std::min<int32_t>(count, static_cast<int32_t>(objects.size())));
            }
        }
        for (int32_t r = 0; r < regions; ++r) {
            const int32_t g = groupOf[static_cast<std::size_t>(parent[static_cast<std::size_t>(r)])];
            if (g != 0)
                parent[static_cast<std::size_t>(r)] = -g;
        }
        for (std::size_t g = 1; g < lists.size(); ++g) {
            std::vector<int32_t>& list = lists[g];
            std::stable_sort(list.begin(), list.end(), [&](int32_t a, int32_t b) {
                return context.Object(a).order < context.Object(b).order;
            });
            list.erase(std::unique(list.begin(), list.end(),
                                   [&](int32_t a, int32_t b) {
                                       return context.Object(a).order == context.Object(b).order;
                                   }),
                       list.end());
            t.groups[g] = TENG_RegionGroup{static_cast<int32_t>(list.size()),
                                           static_cast<int32_t>(t.groupMembers.size())};
            t.groupMembers.insert(t.groupMembers.end(), list.begin(), list.end());
        }
    }
    t.secondGroupParent.resize(static_cast<std::size_t>(objectCount));
    std::iota(t.secondGroupParent.begin(), t.secondGroupParent.end(), 0);
}

void TENG_CountArcsPerRegion(TENG_EngineContext& context)
{
    TENG_RegionTables& t = context.regionTables;
    t.arcsPerObject.assign(static_cast<std::size_t>(context.objects.count), 0);
    if (context.colourClassCount > 0)
        t.arcsPerClass.assign(static_cast<std::size_t>(context.colourClassCount), 0);
    auto count = [&](int32_t id) {
        id = TENG_BaseRegionId(context, id);
        if (id >= 0) {
            if (static_cast<std::size_t>(id) < t.arcsPerObject.size())
                ++t.arcsPerObject[static_cast<std::size_t>(id)];
            return;
        }
        const int32_t number = TENG_RegionNumber(context, id);
        const int32_t c = number - context.objectBase;
        if (number >= 0 && c >= 0 && static_cast<std::size_t>(c) < t.arcsPerClass.size())
            ++t.arcsPerClass[static_cast<std::size_t>(c)];
    };
    for (int32_t i = 0; i < context.arcTable.Count(); ++i) {
        const TENG_ArcRecord& arc = context.arcTable.At(i);
        if (arc.spec != 0 || arc.incl > 0)
            continue;
        count(arc.right);
        count(arc.left);
    }
}

bool TENG_IsRegionUngrouped(const TENG_EngineContext& context, int32_t id)
{
    if (id == 0)
        return true;
    const int32_t number = TENG_RegionNumber(context, id);
    const std::vector<int32_t>& parent = context.regionTables.groupParent;
    if (number < 0 || static_cast<std::size_t>(number) >= parent.size())
        return true;
    return parent[static_cast<std::size_t>(number)] >= 0;
}

int32_t TENG_RegionGroupRepresentative(const TENG_EngineContext&, int32_t object)
{
    return object;
}

void TENG_RegionGroupMembers(const TENG_EngineContext&, int32_t, int32_t& count, const int32_t*& members)
{
    count = 1;
    members = nullptr;
}

int32_t TENG_ArcCountOfRegion(const TENG_EngineContext& context, int32_t id)
{
    const TENG_RegionTables& t = context.regionTables;
    id = TENG_BaseRegionId(context, id);
    if (id >= 0)
        return static_cast<std::size_t>(id) < t.arcsPerObject.size() ? t.arcsPerObject[static_cast<std::size_t>(id)]
                                                                      : 0;
    const int32_t c = TENG_RegionNumber(context, id) - context.objectBase;
    if (c < 0 || static_cast<std::size_t>(c) >= t.arcsPerClass.size())
        return 0;
    return t.arcsPerClass[static_cast<std::size_t>(c)];
}

bool TENG_ReplacementID(TENG_EngineContext& context, int32_t id, int32_t& out)
{
    if (id == 0)
        return true;
    if (id > 0) {
        if (context.Object(id).description[TENG_kObjectFlagsWord] & TENG_kMaskExcluded) {
            out = 0;
            return false;
        }
        return true;
    }
    TENG_RegionScratch& scratch = TENG_RegionScratch::Instance();
    scratch.Fit(context.separationCount);
    std::vector<int32_t>& list = scratch.lists[5];
    int32_t count = 0, typeCount = 0;
    const int32_t capacity = static_cast<int32_t>(list.size());
    TENG_ObjectsOfRegion(context, id, count, list.data(), typeCount, nullptr, capacity, true);
    count = std::min(count, capacity);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (!(context.Object(list[static_cast<std::size_t>(i)]).description[TENG_kObjectFlagsWord] &
              TENG_kMaskExcluded))
            list[static_cast<std::size_t>(kept++)] = list[static_cast<std::size_t>(i)];
    if (kept == count)
        return true;
    int32_t region = 0;
    if (!TENG_RegionOfObjects(context, list.data(), kept, region))
        region = 0;
    out = region;
    return false;
}

void TENG_SubstituteExcludedIDs(TENG_EngineContext& context)
{
    if (context.excludedObjects <= 0)
        return;
    TENG_GVec& log = context.idSubstitutions;
    log.count = 0;
    for (int32_t i = 0; i < context.arcTable.Count(); ++i) {
        TENG_ArcRecord& arc = context.arcTable.At(i);
        int32_t right = arc.right, left = arc.left;
        const bool keepRight = TENG_ReplacementID(context, arc.right, right);
        const bool keepLeft = TENG_ReplacementID(context, arc.left, left);
        if (keepRight && keepLeft)
            continue;
        log.Append<TENG_IdSubstitution>(TENG_IdSubstitution{i, arc.right, arc.left});
        TENG_ArcRecord& changed = context.arcTable.At(i);
        changed.right = right;
        changed.left = left;
        changed.substituted = static_cast<int8_t>((changed.spec & 0xFF) + 10);
        if (TENG_SameRegion(context, right, left, true))
            changed.spec = 5;
    }
    TENG_IdSubstitution* records = log.Data<TENG_IdSubstitution>();
    std::sort(records, records + log.count,
              [](const TENG_IdSubstitution& a, const TENG_IdSubstitution& b) { return a.arc < b.arc; });
}

int32_t TENG_OriginalArcID(const TENG_EngineContext& context, const TENG_ArcRecord& arc, char side)
{
    const bool right = side == 'r';
    if (arc.substituted) {
        const TENG_GVec& log = context.idSubstitutions;
        const TENG_IdSubstitution* records = log.Data<TENG_IdSubstitution>();
        const TENG_IdSubstitution* end = records + log.count;
        const TENG_IdSubstitution* it = std::lower_bound(
            records, end, arc.index, [](const TENG_IdSubstitution& r, int32_t index) { return r.arc < index; });
        if (it != end && it->arc == arc.index)
            return right ? it->oldRight : it->oldLeft;
    }
    return right ? arc.right : arc.left;
}

void TENG_PrintIDList(std::ostream& out, const int32_t* ids, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        out << ids[i] << "  ";
}

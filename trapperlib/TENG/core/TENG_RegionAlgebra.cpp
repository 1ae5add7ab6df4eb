#include "TENG/core/TENG_RegionAlgebra.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TPDF/TPDF_BoundaryID.h"

namespace {

constexpr float kRegionColourTolerance = 1e-6f;
constexpr int32_t kRegionMaxMembers = 10;

int32_t RegionFlags(const TENG_EngineContext& c, int32_t o)
{
    return c.objects.At<TENG_ObjectRecord>(o).description[TENG_kObjectFlagsWord];
}
int32_t RegionOrder(const TENG_EngineContext& c, int32_t o)
{
    return c.objects.At<TENG_ObjectRecord>(o).order;
}
int32_t RegionType(const TENG_EngineContext& c, int32_t o)
{
    return c.objects.At<TENG_ObjectRecord>(o).description[0];
}
int32_t RegionSeps(const TENG_EngineContext& c)
{
    return c.separationCount;
}
int32_t RegionColorantType(const TENG_EngineContext& c, int32_t s)
{
    const auto& records = c.parameters.separationRecords;
    return static_cast<std::size_t>(s) < records.size() ? records[static_cast<std::size_t>(s)].colorantType : 1;
}
bool IsRegionRow(int32_t id)
{
    return id < 0 && !TENG_IsGeneratedId(id);
}
const int32_t* GeneratedMembersOf(const TENG_EngineContext& c, int32_t id, int32_t& n)
{
    if (!TENG_IsGeneratedId(id)) {
        n = 0;
        return nullptr;
    }
    const TENG_GeneratedIdRecord& r = TENG_GeneratedRecord(c, id);
    n = r.memberCount;
    return c.generatedMembers.Data<int32_t>() + r.firstMember;
}

} // namespace

TENG_RegionScratch& TENG_RegionScratch::Instance()
{
    static TENG_RegionScratch scratch;
    return scratch;
}

void TENG_RegionScratch::ResetForTests()
{
    Instance() = TENG_RegionScratch{};
}

void TENG_RegionScratch::Fit(int32_t separations)
{
    if (separations == fitted)
        return;
    const std::size_t n = static_cast<std::size_t>(std::max(separations, 0)) + 10;
    for (auto& l : lists)
        l.assign(2 * n, 0);
    for (auto& c : colours)
        c.assign(n, 0.0f);
    for (auto& o : objects)
        o.assign(n, 0);
    fitted = separations;
}

int32_t TENG_UpperObject(const TENG_GVec& objects, int32_t a, int32_t b)
{
    if (a == 0)
        return b;
    if (b != 0 && objects.At<TENG_ObjectRecord>(a).order < objects.At<TENG_ObjectRecord>(b).order)
        return b;
    return a;
}

int32_t* TENG_RegionRow(TENG_EngineContext& context, int32_t row)
{
    return &context.regionColours.At<int32_t>(row);
}

const int32_t* TENG_RegionRow(const TENG_EngineContext& context, int32_t row)
{
    return &context.regionColours.At<int32_t>(row);
}

const float* TENG_ObjectColourRow(const TENG_EngineContext& context, int32_t object)
{
    const int32_t row = context.objects.At<TENG_ObjectRecord>(object).colourRow;
    if (row < 0 || row >= context.objectColours.count)
        return nullptr;
    return &context.objectColours.At<float>(row);
}

int32_t TENG_NewRegionRow(TENG_EngineContext& context)
{
    TENG_GVec& table = context.regionColours;
    std::memset(table.AppendRaw(), 0, static_cast<std::size_t>(table.recordSize));
    return table.count - 1;
}

// ---------------------------------------------------------------------------
// Composition

namespace {

bool MemberHiddenBySeparations(const TENG_EngineContext& c, const int32_t* row, int32_t m)
{
    const float* colour = TENG_ObjectColourRow(c, m);
    if (!colour)
        return false;
    const int32_t order = RegionOrder(c, m);
    for (int32_t s = 0; s < RegionSeps(c); ++s)
        if (colour[s] >= -0.5f && (row[s] == 0 || RegionOrder(c, row[s]) < order))
            return false;
    return true;
}

int32_t GeneratedOverlap(TENG_EngineContext& c, int32_t a, int32_t b)
{
    int32_t na = 0, nb = 0;
    GeneratedMembersOf(c, a, na);
    GeneratedMembersOf(c, b, nb);
    const int32_t firstA = TENG_IsGeneratedId(a) ? TENG_GeneratedRecord(c, a).firstMember : 0;
    const int32_t firstB = TENG_IsGeneratedId(b) ? TENG_GeneratedRecord(c, b).firstMember : 0;
    const int32_t base = TENG_OverlapRegion(c, TENG_BaseRegionId(c, a), TENG_BaseRegionId(c, b));
    TENG_GVec& ids = c.generatedIds;
    TENG_GVec& members = c.generatedMembers;
    if (na == 0 || nb == 0) {
        // One generated operand: the record first shares its members.
        const int32_t first = na > 0 ? firstA : firstB;
        const int32_t n = na > 0 ? na : nb;
        if (ids.count == ids.allocated)
            ids.Reserve(ids.count + 1);
        members.Reserve(members.count + n);  // room for a copy of the visible ones
        int32_t* shared = members.Data<int32_t>() + first;
        const int32_t hidden = TENG_PruneHiddenMembers(c, base, shared, n);
        if (hidden == 0) {
            const int32_t index = ids.count;
            ids.Append<TENG_GeneratedIdRecord>(TENG_GeneratedIdRecord{base, first, n});
            return TENG_GeneratedId(index);
        }
        if (hidden == n) {
            for (int32_t i = 0; i < n; ++i)
                shared[i] = -shared[i];
            return base;
        }
        const int32_t copy = members.count;
        int32_t* out = members.Data<int32_t>();
        int32_t k = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (out[first + i] > 0)
                out[copy + k++] = out[first + i];
            else
                out[first + i] = -out[first + i];
        }
        members.count += k;
        const int32_t index = ids.count;
        ids.Append<TENG_GeneratedIdRecord>(TENG_GeneratedIdRecord{base, copy, k});
        return TENG_GeneratedId(index);
    }
    // Two generated operands: their members merged by order value.
    if (ids.count == ids.allocated)
        ids.Reserve(ids.count + 1);
    members.Reserve(members.count + na + nb);
    const int32_t start = members.count;
    int32_t* m = members.Data<int32_t>();
    int32_t i = 0, j = 0, k = 0;
    while (i < na || j < nb) {
        const int32_t x = i < na ? m[firstA + i] : 0;
        const int32_t y = j < nb ? m[firstB + j] : 0;
        if (i < na && j < nb && x == y) {
            m[start + k++] = x;
            ++i;
            ++j;
        } else if (j >= nb || (i < na && RegionOrder(c, x) <= RegionOrder(c, y))) {
            m[start + k++] = x;
            ++i;
        } else {
            m[start + k++] = y;
            ++j;
        }
    }
    const int32_t hidden = TENG_PruneHiddenMembers(c, base, m + start, k);
    if (hidden == k)
        return base;
    int32_t kept = 0;
    for (int32_t q = 0; q < k; ++q)
        if (m[start + q] > 0)
            m[start + kept++] = m[start + q];
    members.count = start + kept;
    const int32_t index = ids.count;
    ids.Append<TENG_GeneratedIdRecord>(TENG_GeneratedIdRecord{base, start, kept});
    return TENG_GeneratedId(index);
}

} // namespace

int32_t TENG_OverlapRegion(TENG_EngineContext& context, int32_t a, int32_t b)
{
    const TENG_GVec& objects = context.objects;
    if (a >= 0 && b >= 0)
        return TENG_UpperObject(objects, a, b);
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    if (TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b))
        return GeneratedOverlap(context, a, b);
    const int32_t n = RegionSeps(context);
    if (a < 0 && b < 0) {
        const int32_t row = TENG_NewRegionRow(context);
        int32_t* r = TENG_RegionRow(context, row);
        const int32_t* ra = TENG_RegionRow(context, -a);
        const int32_t* rb = TENG_RegionRow(context, -b);
        for (int32_t s = 0; s < n; ++s)
            r[s] = TENG_UpperObject(objects, ra[s], rb[s]);
        return -row;
    }
    const int32_t rowId = a < 0 ? a : b;
    const int32_t o = a < 0 ? b : a;
    const int32_t order = RegionOrder(context, o);
    const int32_t* r = TENG_RegionRow(context, -rowId);
    bool anyAbove = false, full = true, anyBelow = false;
    for (int32_t s = 0; s < n; ++s) {
        if (r[s] == 0) {
            full = false;
            continue;
        }
        const int32_t os = RegionOrder(context, r[s]);
        anyAbove |= os > order;
        anyBelow |= os < order;
    }
    if (!anyAbove)
        return o;
    if (full && !anyBelow)
        return rowId;
    const int32_t row = TENG_NewRegionRow(context);
    int32_t* out = TENG_RegionRow(context, row);
    r = TENG_RegionRow(context, -rowId);
    for (int32_t s = 0; s < n; ++s)
        out[s] = TENG_UpperObject(objects, r[s], o);
    return -row;
}

int32_t TENG_PruneHiddenMembers(const TENG_EngineContext& context, int32_t base, int32_t* members, int32_t n)
{
    if (base == 0 || n <= 0)
        return 0;
    int32_t hidden = 0;
    if (base > 0) {
        for (int32_t i = 0; i < n; ++i) {
            if (TENG_UpperObject(context.objects, base, members[i]) == members[i])
                break;
            members[i] = -members[i];
            ++hidden;
        }
        return hidden;
    }
    const int32_t* row = TENG_RegionRow(context, -base);
    int32_t lowest = 0, highest = 0;
    bool any = false, full = true;
    for (int32_t s = 0; s < RegionSeps(context); ++s) {
        if (row[s] == 0) {
            full = false;
            continue;
        }
        const int32_t o = RegionOrder(context, row[s]);
        lowest = any ? std::min(lowest, o) : o;
        highest = any ? std::max(highest, o) : o;
        any = true;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t m = members[i];
        const int32_t order = RegionOrder(context, m);
        if (!any || order > highest)
            break;
        bool hide;
        if (order < lowest) {
            if (full)
                hide = true;
            else if (!(RegionFlags(context, m) & TENG_kFlagSeparationPaint))
                hide = false;
            else
                hide = MemberHiddenBySeparations(context, row, m);
        } else {
            hide = MemberHiddenBySeparations(context, row, m);
        }
        if (hide) {
            members[i] = -m;
            ++hidden;
        }
    }
    return hidden;
}

bool TENG_RegionOfObjects(TENG_EngineContext& context, const int32_t* list, int32_t n, int32_t& region)
{
    if (n <= 0) {
        region = 0;
        return true;
    }
    if (n == 1) {
        const int32_t flags = RegionFlags(context, list[0]);
        if (flags & TENG_kMaskGeneratedRegion) {
            region = TENG_MakeSingleGeneratedID(context, list[0]);
            return true;
        }
        if (!(flags & TENG_kFlagSeparationPaint)) {
            region = list[0];
            return true;
        }
    }
    int32_t members[kRegionMaxMembers];
    int32_t memberCount = 0;
    int32_t firstOther = 0;
    bool composite = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t o = list[i];
        const int32_t flags = RegionFlags(context, o);
        if (flags & TENG_kMaskGeneratedRegion) {
            if (memberCount < kRegionMaxMembers)
                members[memberCount++] = o;
            continue;
        }
        if (firstOther != 0 || (flags & TENG_kFlagSeparationPaint)) {
            composite = true;
            if (!TENG_ObjectColourRow(context, o))
                return false;
        }
        if (firstOther == 0)
            firstOther = o;
    }
    int32_t result = firstOther;
    if (composite) {
        for (int32_t i = 0; i < n; ++i)
            if (!(RegionFlags(context, list[i]) & TENG_kMaskGeneratedRegion) && !TENG_ObjectColourRow(context, list[i]))
                return false;
        const int32_t rowIndex = TENG_NewRegionRow(context);
        int32_t* row = TENG_RegionRow(context, rowIndex);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t o = list[i];
            if (RegionFlags(context, o) & TENG_kMaskGeneratedRegion)
                continue;
            const float* colour = TENG_ObjectColourRow(context, o);
            for (int32_t s = 0; s < RegionSeps(context); ++s)
                if (colour[s] > -0.5f && (row[s] == 0 || RegionOrder(context, row[s]) < RegionOrder(context, o)))
                    row[s] = o;
        }
        result = -rowIndex;
    }
    region = memberCount > 0 ? TENG_MakeGeneratedID(context, result, members, memberCount) : result;
    return true;
}

void TENG_ObjectsOfRegion(const TENG_EngineContext& context, int32_t region, int32_t& count, int32_t* objects,
                          int32_t& typeCount, int32_t* types, int32_t capacity, bool append)
{
    count = 0;
    typeCount = 0;
    auto addType = [&](int32_t o) {
        if (!types)
            return;
        const int32_t t = RegionType(context, o);
        for (int32_t i = 0; i < typeCount; ++i)
            if (types[i] == t)
                return;
        if (typeCount < capacity)
            types[typeCount++] = t;
    };
    const int32_t base = TENG_BaseRegionId(context, region);
    if (base > 0) {
        if (capacity > 0)
            objects[0] = base;
        count = 1;
        addType(base);
    } else if (base < 0) {
        const int32_t* row = TENG_RegionRow(context, -base);
        for (int32_t s = 0; s < RegionSeps(context); ++s) {
            const int32_t o = row[s];
            if (o == 0)
                continue;
            bool seen = false;
            for (int32_t t = 0; t < s && !seen; ++t)
                seen = row[t] == o;
            if (seen)
                continue;
            if (count < capacity) {
                objects[count] = o;
                addType(o);
            }
            ++count;
        }
    }
    if (append && TENG_IsGeneratedId(region)) {
        int32_t n = 0;
        const int32_t* m = GeneratedMembersOf(context, region, n);
        for (int32_t i = 0; i < n && count < capacity; ++i) {
            objects[count++] = m[i];
            addType(m[i]);
        }
    }
}

void TENG_DropUnmatchedLowerMembers(const TENG_EngineContext& context, int32_t* a, int32_t& na, int32_t* b,
                                    int32_t& nb)
{
    auto firstImage = [&](const int32_t* l, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            if (RegionFlags(context, l[i]) & TENG_kFlagComplexBitmap)
                return i;
        return -1;
    };
    const int32_t ia = firstImage(a, na), ib = firstImage(b, nb);
    if (ia < 0 || ib < 0)
        return;
    int32_t i = ia, j = ib, wa = ia, wb = ib;
    while (i < na && j < nb) {
        if (a[i] == b[j]) {
            a[wa++] = a[i++];
            b[wb++] = b[j++];
            continue;
        }
        const int32_t oa = RegionOrder(context, a[i]), ob = RegionOrder(context, b[j]);
        if (oa < ob) {
            while (i < na && RegionOrder(context, a[i]) < ob)
                ++i;
        } else if (ob < oa) {
            while (j < nb && RegionOrder(context, b[j]) < oa)
                ++j;
        } else {
            a[wa++] = a[i++];
            b[wb++] = b[j++];
        }
    }
    while (i < na)
        a[wa++] = a[i++];
    while (j < nb)
        b[wb++] = b[j++];
    na = wa;
    nb = wb;
}

void TENG_MembersOfGeneratedPair(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t* outA,
                                 int32_t& na, int32_t* outB, int32_t& nb)
{
    const int32_t* ma = GeneratedMembersOf(context, a, na);
    const int32_t* mb = GeneratedMembersOf(context, b, nb);
    na = std::min(na, kRegionMaxMembers);
    nb = std::min(nb, kRegionMaxMembers);
    std::copy(ma, ma + na, outA);
    std::copy(mb, mb + nb, outB);
    if (na > 0 && nb > 0)
        TENG_DropUnmatchedLowerMembers(context, outA, na, outB, nb);
}

void TENG_BoundaryIdOfRegions(TENG_EngineContext& context, int32_t a, int32_t b, TPDF_BoundaryID& out)
{
    TENG_RegionScratch& scratch = TENG_RegionScratch::Instance();
    scratch.Fit(RegionSeps(context));
    int32_t* la = scratch.lists[0].data();
    int32_t* lb = scratch.lists[1].data();
    const int32_t capacity = RegionSeps(context) + 10;
    int32_t na = 0, nb = 0, types = 0;
    TENG_ObjectsOfRegion(context, a, na, la, types, nullptr, capacity, true);
    TENG_ObjectsOfRegion(context, b, nb, lb, types, nullptr, capacity, true);
    na = std::min(na, capacity);
    nb = std::min(nb, capacity);
    if (TENG_IsGeneratedId(a) && TENG_IsGeneratedId(b))
        TENG_DropUnmatchedLowerMembers(context, la, na, lb, nb);
    int32_t* ea = scratch.lists[2].data();
    int32_t* eb = scratch.lists[3].data();
    TENG_RegionIDsToGenIDs(context, na, la, ea);
    TENG_RegionIDsToGenIDs(context, nb, lb, eb);
    out.Set(ea, static_cast<uint32_t>(na), eb, static_cast<uint32_t>(nb));
}

int32_t TENG_LowestObjectOfRegion(const TENG_EngineContext& context, int32_t region)
{
    if (region >= 0)
        return region;
    if (!TENG_RegionPaintsAllSeparations(context, region))
        return 0;
    TENG_RegionScratch& scratch = TENG_RegionScratch::Instance();
    scratch.Fit(RegionSeps(context));
    int32_t* list = scratch.lists[4].data();
    const int32_t capacity = static_cast<int32_t>(scratch.lists[4].size());
    int32_t n = 0, types = 0;
    TENG_ObjectsOfRegion(context, region, n, list, types, nullptr, capacity, true);
    n = std::min(n, capacity);
    return n > 0 ? *std::min_element(list, list + n) : 0;
}

bool TENG_RegionPaintsAllSeparations(const TENG_EngineContext& context, int32_t region)
{
    const int32_t base = TENG_BaseRegionId(context, region);
    if (base > 0)
        return true;
    if (base == 0)
        return false;
    const int32_t* row = TENG_RegionRow(context, -base);
    for (int32_t s = 0; s < RegionSeps(context); ++s)
        if (row[s] == 0)
            return false;
    return true;
}

bool TENG_SingleObjectDifference(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t& oa,
                                 int32_t& ob)
{
    if (a > 0 && b > 0) {
        oa = a;
        ob = b;
        return true;
    }
    if (a >= 0 || b >= 0)
        return false;
    TENG_RegionScratch& scratch = TENG_RegionScratch::Instance();
    scratch.Fit(RegionSeps(context));
    int32_t* la = scratch.lists[0].data();
    int32_t* lb = scratch.lists[1].data();
    const int32_t capacity = RegionSeps(context) + 10;
    int32_t na = 0, nb = 0, types = 0;
    TENG_ObjectsOfRegion(context, a, na, la, types, nullptr, capacity, true);
    TENG_ObjectsOfRegion(context, b, nb, lb, types, nullptr, capacity, true);
    na = std::min(na, capacity);
    nb = std::min(nb, capacity);
    if (na != nb)
        return false;
    int32_t missing = 0, found = -1;
    for (int32_t i = 0; i < na; ++i) {
        int32_t* end = lb + nb;
        int32_t* it = std::find(lb, end, la[i]);
        if (it != end) {
            *it = lb[--nb];
        } else {
            ++missing;
            found = la[i];
        }
    }
    if (missing != 1 || nb != 1)
        return false;
    const float* ca = TENG_ObjectColourRow(context, found);
    const float* cb = TENG_ObjectColourRow(context, lb[0]);
    if (!ca || !cb)
        return false;
    for (int32_t s = 0; s < RegionSeps(context); ++s)
        if (std::fabs(ca[s] - cb[s]) > kRegionColourTolerance)
            return false;
    oa = found;
    ob = lb[0];
    return true;
}

// ---------------------------------------------------------------------------
// Comparison

namespace {

bool SameMembers(const TENG_EngineContext& c, int32_t a, int32_t b)
{
    if (!TENG_IsGeneratedId(a) || !TENG_IsGeneratedId(b))
        return false;
    int32_t na = 0, nb = 0;
    const int32_t* ma = GeneratedMembersOf(c, a, na);
    const int32_t* mb = GeneratedMembersOf(c, b, nb);
    return na == nb && std::equal(ma, ma + na, mb);
}

} // namespace

bool TENG_SameRegionOfRows(const TENG_EngineContext& context, int32_t a, int32_t b, bool strict)
{
    if (a == b)
        return true;
    if (a >= 0 && b >= 0)
        return false;
    int32_t x = a, y = b;
    const bool generated = TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b);
    if (generated) {
        x = TENG_BaseRegionId(context, a);
        y = TENG_BaseRegionId(context, b);
        if (x == y)
            return strict ? SameMembers(context, a, b) : true;
    }
    if (!IsRegionRow(x) || !IsRegionRow(y))
        return false;
    const int32_t* rx = TENG_RegionRow(context, -x);
    const int32_t* ry = TENG_RegionRow(context, -y);
    if (!std::equal(rx, rx + RegionSeps(context), ry))
        return false;
    return strict && generated ? SameMembers(context, a, b) : true;
}

bool TENG_SameRegionIgnoringTransparent(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    if (a == b)
        return true;
    if (a >= 0 && b >= 0)
        return false;
    if (IsRegionRow(a) && IsRegionRow(b)) {
        const int32_t* ra = TENG_RegionRow(context, -a);
        const int32_t* rb = TENG_RegionRow(context, -b);
        for (int32_t s = 0; s < RegionSeps(context); ++s)
            if (RegionColorantType(context, s) != 0 && ra[s] != rb[s])
                return false;
        return true;
    }
    const int32_t o = a > 0 ? a : b;
    const int32_t r = a > 0 ? b : a;
    if (o <= 0 || !IsRegionRow(r))
        return false;
    const int32_t* row = TENG_RegionRow(context, -r);
    for (int32_t s = 0; s < RegionSeps(context); ++s)
        if (RegionColorantType(context, s) != 0 && row[s] != o)
            return false;
    return true;
}

namespace {

// TENG_BaseRegionId, with the call only for generated IDs.
int32_t GroupBaseOf(const TENG_EngineContext& c, int32_t id)
{
    return TENG_IsGeneratedId(id) ? TENG_BaseRegionId(c, id) : id;
}

// TENG_RegionNumber, with the call only for generated IDs.
int32_t GroupNumberOf(const TENG_EngineContext& c, int32_t id)
{
    if (TENG_IsGeneratedId(id))
        return TENG_RegionNumber(c, id);
    if (id >= 0)
        return id;
    const std::vector<int32_t>& classOfRow = c.regionTables.classOfRow;
    const int32_t row = -id;
    if (row >= c.classBase || static_cast<std::size_t>(row) >= classOfRow.size() ||
        classOfRow[static_cast<std::size_t>(row)] < 0)
        return -1;
    return c.objectBase + classOfRow[static_cast<std::size_t>(row)];
}

// The group test of two base IDs. The region number of a is asked at most
// once (na < -1: not yet), so that a test of one ID against a list finds it
// once.
bool SameGroupOfBases(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t& na)
{
    if (a == 0 || b == 0)
        return a == b;
    if (a == b)
        return true;
    if ((a < 0 && -a >= context.classBase) || (b < 0 && -b >= context.classBase))
        return TENG_SameRegion(context, a, b, true);
    const std::vector<int32_t>& parent = context.regionTables.groupParent;
    if (na < -1)
        na = GroupNumberOf(context, a);
    const int32_t nb = GroupNumberOf(context, b);
    if (na < 0 || nb < 0 || static_cast<std::size_t>(na) >= parent.size() ||
        static_cast<std::size_t>(nb) >= parent.size())
        return false;
    return parent[static_cast<std::size_t>(na)] == parent[static_cast<std::size_t>(nb)];
}

} // namespace

bool TENG_InSameGroup(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    int32_t na = -2;
    return SameGroupOfBases(context, GroupBaseOf(context, a), GroupBaseOf(context, b), na);
}

bool TENG_AnyInSameGroup(const TENG_EngineContext& context, int32_t a, int32_t n, const int32_t* list)
{
    const int32_t base = GroupBaseOf(context, a);
    int32_t na = -2;
    for (int32_t i = 0; i < n; ++i)
        if (SameGroupOfBases(context, base, GroupBaseOf(context, list[i]), na))
            return true;
    return false;
}

bool TENG_SameColourClass(const TENG_EngineContext& context, int32_t a, int32_t b, bool group)
{
    a = TENG_BaseRegionId(context, a);
    b = TENG_BaseRegionId(context, b);
    if (group)
        return TENG_InSameGroup(context, a, b);
    if (a >= 0 || b >= 0)
        return a == b;
    const int32_t* ra = TENG_RegionRow(context, -a);
    const int32_t* rb = TENG_RegionRow(context, -b);
    if (std::equal(ra, ra + RegionSeps(context), rb))
        return true;
    const std::vector<int32_t>& classOfRow = context.regionTables.classOfRow;
    const std::size_t xa = static_cast<std::size_t>(-a), xb = static_cast<std::size_t>(-b);
    return -a < context.classBase && -b < context.classBase && xa < classOfRow.size() && xb < classOfRow.size() &&
           classOfRow[xa] >= 0 && classOfRow[xa] == classOfRow[xb];
}

bool TENG_SameBoundarySides(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t c, int32_t d,
                            bool strip)
{
    if (TENG_SameRegion(context, a, c, true) && TENG_SameRegion(context, b, d, true))
        return true;
    return TENG_SameGeneratedSides(context, a, b, c, d, strip);
}

namespace {

// Drops the members common to both lists (a merge walk by order value).
void StripCommonMembers(const TENG_EngineContext& c, std::vector<int32_t>& x, std::vector<int32_t>& y)
{
    std::vector<int32_t> kx, ky;
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (x[i] == y[j]) {
            ++i;
            ++j;
        } else if (RegionOrder(c, x[i]) <= RegionOrder(c, y[j])) {
            kx.push_back(x[i++]);
        } else {
            ky.push_back(y[j++]);
        }
    }
    kx.insert(kx.end(), x.begin() + static_cast<std::ptrdiff_t>(i), x.end());
    ky.insert(ky.end(), y.begin() + static_cast<std::ptrdiff_t>(j), y.end());
    x.swap(kx);
    y.swap(ky);
}

std::vector<int32_t> MemberList(const TENG_EngineContext& c, int32_t id, int32_t limit)
{
    int32_t n = 0;
    const int32_t* m = GeneratedMembersOf(c, id, n);
    return std::vector<int32_t>(m, m + std::min(n, limit));
}

} // namespace

bool TENG_SameGeneratedSides(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t c, int32_t d,
                             bool strip)
{
    const int32_t all = 0x7FFFFFFF;
    std::vector<int32_t> ma = MemberList(context, a, all), mb = MemberList(context, b, all);
    std::vector<int32_t> mc = MemberList(context, c, all), md = MemberList(context, d, all);
    if (ma.empty() && mb.empty() && mc.empty() && md.empty())
        return true;
    if (strip) {
        const auto diff = [](const std::vector<int32_t>& x, const std::vector<int32_t>& y) {
            return static_cast<int64_t>(x.size()) - static_cast<int64_t>(y.size());
        };
        if (diff(ma, mb) != diff(mc, md))
            return false;
        for (auto* v : {&ma, &mb, &mc, &md})
            if (v->size() > static_cast<std::size_t>(kRegionMaxMembers))
                v->resize(static_cast<std::size_t>(kRegionMaxMembers));
        StripCommonMembers(context, ma, mb);
        StripCommonMembers(context, mc, md);
    }
    return ma == mc && mb == md;
}

// ---------------------------------------------------------------------------
// Colours

bool TENG_IsColourRowBlank(const TENG_EngineContext& context, int32_t row, int32_t n)
{
    if (row < 0 || row >= context.objectColours.count)
        return false;
    const float* colour = &context.objectColours.At<float>(row);
    for (int32_t s = 0; s < n; ++s)
        if (colour[s] > kRegionColourTolerance)
            return false;
    return true;
}

bool TENG_ColourOfRegion(const TENG_EngineContext& context, int32_t region, float* colour, int32_t* objects,
                         bool& incomplete)
{
    const int32_t n = RegionSeps(context);
    incomplete = false;
    const int32_t base = TENG_BaseRegionId(context, region);
    std::fill(colour, colour + n, 0.0f);
    // Whether the object's colour row tells its colour.
    auto known = [&](int32_t o) {
        const TENG_ObjectRecord& r = context.objects.At<TENG_ObjectRecord>(o);
        return (r.description[0] == 0 && TENG_ObjectColourRow(context, o)) || TENG_IsColourRowBlank(context, r.colourRow, n);
    };
    if (base == 0)
        return true;
    if (base > 0) {
        if (RegionType(context, base) == 5)
            return false;
        if (known(base)) {
            const float* c = TENG_ObjectColourRow(context, base);
            std::copy(c, c + n, colour);
        } else {
            incomplete = true;
            if (objects)
                std::fill(objects, objects + n, base);
        }
        return true;
    }
    const int32_t* row = TENG_RegionRow(context, -base);
    for (int32_t s = 0; s < n; ++s) {
        const int32_t o = row[s];
        if (o == 0)
            continue;
        if (RegionType(context, o) == 5)
            return false;
        if (known(o)) {
            colour[s] = TENG_ObjectColourRow(context, o)[s];
        } else {
            incomplete = true;
            if (objects)
                objects[s] = o;
        }
    }
    return true;
}

bool TENG_RawColourOfRegion(const TENG_EngineContext& context, int32_t region, float* colour)
{
    const int32_t n = RegionSeps(context);
    const int32_t base = TENG_BaseRegionId(context, region);
    std::fill(colour, colour + n, 0.0f);
    if (base == 0)
        return true;
    if (base > 0) {
        const float* c = TENG_ObjectColourRow(context, base);
        if (!c)
            return false;
        std::copy(c, c + n, colour);
        return true;
    }
    const int32_t* row = TENG_RegionRow(context, -base);
    for (int32_t s = 0; s < n; ++s) {
        if (row[s] == 0)
            continue;
        const float* c = TENG_ObjectColourRow(context, row[s]);
        if (!c)
            return false;
        colour[s] = c[s];
    }
    return true;
}

namespace {

bool CompareColours(const TENG_EngineContext& context, int32_t a, int32_t b, bool skipTransparent)
{
    if (a == 0 && b == 0)
        return true;
    TENG_RegionScratch& scratch = TENG_RegionScratch::Instance();
    scratch.Fit(RegionSeps(context));
    float* ca = scratch.colours[0].data();
    float* cb = scratch.colours[1].data();
    bool ia = false, ib = false;
    if (!TENG_ColourOfRegion(context, a, ca, nullptr, ia) || !TENG_ColourOfRegion(context, b, cb, nullptr, ib))
        return false;
    if (ia || ib)
        return false;
    for (int32_t s = 0; s < RegionSeps(context); ++s) {
        if (skipTransparent && RegionColorantType(context, s) == 0)
            continue;
        if (std::fabs(ca[s] - cb[s]) > kRegionColourTolerance)
            return false;
    }
    return true;
}

} // namespace

bool TENG_SameColours(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    return CompareColours(context, a, b, false);
}

bool TENG_SameColoursIgnoringTransparent(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    return CompareColours(context, a, b, true);
}

bool TENG_SameRegionOrColours(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    return TENG_SameRegion(context, a, b, true) || TENG_SameColours(context, a, b);
}

bool TENG_RegionsLookTheSame(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    if (context.hasTransparentSeparation)
        return TENG_SameRegionIgnoringTransparent(context, a, b) || TENG_SameColoursIgnoringTransparent(context, a, b);
    return TENG_SameRegion(context, a, b, true) || TENG_SameColours(context, a, b);
}

bool TENG_SameRegionOrColoursIf(const TENG_EngineContext& context, int32_t a, int32_t b, bool colours)
{
    return TENG_SameRegion(context, a, b, true) || (colours && TENG_SameColours(context, a, b));
}

// ---------------------------------------------------------------------------
// Objects

bool TENG_IsObjectCoveredBy(const TENG_EngineContext& context, int32_t object, int32_t region)
{
    const float* colour = TENG_ObjectColourRow(context, object);
    if (TENG_IsGeneratedId(region) || !colour)
        return false;
    const int32_t order = RegionOrder(context, object);
    for (int32_t s = 0; s < RegionSeps(context); ++s) {
        if (colour[s] < -0.5f)
            continue;
        const int32_t on = region > 0 ? region : region == 0 ? 0 : TENG_RegionRow(context, -region)[s];
        if (on == 0 || RegionOrder(context, on) < order)
            return false;
    }
    return true;
}

bool TENG_PaintsOnlyTransparent(const TENG_EngineContext& context, const float* colourRow, int32_t n)
{
    for (int32_t s = 0; s < n; ++s)
        if (colourRow[s] >= -0.5f && RegionColorantType(context, s) != 0)
            return false;
    return true;
}

void TENG_DropTransparentOnlyObjects(const TENG_EngineContext& context, std::vector<int32_t>& externalIds)
{
    externalIds.erase(std::remove_if(externalIds.begin(), externalIds.end(),
                                     [&](int32_t id) {
                                         const int32_t o = TENG_GenIDToIndex(context, id);
                                         return o <= 0 || (RegionFlags(context, o) & TENG_kFlagTransparentOnly);
                                     }),
                      externalIds.end());
}

void TENG_SetSeparationPaint(TENG_EngineContext& context, int32_t object, int32_t& changed)
{
    TENG_ObjectRecord& r = context.Object(object);
    if (r.description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint) {
        changed = 0;
        return;
    }
    if (r.colourRow >= 0 && r.colourRow < context.objectColours.count) {
        const int32_t rowIndex = TENG_NewRegionRow(context);  // may throw: the flag is set after
        int32_t* row = TENG_RegionRow(context, rowIndex);
        float* colour = &context.objectColours.At<float>(r.colourRow);
        for (int32_t s = 0; s < RegionSeps(context); ++s) {
            if (colour[s] >= kRegionColourTolerance) {
                row[s] = object;
            } else {
                colour[s] = -1.0f;
                row[s] = 0;
            }
        }
    }
    context.Object(object).description[TENG_kObjectFlagsWord] |= TENG_kFlagSeparationPaint;
    changed = 1;
}

void TENG_ClearSeparationPaint(TENG_EngineContext& context, int32_t object, int32_t& changed)
{
    TENG_ObjectRecord& r = context.Object(object);
    if (!(r.description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint)) {
        changed = 0;
        return;
    }
    changed = 1;
    r.description[TENG_kObjectFlagsWord] &= ~TENG_kFlagSeparationPaint;
    if (r.colourRow >= 0 && r.colourRow < context.objectColours.count) {
        float* colour = &context.objectColours.At<float>(r.colourRow);
        for (int32_t s = 0; s < RegionSeps(context); ++s)
            if (colour[s] < -0.5f)
                colour[s] = 0.0f;
    }
}

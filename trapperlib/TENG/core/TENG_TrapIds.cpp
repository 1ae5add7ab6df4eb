#include "TENG/core/TENG_TrapIds.h"

#include <algorithm>

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TPDF/mark/TPDF_TrapMark.h"

namespace {

const char kTrapIdsFile[] = "TENG_TrapIds";
int64_t g_FailAfter = -1;

// One allocation point: throws when the test countdown runs out.
void TrapIdsAllocation(int line)
{
    if (g_FailAfter < 0)
        return;
    if (g_FailAfter == 0) {
        g_FailAfter = -1;
        throw GLIB_BadAllocException(0, kTrapIdsFile, line);
    }
    --g_FailAfter;
}

using TrapEntry = TENG_TrapIds::Entry;

bool EntryLess(const TrapEntry& a, const TrapEntry& b)
{
    return *a.id < *b.id;
}

// The first entry whose identifier is not less than id.
std::vector<TrapEntry>::const_iterator FindEntry(const std::vector<TrapEntry>& v, const TPDF_BoundaryID& id)
{
    return std::lower_bound(v.begin(), v.end(), id, [](const TrapEntry& e, const TPDF_BoundaryID& q) { return *e.id < q; });
}

// Two equal identifiers that list their sides in opposite order.
bool SidesReversed(const TPDF_BoundaryID& stored, const TPDF_BoundaryID& query)
{
    const uint32_t s1 = stored.GetSide1Count(), s2 = stored.GetSide2Count();
    if (s1 != s2)
        return s1 == query.GetSide2Count();
    std::vector<int32_t> a, b;
    stored.GetSides(&a, nullptr);
    query.GetSides(&b, nullptr);
    return a != b;
}

void ReserveEntries(std::vector<TrapEntry>& v, std::size_t n)
{
    if (n > v.capacity()) {
        TrapIdsAllocation(__LINE__);
        v.reserve(n);
    }
}

} // namespace

double TENG_SideSign(int32_t direction)
{
    return direction == 0 ? 1.0 : direction == 1 ? -1.0 : 0.0;
}

void TENG_TrapIds::FailAllocationAfterForTests(int64_t after)
{
    g_FailAfter = after;
}

void TENG_TrapIds::set_reserve(uint32_t reserve, uint32_t growth)
{
    ReserveEntries(m_Set, reserve);
    m_Reserve = reserve;
    m_Growth = growth;
}

void TENG_TrapIds::clear(int forget)
{
    if (forget)
        m_Set.clear();
    else
        m_Removed = std::move(m_Set);
    m_Set = std::vector<TrapEntry>();
    ReserveEntries(m_Set, m_Reserve);
}

bool TENG_TrapIds::contains(const TPDF_BoundaryID& id) const
{
    const auto it = FindEntry(m_Set, id);
    return it != m_Set.end() && !(id < *it->id);
}

bool TENG_TrapIds::find_side(const TPDF_BoundaryID& id, double& side) const
{
    if (m_EditCount > 0) {
        const TPDF_TrapMark* end = m_EditRecords + m_EditCount;
        const TPDF_TrapMark* it = std::lower_bound(
            m_EditRecords, end, id, [](const TPDF_TrapMark& r, const TPDF_BoundaryID& q) { return r.m_Boundary < q; });
        if (it != end && it->m_Boundary == id) {
            const double sign = TENG_SideSign(it->m_Direction);
            side = SidesReversed(it->m_Boundary, id) ? -sign : sign;
            return true;
        }
    }
    const auto it = FindEntry(m_Set, id);
    if (it == m_Set.end() || id < *it->id)
        return false;
    const double value = it->side;
    side = SidesReversed(*it->id, id) ? -value : value;
    return true;
}

void TENG_TrapIds::start_incr()
{
    if (m_IncrementMode) {
        GLIB_LogMessage(GLIB_LOG_FATAL, "start_incr CALLED WHEN ALREADY IN INCREMENT MODE", kTrapIdsFile, __LINE__);
        return;
    }
    TrapIdsAllocation(__LINE__);
    auto buffer = std::make_unique<std::vector<TrapEntry>>();
    buffer->reserve(m_Reserve);
    m_Buffer = std::move(buffer);
    m_IncrementMode = 1;
}

void TENG_TrapIds::add1(const TPDF_BoundaryID& id, double side)
{
    if (!m_IncrementMode) {
        GLIB_LogMessage(GLIB_LOG_FATAL, "add1 NOT IN INCREMENT MODE", kTrapIdsFile, __LINE__);
        return;
    }
    std::vector<TrapEntry>& buffer = *m_Buffer;
    const std::size_t capacity = buffer.capacity();
    if (buffer.size() == capacity && capacity > 0) {
        std::size_t grown = 2 * capacity;
        if (m_Growth > 0)
            grown = std::min(grown, capacity + m_Growth);
        ReserveEntries(buffer, grown);
    } else if (buffer.size() == capacity) {
        ReserveEntries(buffer, 1);
    }
    TrapIdsAllocation(__LINE__);
    TrapEntry entry{std::make_unique<TPDF_BoundaryID>(id), static_cast<float>(side)};
    buffer.push_back(std::move(entry));  // room was reserved: no throw
}

int TENG_TrapIds::end_incr()
{
    if (!m_IncrementMode) {
        GLIB_LogMessage(GLIB_LOG_FATAL, "end_incr NOT IN INCREMENT MODE", kTrapIdsFile, __LINE__);
        return 0;
    }
    std::vector<TrapEntry>& buffer = *m_Buffer;
    // Everything that can fail comes first: the sort and the set's room.
    std::stable_sort(buffer.begin(), buffer.end(), EntryLess);
    const auto last = std::unique(buffer.begin(), buffer.end(),
                                  [](const TrapEntry& a, const TrapEntry& b) { return *a.id == *b.id; });
    std::size_t distinct = static_cast<std::size_t>(last - buffer.begin());
    std::size_t already = 0;
    if (!m_Set.empty())
        for (std::size_t i = 0; i < distinct; ++i)
            if (contains(*buffer[i].id))
                ++already;
    const std::size_t total = m_Set.size() + distinct - already;
    ReserveEntries(m_Set, total);

    buffer.erase(last, buffer.end());
    m_IncrementMode = 0;
    m_Removed.clear();
    if (m_Set.empty()) {
        m_Set.swap(buffer);
    } else if (distinct > 0) {
        // Merge from the back; an identifier already in the set keeps the set's entry.
        std::size_t i = m_Set.size(), j = distinct, k = total;
        m_Set.resize(total);
        while (j > 0) {
            TrapEntry& b = buffer[j - 1];
            if (i > 0 && !(*m_Set[i - 1].id < *b.id)) {
                if (*m_Set[i - 1].id == *b.id) {
                    m_Set[--k] = std::move(m_Set[--i]);
                    --j;
                } else {
                    m_Set[--k] = std::move(m_Set[--i]);
                }
            } else {
                m_Set[--k] = std::move(b);
                --j;
            }
        }
    }
    m_Buffer.reset();
    return static_cast<int>(distinct);
}

void TENG_TrapIds::abort_incr()
{
    if (!m_IncrementMode)
        return;
    m_IncrementMode = 0;
    m_Buffer.reset();
}

void TENG_TrapIds::restore_removed()
{
    if (m_Removed.empty())
        return;
    if (m_Set.empty()) {
        m_Set.swap(m_Removed);
        m_Removed.clear();
        return;
    }
    ReserveEntries(m_Set, m_Set.size() + m_Removed.size());
    const std::ptrdiff_t middle = static_cast<std::ptrdiff_t>(m_Set.size());
    for (TrapEntry& e : m_Removed)
        m_Set.push_back(std::move(e));
    m_Removed.clear();
    std::inplace_merge(m_Set.begin(), m_Set.begin() + middle, m_Set.end(), EntryLess);
}

template <class Key>
void TENG_TrapIds::RemoveSorted(const std::vector<Key>& list, int forget)
{
    if (list.empty() || m_Set.empty())
        return;
    auto idOf = [](const Key& k) -> const TPDF_BoundaryID& {
        if constexpr (std::is_same_v<Key, TPDF_TrapMark>)
            return k.m_Boundary;
        else
            return k;
    };
    if (!forget) {
        std::vector<TrapEntry> fresh;
        ReserveEntries(fresh, m_Set.size());
        m_Removed.swap(fresh);
    }
    std::size_t kept = 0, l = 0;
    for (std::size_t i = 0; i < m_Set.size(); ++i) {
        const TPDF_BoundaryID& id = *m_Set[i].id;
        while (l < list.size() && idOf(list[l]) < id)
            ++l;
        if (l < list.size() && idOf(list[l]) == id) {
            if (!forget)
                m_Removed.push_back(std::move(m_Set[i]));
            continue;
        }
        if (kept != i)
            m_Set[kept] = std::move(m_Set[i]);
        ++kept;
    }
    m_Set.resize(kept);
}

void TENG_TrapIds::remove_ids(const std::vector<TPDF_BoundaryID>& ids, int forget)
{
    RemoveSorted(ids, forget);
}

void TENG_TrapIds::remove_records(const std::vector<TPDF_TrapMark>& records, int forget)
{
    RemoveSorted(records, forget);
}

void TENG_TrapIds::set_edit_records(const TPDF_TrapMark* records, int32_t count)
{
    m_EditRecords = records;
    m_EditCount = count;
}

void TENG_TrapIds::set_filter(const TPDF_BoundaryID* ids, int32_t count)
{
    m_Filter = ids;
    m_FilterCount = count;
}

bool TENG_TrapIds::in_filter(const TPDF_BoundaryID& id) const
{
    if (m_FilterCount <= 0)
        return true;
    const TPDF_BoundaryID* end = m_Filter + m_FilterCount;
    const TPDF_BoundaryID* it = std::lower_bound(m_Filter, end, id);
    return it != end && !(id < *it);
}

bool TENG_IsBoundaryTrapped(const TENG_EngineContext& context, const TPDF_BoundaryID& id)
{
    return context.trapIds.contains(id);
}

bool TENG_HasTraps(const TENG_EngineContext& context)
{
    return context.trapIds.size() > 0;
}

void TENG_ClearTrapIDs(TENG_EngineContext& context)
{
    context.trapIds.clear(1);
}

void TENG_RemoveTrapIDs(TENG_EngineContext& context, const std::vector<TPDF_BoundaryID>& ids)
{
    context.trapIds.remove_ids(ids, 1);
}

bool TENG_IsRegionPairTrapped(TENG_EngineContext& context, int32_t a, int32_t b)
{
    TPDF_BoundaryID id;
    TENG_BoundaryIdOfRegions(context, a, b, id);
    return context.trapIds.contains(id);
}

bool TENG_FindRegionPairSide(TENG_EngineContext& context, int32_t a, int32_t b, double& side)
{
    TPDF_BoundaryID id;
    TENG_BoundaryIdOfRegions(context, a, b, id);
    return context.trapIds.find_side(id, side);
}

bool TENG_IsRegionPairInFilter(TENG_EngineContext& context, int32_t a, int32_t b)
{
    if (context.trapIds.filterCount() <= 0)
        return true;
    TPDF_BoundaryID id;
    TENG_BoundaryIdOfRegions(context, a, b, id);
    return context.trapIds.in_filter(id);
}

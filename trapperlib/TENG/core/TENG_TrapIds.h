#pragma once
// TENG_TrapIds: the boundaries of the page that already carry traps, each
// with the side its trap lies on (+1, -1 or 0 relative to the identifier as
// it was added).
//
// The set is one sorted sequence searched by binary search. New entries go
// into an increment buffer between start_incr and end_incr, are sorted once
// and merged into the set from the back. Entries that a removal takes out can
// be kept in the removed list and put back when the run that follows fails.
// Two borrowed views restrict or override the set during one trapping run:
// the trap records being rewritten and a filter of boundaries to trap.
//
// Failure: every operation reserves before it changes anything, and entries
// move as owning pointers (never throwing), so an exception (out of memory,
// a cancel between calls, a FATAL misuse of increment mode) leaves the set
// and the removed list as they were; abort_incr then restore_removed gives
// back the set exactly as before the run.

#include <cstdint>
#include <memory>
#include <vector>

#include "TPDF/TPDF_BoundaryID.h"

class TPDF_TrapMark;
class TENG_EngineContext;

// +1.0 for direction 0, -1.0 for direction 1, 0.0 for any other.
double TENG_SideSign(int32_t direction);

class TENG_TrapIds
{
public:
    struct Entry {
        std::unique_ptr<TPDF_BoundaryID> id;
        float side = 0.0f;
    };

    TENG_TrapIds() = default;
    TENG_TrapIds(const TENG_TrapIds&) = delete;
    TENG_TrapIds& operator=(const TENG_TrapIds&) = delete;

    void set_reserve(uint32_t reserve, uint32_t growth);
    void clear(int forget);
    bool contains(const TPDF_BoundaryID& id) const;
    bool find_side(const TPDF_BoundaryID& id, double& side) const;
    void start_incr();
    void add1(const TPDF_BoundaryID& id, double side);
    int end_incr();
    void abort_incr();
    void restore_removed();
    void remove_ids(const std::vector<TPDF_BoundaryID>& ids, int forget);
    void remove_records(const std::vector<TPDF_TrapMark>& records, int forget);
    void set_edit_records(const TPDF_TrapMark* records, int32_t count);
    void clear_edit_records() { m_EditCount = 0; }
    void set_filter(const TPDF_BoundaryID* ids, int32_t count);
    void clear_filter() { m_FilterCount = 0; }
    bool in_filter(const TPDF_BoundaryID& id) const;

    std::size_t size() const { return m_Set.size(); }
    const std::vector<Entry>& entries() const { return m_Set; }
    const std::vector<Entry>& removed() const { return m_Removed; }
    bool incrementMode() const { return m_IncrementMode != 0; }
    int32_t filterCount() const { return m_FilterCount; }
    std::size_t bufferCapacity() const { return m_Buffer ? m_Buffer->capacity() : 0; }

    // Tests: the allocation point after `after` more such points throws
    // GLIB_BadAllocException (negative: never).
    static void FailAllocationAfterForTests(int64_t after);

private:
    template <class Key>
    void RemoveSorted(const std::vector<Key>& list, int forget);

    std::vector<Entry> m_Set;
    uint32_t m_Reserve = 0;
    uint32_t m_Growth = 0;
    int32_t m_IncrementMode = 0;
    std::unique_ptr<std::vector<Entry>> m_Buffer;
    std::vector<Entry> m_Removed;
    const TPDF_TrapMark* m_EditRecords = nullptr;
    int32_t m_EditCount = 0;
    const TPDF_BoundaryID* m_Filter = nullptr;
    int32_t m_FilterCount = 0;
};

// The context's set.
bool TENG_IsBoundaryTrapped(const TENG_EngineContext& context, const TPDF_BoundaryID& id);
bool TENG_HasTraps(const TENG_EngineContext& context);
void TENG_ClearTrapIDs(TENG_EngineContext& context);
void TENG_RemoveTrapIDs(TENG_EngineContext& context, const std::vector<TPDF_BoundaryID>& ids);
bool TENG_IsRegionPairTrapped(TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_FindRegionPairSide(TENG_EngineContext& context, int32_t a, int32_t b, double& side);
bool TENG_IsRegionPairInFilter(TENG_EngineContext& context, int32_t a, int32_t b);

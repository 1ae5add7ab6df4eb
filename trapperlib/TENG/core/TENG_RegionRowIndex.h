#pragma once
// TENG_RegionRowIndex: the rows of the region table by their entries, for
// the regions the region update stores into arcs. Every arc an object covers
// gets the overlap of the object over its old regions, and an overlap that
// mixes objects per separation is a new row: where many objects lie on one
// another (facets sharing their edges) the same few mixes were made anew for
// every arc, tens of millions of rows for a few thousand objects. A row just
// made whose entries an older row holds already is given back, and the
// older row serves (rows are compared by their entries wherever regions are
// compared, so the map means the same).
//
// The index is a cache: each entry is checked against the table when it is
// read (the row must still be in the table and hold those entries), so rows
// dropped by a rollback or a released query are never handed out, and an
// index left from another page only misses. It holds at most kMaxSlots row
// numbers (16 MB) and starts again empty when it would pass them.

#include <cstdint>
#include <vector>

class TENG_EngineContext;

class TENG_RegionRowIndex
{
public:
    static constexpr std::size_t kMaxSlots = std::size_t{1} << 22;

    static TENG_RegionRowIndex& Instance();

    // The region to store for `id`, which the caller's overlap gave when
    // the region table held `rowsBefore` rows: id itself, unless the overlap
    // made it (the one row added since) and an older row holds the same
    // entries; the new row is then dropped from the table (nothing else
    // names it yet) and the older row's ID returned.
    int32_t Keep(TENG_EngineContext& context, int32_t id, int32_t rowsBefore);

    // Rows handed back since the counters were cleared (for tests).
    int64_t RowsGivenBack() const { return m_GivenBack; }
    void ClearCounters() { m_GivenBack = 0; }

private:
    bool SameRow(const TENG_EngineContext& context, int32_t a, int32_t b) const;
    uint64_t HashOf(const TENG_EngineContext& context, int32_t row) const;
    void Grow(const TENG_EngineContext& context);

    std::vector<int32_t> m_Slots;  // row numbers; 0 empty (row 0 is reserved)
    std::size_t m_Used = 0;
    int64_t m_GivenBack = 0;
};

#pragma once
// TPDF_ObjectIDMap: which old object ID became which new one when a trapped
// page's objects were numbered again. Runs of consecutive old IDs map onto
// consecutive new IDs; the runs are kept sorted by old ID and never overlap.
// A page whose objects kept their numbers 1..n yields the single run
// (1, n, 1), the identity.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TPDF/TPDF_BoundaryID.h"

class TPDF_ObjectIDMap {
public:
    struct Run {
        int32_t m_FirstOld;
        int32_t m_LastOld;
        int32_t m_FirstNew;
    };
    // Results of the remapping operations.
    enum : int32_t { kUnchanged = 0, kChanged = 1, kUnmapped = 2 };

    // Extends the current run when old and new follow it, else starts a run.
    void Add(int32_t oldID, int32_t newID);
    // The new ID of an old one; 0 when no run holds it.
    int32_t Lookup(int32_t oldID) const;
    // Replaces each ID by its new ID, in order; kUnmapped at the first ID
    // without one (the rest stay as they were).
    int32_t RemapIDs(std::vector<int32_t>& ids) const;
    // Both sides; on kChanged the boundary is rebuilt (sorted, oriented).
    int32_t RemapBoundaryID(TPDF_BoundaryID& boundary) const;
    // No runs, or one run mapping old ID 1 to 1.
    bool IsIdentity() const;
    // The last old ID of the last run; 0 without runs.
    int32_t GetLargestOldID() const;
    const std::vector<Run>& GetRuns() const { return m_Runs; }

private:
    // The first run whose last old ID is not below the ID.
    std::vector<Run>::const_iterator FindRun(int32_t oldID) const;

    int32_t m_NextOld = 0;
    int32_t m_NextNew = 0;
    std::vector<Run> m_Runs;
    size_t m_Current = 0;
};

#pragma once
// TENG_ObjectBoxIndex: the union of the boxes of each run of 64 consecutive
// objects, and of each run of 64 such runs, so that a search that tests
// objects from the top of the page down, box first, passes over a whole run
// whose union box misses its point instead of testing the run's objects one
// by one. A page of 100,000 small strokes is probed at every stretch two
// outlines share: without the runs every probe tests every box below it.
//
// The runs are built on demand from the object records and only over runs
// wholly below the object count. Whoever writes an object's box says so
// (Changed: the insertion appending its record, also at an index a rollback
// freed); the runs from that object on are built again at the next search. A run that a search skips holds no object whose box holds
// the point: the union of boxes holds every box it unites, so the result is
// the one the plain scan gives.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

struct TENG_GVec;

class TENG_ObjectBoxIndex
{
public:
    static constexpr int32_t kShift = 6;  // 64 objects a run, 64 runs a group

    // The record of the object at this index was written or rewritten.
    void Changed(int32_t object)
    {
        if (object < staleFrom_)
            staleFrom_ = object;
    }
    // Brings the runs up to the object table (TENG_ObjectRecord records).
    void Refresh(const TENG_GVec& objects);
    // The next object at or below `object` (and at or above `lowest`) that
    // the runs do not rule out for the point with the margin; lowest - 1
    // when none is left. Refresh first.
    int32_t NextCandidate(int32_t object, int32_t lowest, double x, double y, double margin) const;
    // Runs built (tests).
    int32_t RunCount() const { return static_cast<int32_t>(runs_.size()); }

private:
    using Box = std::array<float, 4>;  // xmin, xmax, ymin, ymax
    static bool Misses(const Box& b, double x, double y, double margin)
    {
        return x < b[0] - margin || x > b[1] + margin || y < b[2] - margin || y > b[3] + margin;
    }

    std::vector<Box> runs_;
    std::vector<Box> groups_;
    int32_t staleFrom_ = INT32_MAX;
};

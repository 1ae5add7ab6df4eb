#include "TENG/core/TENG_ObjectBoxIndex.h"

#include <algorithm>

#include "TENG/core/TENG_EngineContextRecords.h"
#include "TENG/core/TENG_GVec.h"

namespace {

using Box = std::array<float, 4>;

void Unite(Box& into, const float* b)
{
    into[0] = std::min(into[0], b[0]);
    into[1] = std::max(into[1], b[1]);
    into[2] = std::min(into[2], b[2]);
    into[3] = std::max(into[3], b[3]);
}

constexpr Box kEmpty{3.0e38f, -3.0e38f, 3.0e38f, -3.0e38f};

} // namespace

void TENG_ObjectBoxIndex::Refresh(const TENG_GVec& objects)
{
    const int32_t count = std::max(objects.count, 0);
    const int32_t whole = count >> kShift;
    // Runs from the first stale object on, and past the count, are dropped.
    const int32_t keep = std::min<int64_t>(static_cast<int64_t>(staleFrom_), count) >> kShift;
    staleFrom_ = INT32_MAX;
    if (static_cast<int32_t>(runs_.size()) > keep)
        runs_.resize(static_cast<std::size_t>(keep));
    const int32_t keptGroups = static_cast<int32_t>(runs_.size()) >> kShift;
    if (static_cast<int32_t>(groups_.size()) > keptGroups)
        groups_.resize(static_cast<std::size_t>(keptGroups));
    for (int32_t r = static_cast<int32_t>(runs_.size()); r < whole; ++r) {
        Box b = kEmpty;
        for (int32_t o = r << kShift; o < (r + 1) << kShift; ++o)
            Unite(b, objects.At<TENG_ObjectRecord>(o).box);
        runs_.push_back(b);
    }
    const int32_t wholeGroups = static_cast<int32_t>(runs_.size()) >> kShift;
    for (int32_t g = static_cast<int32_t>(groups_.size()); g < wholeGroups; ++g) {
        Box b = kEmpty;
        for (int32_t r = g << kShift; r < (g + 1) << kShift; ++r)
            Unite(b, runs_[static_cast<std::size_t>(r)].data());
        groups_.push_back(b);
    }
}

int32_t TENG_ObjectBoxIndex::NextCandidate(int32_t object, int32_t lowest, double x, double y,
                                           double margin) const
{
    int32_t o = object;
    while (o >= lowest) {
        const int32_t run = o >> kShift, group = run >> kShift;
        if (group < static_cast<int32_t>(groups_.size()) && Misses(groups_[static_cast<std::size_t>(group)], x, y, margin)) {
            o = (group << (2 * kShift)) - 1;
            continue;
        }
        if (run < static_cast<int32_t>(runs_.size()) && Misses(runs_[static_cast<std::size_t>(run)], x, y, margin)) {
            o = (run << kShift) - 1;
            continue;
        }
        return o;
    }
    return lowest - 1;
}

#include "TENG/core/TENG_CopyMembers.h"

#include <memory>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"

namespace {

constexpr TENG_PathSetSteps kMemberSteps{100, 1000, 1000, 1000, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

TENG_CopyMembers::TENG_CopyMembers() { regions.Init(kMemberSteps); }

int32_t TENG_CopyAtPoint(const TENG_EngineContext& context, int32_t id, double x, double y)
{
    for (const std::unique_ptr<TENG_CopyMembers>& members : context.copyMembers) {
        if (!members || members->unitedId != id)
            continue;
        const TENG_PathSet& g = members->regions;
        const std::size_t count = members->ids.size();
        for (std::size_t m = count; m-- > 0;) {
            const TENG_Box& b = members->boxes[m];
            if (x < b.xmin || x > b.xmax || y < b.ymin || y > b.ymax)
                continue;
            const int32_t first = members->firstSubPath[m];
            const int32_t end = m + 1 < count ? members->firstSubPath[m + 1] : g.subPathCount;
            // A member's region is planar, outer outlines and holes: a point
            // within it lies inside an odd number of them.
            int32_t within = 0;
            bool decided = true;
            for (int32_t s = first; s < end && decided; ++s) {
                int32_t inside = 0;
                if (!TENG_PointInSubPath(x, y, g, s, context.baseTolerance, inside))
                    decided = false;
                else if (inside)
                    ++within;
            }
            if (decided && within % 2 == 1)
                return members->ids[m];
        }
        return id;
    }
    return id;
}

#pragma once
// With VX_BENCH_DIGEST set, the engine benchmarks print a digest of each
// planar map they built (its arcs and crossing points, bit for bit), so that a
// speed change can be checked to leave every page's map as it was.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"

inline std::uint64_t VX_BenchMapDigest(const TENG_EngineContext& c)
{
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    for (std::int32_t i = 0; i < c.arcTable.Count(); ++i) {
        const TENG_ArcRecord& a = c.arcTable.At(i);
        const std::int32_t words[] = {a.arcbeg, a.spath, a.position.seg, static_cast<std::int32_t>(a.position.pos),
                                      a.xp,     a.right, a.left,         a.next,
                                      a.previous, a.spec, a.incl};
        mix(words, sizeof(words));
        mix(&a.position.t, sizeof(double));
        mix(&a.point, sizeof(a.point));
    }
    for (std::int32_t i = 0; i < c.crossingPoints.count; ++i) {
        const TENG_CrossingPoint& x = c.crossingPoints.At<TENG_CrossingPoint>(i);
        const std::int32_t words[] = {x.spath[0], x.spath[1], x.arc[0], x.arc[1], x.type};
        mix(words, sizeof(words));
        mix(&x.point, sizeof(x.point));
    }
    return h;
}

// One line on stderr for the page of n objects, when VX_BENCH_DIGEST is set.
inline void VX_BenchReportDigest(const char* page, int n, const TENG_EngineContext& c)
{
    if (std::getenv("VX_BENCH_DIGEST"))
        std::fprintf(stderr, "%s %d: %d arcs, %d crossings, digest %016llx\n", page, n, c.arcTable.Count(),
                     c.crossingPoints.count, static_cast<unsigned long long>(VX_BenchMapDigest(c)));
}

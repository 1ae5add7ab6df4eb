#include "TENG/core/TENG_GlyphOutlineCache.h"

#include <algorithm>

#include "TENG/geometry/TENG_SubPathBuilding.h"

TENG_GlyphOutlineCache::TENG_GlyphOutlineCache()
    : m_Paths(TENG_PathSetSteps{50, 500, 500, 500, 0, 0, 0, 0, 0, 0, 0, 0})
{
}

bool TENG_GlyphOutlineCache::Find(const CPDF_GlyphPathID& key, double x, double y, TENG_PathGeometry& destination)
{
    const auto it = m_Map.find(key);
    if (it == m_Map.end())
        return false;
    const Stored& s = it->second;
    const int32_t before = destination.subPathCount;
    const int32_t added = TENG_PathSet::AppendSubPaths(destination, m_Paths, s.first, s.count);
    if (added > 0) {
        const double m[6] = {1.0, 0.0, 0.0, 1.0, x - s.x, y - s.y};
        TENG_TransformSubPaths(destination, before, added, m);
    }
    return true;
}

void TENG_GlyphOutlineCache::Store(const CPDF_GlyphPathID& key, double x, double y, const TENG_PathGeometry& source,
                                   int32_t first, int32_t limit)
{
    if (m_Map.find(key) != m_Map.end())
        return;
    int32_t count = source.subPathCount - first;
    if (limit >= 0)
        count = std::min(count, limit);
    const int32_t at = m_Paths.subPathCount;
    if (count > 0)
        count = TENG_PathSet::AppendSubPaths(m_Paths, source, first, count);
    m_Map.emplace(key, Stored{at, std::max(count, 0), x, y});
}

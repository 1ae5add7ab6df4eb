#pragma once
// TENG_GlyphOutlineCache: the outlines of text glyphs already turned into
// engine paths, keyed by font, glyph and linear matrix, so that a repeated
// glyph is copied and moved to its place instead of being converted again.
// The key's translation is where the stored copy sits.

#include <cstdint>
#include <map>
#include <utility>

#include "CPDF/font/CPDF_GlyphPathID.h"
#include "TENG/geometry/TENG_PathSet.h"

class TENG_GlyphOutlineCache
{
public:
    TENG_GlyphOutlineCache();
    TENG_GlyphOutlineCache(const TENG_GlyphOutlineCache&) = delete;
    TENG_GlyphOutlineCache& operator=(const TENG_GlyphOutlineCache&) = delete;

    // Appends the cached outline of the glyph to the destination, moved from
    // the stored glyph's position to the key's; false when not cached.
    bool Find(const CPDF_GlyphPathID& key, double x, double y, TENG_PathGeometry& destination);
    // Caches the spaths from first to the source's end (at most limit, when
    // limit >= 0) under the key at position (x, y), unless cached already.
    void Store(const CPDF_GlyphPathID& key, double x, double y, const TENG_PathGeometry& source, int32_t first,
               int32_t limit);
    std::size_t Size() const { return m_Map.size(); }

private:
    struct Stored {
        int32_t first, count;
        double x, y;
    };
    std::map<CPDF_GlyphPathID, Stored> m_Map;
    TENG_PathSet m_Paths;
};

#include "TENG/trapgen/TENG_TrapColorPruning.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapCutScratch.h"

int32_t TENG_PruneTrapColor(TENG_EngineContext& context, double direction, int32_t first, int32_t second,
                            TENG_TrapColorRecord& record)
{
    const int32_t n = std::min<int32_t>(context.separationCount, record.count);
    if (std::fabs(direction) >= 0.1) {
        TENG_TrapCutScratch& scratch = TENG_TrapCutScratch::Of(context);
        const int32_t region = TENG_BaseRegionId(context, direction > 0 ? first : second);
        float* colour = scratch.regionColour.data();
        int32_t* sources = scratch.regionSources.data();
        std::fill(sources, sources + std::max(n, 0), 0);
        bool incomplete = false;
        // A region painted by an object whose colour cannot be told is not
        // compared at all.
        const bool known = TENG_ColourOfRegion(context, region, colour, sources, incomplete);
        for (int32_t s = 0; known && s < n; ++s) {
            const std::size_t i = static_cast<std::size_t>(s);
            if (!record.painted[i])
                continue;
            if (sources[s] != 0) {
                // The trap's content is the region's own source here.
                if (record.contentCount > 0 && record.contentObject[i] == sources[s]) {
                    record.painted[i] = 0;
                    record.contentObject[i] = 0;
                    --record.contentCount;
                }
            } else if (record.contentCount <= 0 || record.contentObject[i] == 0) {
                // No ink over no ink. Nor, in a trap of flat inks alone, the
                // side's own tint over itself: painted again, the side's
                // inks would go wherever the band reaches past the side (into
                // a third colour beside a stroke thinner than the trap, or a
                // pixel past a glyph that a renderer fills by sample centres)
                // and put its tint over a darker one there; under overprint
                // the side keeps them. With content they stay: content drawn
                // in DeviceGray paints every process plate, and the side's
                // inks painted after it put its own back.
                if (std::fabs(record.tints[i] - colour[s]) <= TENG_kPruneTintTolerance &&
                    (record.tints[i] < TENG_kPruneTintTolerance || record.contentCount <= 0))
                    record.painted[i] = 0;
            }
        }
        // A flat tint over a region whose ink here is an image's (a blend's
        // steps, a picture): painted flat, it would put its tint over the
        // darker parts of the image. The image's own content paints
        // instead, raised to the tint, so that the trap paints no less than
        // either. (After the pruning above, which judges the flat inks as
        // they were given.)
        const bool flatOnly = record.contentCount <= 0;
        for (int32_t s = 0; known && s < n; ++s) {
            const std::size_t i = static_cast<std::size_t>(s);
            if (!record.painted[i] || sources[s] == 0 || !(record.tints[i] >= TENG_kPruneTintTolerance) ||
                (!flatOnly && record.contentObject[i] != 0))
                continue;
            if (flatOnly && record.contentCount <= 0) {
                std::fill(record.contentObject.begin(), record.contentObject.end(), 0);
                std::fill(record.floorObject.begin(), record.floorObject.end(), 0);
                record.contentCount = 0;
            }
            record.contentObject[i] = sources[s];
            record.floorObject[i] = TENG_TrapColorRecord::kFloorOwnTint;
            ++record.contentCount;
        }
    }

    bool painted = false;
    for (int32_t s = 0; s < n && !painted; ++s)
        painted = record.painted[static_cast<std::size_t>(s)] != 0;
    if (painted) {
        if (record.contentCount == 0)
            record.status = TENG_TCS_Color;
        else if (record.status == TENG_TCS_Color)
            record.status = TENG_TCS_ColorWithContent;
        return 1;
    }
    if (record.tableCount == 0) {
        record.status = TENG_TCS_NoTrap;
        return 0;
    }
    record.status = TENG_TCS_ContentOnly;
    return 1;
}

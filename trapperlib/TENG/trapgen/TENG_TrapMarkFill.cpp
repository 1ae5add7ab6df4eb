#include "TENG/trapgen/TENG_TrapMarkFill.h"

#include <algorithm>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapContent.h"
#include "TPDF/mark/TPDF_TrapMark.h"

int32_t TENG_SideCodeOfDirection(double direction)
{
    if (direction > 0.01)
        return 0;
    if (direction < -0.01)
        return 1;
    return 2;
}

void TENG_FillTrapMarkFromSettings(TENG_EngineContext& context, int32_t regionA, int32_t regionB,
                                   const TENG_TrapSettings& settings, const TENG_TrapColorRecord& colour, double width,
                                   double height, double direction, TPDF_TrapMark& mark)
{
    TENG_BoundaryIdOfRegions(context, regionA, regionB, mark.m_Boundary);
    mark.m_Kind = 0;
    mark.m_Direction = TENG_SideCodeOfDirection(direction);
    mark.m_Width = width;
    mark.m_Height = height;
    mark.m_TrapShaping = settings.trapShaping;
    mark.m_LineJoin = settings.lineJoinStyle;
    mark.m_MiterLimit = settings.miterLimit;
    mark.m_MiteredCorners = settings.miterCorners3Color ? 1 : 0;
    mark.m_ClippedChokes = settings.clippedChoke3Color ? 1 : 0;
    mark.m_Edited = 0;
    TENG_SetMarkSeparationValues(colour, context.separationCount, true, mark);
}

void TENG_SetMarkSeparationValues(const TENG_TrapColorRecord& colour, int32_t n, bool knockOut, TPDF_TrapMark& mark)
{
    const int32_t count = std::max(n, 0);
    // The record may be sized for fewer separations than asked: the rest
    // stay unpainted.
    const int32_t known = std::min(count, colour.count);
    TPDF_TintList entries(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < known; ++i) {
        TPDF_TintRecord& e = entries[static_cast<std::size_t>(i)];
        const bool painted = colour.painted[static_cast<std::size_t>(i)] != 0;
        switch (colour.status) {
        case TENG_TCS_Color:
        case TENG_TCS_ColorWithContent:
            e.m_Tint = colour.tints[static_cast<std::size_t>(i)];
            e.m_Flags = painted ? 1 : 0;
            e.m_Kind = colour.status == TENG_TCS_ColorWithContent && painted &&
                               colour.contentObject[static_cast<std::size_t>(i)] > 0
                           ? TENG_CC_SideContent
                           : TENG_CC_Plain;
            break;
        case TENG_TCS_ContentOnly:
            e.m_Tint = 0.0;
            e.m_Flags = 1;
            e.m_Kind = TENG_CC_Plain;
            break;
        case TENG_TCS_ImageSpread:
        case TENG_TCS_ImageChoke:
            e.m_Tint = colour.tints[static_cast<std::size_t>(i)];
            e.m_Flags = painted ? 1 : 0;
            e.m_Kind = painted ? TENG_CC_Generated : TENG_CC_Plain;
            break;
        default:
            break;
        }
    }
    const int32_t used = std::clamp(colour.tableCount, 0, TENG_TrapColorRecord::kTableSize);
    for (int32_t k = 0; k < used; ++k)
        for (int32_t i = 0; i < known; ++i) {
            double v = colour.tableValues[static_cast<std::size_t>(k) * static_cast<std::size_t>(colour.count) +
                                          static_cast<std::size_t>(i)];
            if (!(v > TENG_TrapColorRecord::kNotPainted))
                continue;
            if (v >= TENG_TrapColorRecord::kSecondMode)
                v -= 2.0;
            TPDF_TintRecord& e = entries[static_cast<std::size_t>(i)];
            if (!(e.m_Flags & 1) || v > e.m_Tint)
                e.m_Tint = v;
            e.m_Flags |= 1;
            e.m_Kind = TENG_CC_Generated;
        }
    if (knockOut && (colour.status == TENG_TCS_Color || colour.status == TENG_TCS_ColorWithContent))
        for (TPDF_TintRecord& e : entries)
            if (!(e.m_Flags & 1)) {
                e.m_Tint = 0.0;
                e.m_Flags = 1;
                e.m_Kind = TENG_CC_Plain;
            }
    mark.m_Colors = std::move(entries);
}

#include "TENG/trapgen/TENG_TrapContent.h"

#include <algorithm>
#include <cmath>

#include "TENG/trapgen/TENG_TrapDecision.h"

namespace {

double CleanWidth(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

}  // namespace

void TENG_DecisionFromRecord(const TPDF_TrapMark& mark, int32_t n, TENG_TrapSettings& settings, double& width,
                             double& height, float* tints, uint8_t* painted, int32_t& changed, int32_t* codes,
                             uint8_t* keep, TENG_TrapColorRecord& record, double& direction, int32_t& extraObjects) {
    width = CleanWidth(mark.m_Width);
    height = CleanWidth(mark.m_Height);
    settings.trapWidth = -1.0;
    settings.trapShaping = mark.m_TrapShaping;
    settings.lineJoinStyle = mark.m_LineJoin;
    settings.miterLimit = mark.m_MiterLimit;
    settings.miterCorners3Color = mark.m_MiteredCorners == 1;
    settings.clippedChoke3Color = mark.m_ClippedChokes == 1;
    direction = mark.m_Direction == 0 ? 1.0 : mark.m_Direction == 1 ? -1.0 : 0.0;

    changed = 0;
    const int32_t available = static_cast<int32_t>(mark.m_Colors.size());
    for (int32_t j = 0; j < n; ++j) {
        if (j >= available) {
            tints[j] = 0.0f;
            painted[j] = 0;
            keep[j] = 0;
            codes[j] = TENG_CC_Plain;
            changed = 1;
            continue;
        }
        const TPDF_TintRecord& entry = mark.m_Colors[static_cast<size_t>(j)];
        tints[j] = static_cast<float>(TENG_CleanTint(entry.m_Tint));
        painted[j] = (entry.m_Flags & 1) != 0 ? 1 : 0;
        keep[j] = (entry.m_Flags & 2) != 0 ? 1 : 0;
        codes[j] = entry.m_Kind;
        if (entry.m_Kind < TENG_CC_Plain || entry.m_Kind > TENG_CC_AsIs) {
            painted[j] = 0;
            codes[j] = TENG_CC_Plain;
        }
        if (!painted[j]) changed = 1;
    }

    record.status = TENG_TCS_NoTrap;
    extraObjects = 0;
    bool inked = false;
    for (int32_t j = 0; j < n; ++j) {
        if (!painted[j]) continue;
        if (tints[j] > 1e-6f) inked = true;
        switch (codes[j]) {
        case TENG_CC_Plain:
            if (record.status == TENG_TCS_NoTrap || record.status == TENG_TCS_ContentOnly)
                record.status = TENG_TCS_Color;
            break;
        case TENG_CC_SideContent:
            record.status = TENG_TCS_ColorWithContent;
            break;
        case TENG_CC_Generated:
            if (record.status == TENG_TCS_NoTrap) record.status = TENG_TCS_ContentOnly;
            extraObjects = 1;
            break;
        default:  // taken as is: the keep-away flag stays as it was
            record.status = TENG_TCS_ColorWithContent;
            return;
        }
    }
    if (!inked) settings.keepAwayMode = true;
    if (width <= 0.0 && height <= 0.0) record.status = TENG_TCS_NoTrap;
}

bool TENG_SameObjectSet(const int32_t* list, int32_t listCount, const int32_t* array, int32_t arrayCount) {
    if (listCount != arrayCount) return false;
    if (listCount <= 0) return true;
    if (listCount == 1) return list[0] == array[0];
    for (int32_t i = 0; i < listCount; ++i) {
        bool found = false;
        for (int32_t j = 0; j < arrayCount && !found; ++j) found = list[i] == array[j];
        if (!found) return false;
    }
    return true;
}

float* TENG_ContentRow(int32_t object, TENG_TrapColorRecord& record) {
    const int32_t used = std::min(record.tableCount, TENG_TrapColorRecord::kTableSize);
    for (int32_t e = 0; e < used; ++e)
        if (record.contentTable[e] == object) return &record.TableValue(e, 0);
    return nullptr;
}

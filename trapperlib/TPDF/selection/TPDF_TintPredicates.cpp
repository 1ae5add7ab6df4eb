#include "TPDF/selection/TPDF_TintPredicates.h"

#include <algorithm>

namespace {

constexpr int32_t kImage = 1;
constexpr int32_t kComplexBitmap = 2;
constexpr int32_t kGradient = 3;

bool Valued(const TPDF_TintRecord& record)
{
    return (record.m_Flags & 1) != 0;
}

} // namespace

bool TPDF_HasTintKindIorG(const TPDF_TintList& colors)
{
    return std::any_of(colors.begin(), colors.end(), [](const TPDF_TintRecord& record) {
        return record.m_Kind == kImage || record.m_Kind == kGradient;
    });
}

bool TPDF_HasValuedTintKindC(const TPDF_TintList& colors)
{
    return std::any_of(colors.begin(), colors.end(), [](const TPDF_TintRecord& record) {
        return Valued(record) && record.m_Kind == kComplexBitmap;
    });
}

bool TPDF_AllValuedTintsKindC(const TPDF_TintList& colors)
{
    bool any = false;
    for (const TPDF_TintRecord& record : colors) {
        if (!Valued(record))
            continue;
        any = true;
        if (record.m_Kind != kComplexBitmap)
            return false;
    }
    return any;
}

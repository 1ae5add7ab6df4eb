#include "TENG/trapgen/TENG_DecisionSides.h"

#include <algorithm>
#include <cmath>

#include "TPDF/TPDF_EnumNames.h"

namespace {

constexpr int32_t kStrokeListCap = 10;

bool TypeIsTrapped(int32_t type) { return type == 0 || type == 2 || type == 3 || type == 4; }

int32_t KindOf(const TENG_DecisionSide& side) {
    if (side.count <= 0) return TENG_SK_None;
    for (int32_t i = 0; i < side.count; ++i)
        if (side.objects[i].type != 0) return TENG_SK_ImageLike;
    return TENG_SK_Vector;
}

bool HoldsImage(const TENG_DecisionSide& side) {
    for (int32_t i = 0; i < side.count; ++i)
        if (side.objects[i].type == 4) return true;
    return false;
}

// Status 0 for a never-trapped type, 1 for a lone no-trap object, -1 fine.
int32_t CheckTypes(const TENG_DecisionSide& side) {
    for (int32_t i = 0; i < side.count; ++i)
        if (!TypeIsTrapped(side.objects[i].type) || (side.objects[i].flags & TENG_kObjectSeeThrough) != 0)
            return TENG_TDS_NeverTrapped;
    if (side.count == 1 && (side.objects[0].flags & TENG_kObjectNoTrapAlone) != 0) return TENG_TDS_Nothing;
    return -1;
}

double ThinnestStroke(const TENG_DecisionSide& side, const TENG_TrapSettings& settings, bool testSelectable,
                      double minimum) {
    const int32_t count = std::min(side.count, kStrokeListCap);
    for (int32_t i = 0; i < count; ++i) {
        const TENG_DecisionObject& o = side.objects[i];
        if ((o.flags & TENG_kObjectStroked) == 0) continue;
        if (!(o.strokeWidth >= 0.0)) continue;
        if (testSelectable && (o.flags & TENG_kObjectNotSelectable) != 0) continue;
        if (settings.trapShaping != 0 && o.groupEntry <= 0) continue;
        minimum = std::min(minimum, o.strokeWidth);
    }
    return minimum;
}

bool HoldsSmallText(const TENG_DecisionSide& side, double limit) {
    for (int32_t i = 0; i < side.count; ++i) {
        const TENG_DecisionObject& o = side.objects[i];
        if ((o.flags & TENG_kObjectText) != 0 && o.fontSize >= 0.0f && o.fontSize <= limit) return true;
    }
    return false;
}

}  // namespace

bool TENG_ImagesDiffer(const TENG_DecisionSide& a, const TENG_DecisionSide& b) {
    int32_t countA = 0, countB = 0, lastA = 0, lastB = 0;
    for (int32_t i = 0; i < a.count; ++i)
        if (a.objects[i].type == 4) ++countA, lastA = a.objects[i].object;
    for (int32_t i = 0; i < b.count; ++i)
        if (b.objects[i].type == 4) ++countB, lastB = b.objects[i].object;
    if (countA != countB) return true;
    if (countA == 1) return lastA != lastB;
    for (int32_t i = 0; i < a.count; ++i) {
        if (a.objects[i].type != 4) continue;
        bool found = false;
        for (int32_t j = 0; j < b.count && !found; ++j)
            found = b.objects[j].type == 4 && b.objects[j].object == a.objects[i].object;
        if (!found) return true;
    }
    return false;
}

void TENG_LimitWidthByStrokes(const TENG_DecisionSide& a, const TENG_DecisionSide& b,
                              const TENG_TrapSettings& settings, double direction, double& width, double& height) {
    if (!(settings.lineSplitFactor >= 0.001)) return;
    if (!(std::fabs(width - height) * 100000.0 <= width)) return;
    const TENG_DecisionSide& receiving = direction <= -0.1 ? b : a;
    double minimum = ThinnestStroke(receiving, settings, true, 1e20);
    if (std::fabs(direction) < 0.1) {
        minimum = ThinnestStroke(b, settings, false, minimum);
        minimum *= 2.0;
    }
    if (minimum <= settings.lineSplitFactor * width) {
        width = minimum / 2.0;
        height = minimum / 2.0;
    }
}

double TENG_SmallTextScale(const TENG_DecisionSide& a, const TENG_DecisionSide& b, const TENG_TrapSettings& settings) {
    const double scaling = settings.smallFontTrapScaling;
    if (!(std::isfinite(scaling) && scaling > 0.0)) return 1.0;
    if (HoldsSmallText(a, settings.smallFontSizeLimit) || HoldsSmallText(b, settings.smallFontSizeLimit))
        return scaling;
    return 1.0;
}

int32_t TENG_DecideSides(int32_t n, const TENG_SeparationRecord* records, const TENG_TrapSettings& settings,
                         const TENG_DecisionSide& a, const TENG_DecisionSide& b, uint8_t* eligible,
                         TENG_TrapDecisionOutput& out) {
    out.status = TENG_TDS_Nothing;
    out.path = TENG_TDP_None;
    out.generated = 0;
    if (a.region == b.region) return 0;
    for (const TENG_DecisionSide* side : {&a, &b}) {
        const int32_t check = CheckTypes(*side);
        if (check == TENG_TDS_NeverTrapped) out.status = TENG_TDS_NeverTrapped;
        if (check >= 0) return 0;
    }
    for (int32_t i = 0; i < n; ++i) eligible[i] = records[i].colorantType != TPDF_CT_Transparent ? 1 : 0;

    // Opaque inks: the higher trap order wins, the first side on a tie.
    int32_t k = -1;
    const int32_t opaqueA = a.region != 0 ? TENG_FindOpaqueSeparation(n, records, settings.opacityColorLimit, a.colour) : -1;
    const int32_t opaqueB = b.region != 0 ? TENG_FindOpaqueSeparation(n, records, settings.opacityColorLimit, b.colour) : -1;
    if (opaqueA >= 0 && opaqueB >= 0)
        k = records[opaqueB].trapOrderIndex > records[opaqueA].trapOrderIndex ? opaqueB : opaqueA;
    else
        k = opaqueA >= 0 ? opaqueA : opaqueB;
    if (k >= 0 && records[k].colorantType == TPDF_CT_OpaqueIgnore) return 0;

    const int32_t kindA = KindOf(a);
    const int32_t kindB = KindOf(b);
    if (kindA == TENG_SK_None && kindB == TENG_SK_None) return 0;
    const int32_t status = kindA == TENG_SK_ImageLike || kindB == TENG_SK_ImageLike ? TENG_TDS_ImageLike : TENG_TDS_Vector;
    const int32_t markA = HoldsImage(a) ? 1 : 0;
    int32_t markB = HoldsImage(b) ? 1 : 0;
    if (markA && markB && TENG_ImagesDiffer(a, b)) markB = 2;

    if (k < 0) {
        for (int32_t i = 0; i < n; ++i) {
            if (!eligible[i]) continue;
            if (i >= static_cast<int32_t>(settings.colorantSettings.size())) break;
            if (!settings.colorantSettings[static_cast<size_t>(i)].treatAsBlack) continue;
            const double tA = TENG_CleanTint(a.colour[i]);
            const double tB = TENG_CleanTint(b.colour[i]);
            if (!(tA >= settings.blackColorLimit || tB >= settings.blackColorLimit)) continue;
            if (!TENG_BlackTintsDiffer(tA, tB)) continue;
            k = i;
            break;
        }
    }
    const double scale = TENG_SmallTextScale(a, b, settings);

    if (k < 0) {
        if (!TENG_DecideByDensity(n, eligible, a.colour, kindA, markA, b.colour, kindB, markB, scale, settings,
                                  records, out))
            return 0;
        out.path = TENG_TDP_Darkness;
        TENG_LimitWidthByStrokes(a, b, settings, out.direction, out.width, out.height);
    } else {
        // Nothing next to paper or a white object gets a trap: no ink there
        // can open a gap, and the black side's band would carry its black
        // alone, taking the other inks out of a rich black along every
        // glyph edge. Pulling a rich black back from paper is keep-away's
        // work, which the decision runs before this when the set asks.
        double sumA = 0.0, sumB = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            if (a.count > 0) sumA += TENG_CleanTint(a.colour[i]);
            if (b.count > 0) sumB += TENG_CleanTint(b.colour[i]);
        }
        if (sumA < 0.00001 || sumB < 0.00001) return 0;
        if (!TENG_DecideAgainstBlack(n, eligible, a.colour, b.colour, k, scale, settings, out)) return 0;
        if (markA != markB) {
            const bool allowed = (markA == 0 || markB == 0) ? settings.imageToObjectTrapping
                                                            : settings.imageToImageTrapping;
            if (!allowed) return 0;
        }
        TENG_LimitWidthByStrokes(a, b, settings, out.direction, out.width, out.height);
        out.path = TENG_TDP_Dominant;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (!eligible[i]) out.flags[i] = 0;
        if (out.flags[i] == 0) out.tints[i] = 0.0f;
    }
    out.status = status;
    return 1;
}

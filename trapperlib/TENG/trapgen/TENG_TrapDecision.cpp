#include "TENG/trapgen/TENG_TrapDecision.h"

#include <algorithm>
#include <cmath>

#include "TPDF/TPDF_EnumNames.h"

namespace {

constexpr double kTintEpsilon = 1e-10;
constexpr double kWidthEpsilon = 1e-10;
// Keeps 1 - w t away from 0: the darkest ink counts about 10.2.
constexpr double kMaxInkFraction = 0.999999;

// The per-colorant settings of separation i; a short list reads as zeros.
TENG_ColorantSettings ColorantOf(const TENG_TrapSettings& settings, int32_t i) {
    if (i >= 0 && static_cast<size_t>(i) < settings.colorantSettings.size())
        return settings.colorantSettings[static_cast<size_t>(i)];
    return TENG_ColorantSettings{};
}

double CleanLength(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

double CleanRatio(double v) { return std::isfinite(v) ? v : 0.0; }

// Sets both widths; 0 when both are too small to draw.
int32_t SetWidths(double scale, double factor, const TENG_TrapSettings& settings, TENG_TrapDecisionOutput& out) {
    const double f = CleanLength(scale) * CleanLength(factor);
    out.width = f * CleanLength(settings.trapWidth);
    out.height = f * CleanLength(settings.trapHeight);
    return out.width < kWidthEpsilon && out.height < kWidthEpsilon ? 0 : 1;
}

bool IsEligible(const uint8_t* eligible, int32_t i) { return eligible == nullptr || eligible[i] != 0; }

inline double CleanTintOf(double tint) {
    if (std::isnan(tint)) return 0.0;
    return std::clamp(tint, 0.0, 1.0);
}

// Unpainted ink adds -0.0, which leaves any sum as it was: the logarithm is
// taken only for ink that is there.
inline double DarknessOf(double weight, double tint) {
    const double w = std::isnan(weight) ? 0.0 : std::clamp(weight, 0.0, 1.0);
    const double f = std::min(w * CleanTintOf(tint), kMaxInkFraction);
    if (f == 0.0) return -0.0;
    return -1.7 * std::log10(1.0 - f);
}

}  // namespace

double TENG_CleanTint(double tint) { return CleanTintOf(tint); }

double TENG_TintDarkness(double weight, double tint) { return DarknessOf(weight, tint); }

double TENG_ColorDarkness(int32_t n, const float* colour, const TENG_SeparationRecord* records,
                          const uint8_t* eligible) {
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i)
        if (IsEligible(eligible, i)) sum += DarknessOf(records[i].weight, colour[i]);
    return sum;
}

int32_t TENG_FindOpaqueSeparation(int32_t n, const TENG_SeparationRecord* records, double opacityLimit,
                                  const float* colour) {
    int32_t best = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t type = records[i].colorantType;
        if (type != TPDF_CT_Opaque && type != TPDF_CT_OpaqueIgnore) continue;
        if (!(CleanTintOf(colour[i]) >= opacityLimit)) continue;
        if (best < 0 || records[i].trapOrderIndex >= records[best].trapOrderIndex) best = i;
    }
    return best;
}

int32_t TENG_ImageTrapDirection(int32_t imageMarkA, int32_t imageMarkB, const TENG_TrapSettings& settings,
                                double& direction, bool& useDarkness) {
    useDarkness = false;
    const bool a = imageMarkA != 0;
    const bool b = imageMarkB != 0;
    if (!a && !b) {
        useDarkness = true;
        return 1;
    }
    if (a && b) {
        if (imageMarkA != imageMarkB && !settings.imageToImageTrapping) return 0;
        useDarkness = true;
        return 1;
    }
    if (!settings.imageToObjectTrapping) return 0;
    switch (settings.imageTrapPlacement) {
    case 0:  // Center
        direction = 0.0;
        return 1;
    case 1:  // Choke: the other colour spreads into the image
        direction = a ? 1.0 : -1.0;
        return 1;
    case 3:  // Spread: the image spreads
        direction = b ? 1.0 : -1.0;
        return 1;
    default:  // Normal, and unknown codes
        useDarkness = true;
        return 1;
    }
}

int32_t TENG_DecideByDensity(int32_t n, const uint8_t* eligible, const float* colourA, int32_t kindA,
                             int32_t imageMarkA, const float* colourB, int32_t kindB, int32_t imageMarkB,
                             double scale, const TENG_TrapSettings& settings,
                             const TENG_SeparationRecord* records, TENG_TrapDecisionOutput& out) {
    (void)kindA;
    (void)kindB;
    if (n <= 0) return 0;
    // The steps first: a boundary without a step each way is refused before
    // any darkness is measured.
    bool stepA = false, stepB = false;
    const double absLimit = CleanRatio(settings.stepLimitAbsolute);
    for (int32_t i = 0; i < n; ++i) {
        if (!IsEligible(eligible, i)) continue;
        const double tA = CleanTintOf(colourA[i]);
        const double tB = CleanTintOf(colourB[i]);
        const double rel = CleanRatio(ColorantOf(settings, i).stepLimit);
        if (tA - tB >= absLimit && tA - tB > tB * rel) stepA = true;
        if (tB - tA >= absLimit && tB - tA > tA * rel) stepB = true;
    }
    if (!(stepA && stepB)) return 0;
    double darknessA = 0.0, darknessB = 0.0, common = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        if (!IsEligible(eligible, i)) continue;
        const double tA = CleanTintOf(colourA[i]);
        const double tB = CleanTintOf(colourB[i]);
        const double dA = DarknessOf(records[i].weight, tA);
        const double dB = DarknessOf(records[i].weight, tB);
        darknessA += dA;
        darknessB += dB;
        common += tA < tB ? dA : dB;
    }
    if (common > settings.commonDensityLimit) return 0;

    bool useDarkness = true;
    if (imageMarkA != 0 || imageMarkB != 0) {
        if (!TENG_ImageTrapDirection(imageMarkA, imageMarkB, settings, out.direction, useDarkness)) return 0;
    }
    if (useDarkness) {
        const double limit = CleanRatio(settings.slidingTrapLimit);
        if (darknessA < darknessB)
            out.direction = darknessA <= darknessB * limit ? -1.0 : 0.0;
        else
            out.direction = darknessB <= darknessA * limit ? 1.0 : 0.0;
    }

    for (int32_t i = 0; i < n; ++i) {
        if (!IsEligible(eligible, i)) continue;
        const double tA = CleanTintOf(colourA[i]);
        const double tB = CleanTintOf(colourB[i]);
        if (tA < kTintEpsilon && tB < kTintEpsilon) {
            out.flags[i] = 0;
            continue;
        }
        out.flags[i] = 1;
        const double scaling = std::clamp(CleanRatio(ColorantOf(settings, i).trapColorScaling), 0.0, 1.0);
        double tint;
        if (std::fabs(out.direction) <= 0.01) {
            tint = std::min(tA, tB) + std::fabs(tA - tB) * scaling;
        } else {
            const double r = out.direction > 0.0 ? tA : tB;
            const double s = out.direction > 0.0 ? tB : tA;
            tint = s > r ? r + (s - r) * scaling : r;
        }
        out.tints[i] = static_cast<float>(tint);
    }
    return SetWidths(scale, 1.0, settings, out);
}

int32_t TENG_DecideAgainstBlack(int32_t n, const uint8_t* eligible, const float* colourA, const float* colourB,
                                int32_t k, double scale, const TENG_TrapSettings& settings,
                                TENG_TrapDecisionOutput& out) {
    if (k < 0 || k >= n) return 0;
    const double absLimit = CleanRatio(settings.stepLimitAbsolute);
    const double kA = CleanTintOf(colourA[k]);
    const double kB = CleanTintOf(colourB[k]);
    if (std::fabs(kA - kB) <= absLimit) return 0;
    bool other = false;
    for (int32_t i = 0; i < n && !other; ++i)
        if (i != k && IsEligible(eligible, i) &&
            std::fabs(CleanTintOf(colourA[i]) - CleanTintOf(colourB[i])) >= absLimit)
            other = true;
    if (!other) return 0;
    out.direction = kA > kB ? 1.0 : -1.0;
    const float* black = kA > kB ? colourA : colourB;
    const float* light = kA > kB ? colourB : colourA;
    for (int32_t i = 0; i < n; ++i) {
        if (!IsEligible(eligible, i)) continue;
        // The other side's inks spread under the black, whose own inks stay:
        // the band is knocked out, and taking the other side's tint where the
        // black side has more would pull a rich black's C, M and Y back along
        // every edge it shares with a lighter colour (keep-away's work, done
        // only where the trap set asks for it).
        const double own = TENG_CleanTint(black[i]);
        out.tints[i] = static_cast<float>(i == k ? own : std::max(own, TENG_CleanTint(light[i])));
        out.flags[i] =
            CleanTintOf(colourA[i]) >= kTintEpsilon || CleanTintOf(colourB[i]) >= kTintEpsilon ? 1 : 0;
    }
    return SetWidths(scale, settings.blackWidthScaling, settings, out);
}

int32_t TENG_DecideKeepAway(int32_t n, const float* colourA, const float* colourB,
                            const TENG_TrapSettings& settings, const TENG_SeparationRecord* records,
                            TENG_TrapDecisionOutput& out) {
    constexpr double kOwn = 1e-6;
    bool ownA = false, ownB = false;
    for (int32_t i = 0; i < n; ++i) {
        const double tA = CleanTintOf(colourA[i]);
        const double tB = CleanTintOf(colourB[i]);
        if (tA > kOwn && tB < kOwn) ownA = true;
        if (tB > kOwn && tA < kOwn) ownB = true;
    }
    if (!(ownA && ownB)) return 0;
    const int32_t mode = settings.imageTrapPlacement;
    out.direction = 0.0;
    if (mode == 1 || mode == 2) {
        const double dA = TENG_ColorDarkness(n, colourA, records, nullptr);
        const double dB = TENG_ColorDarkness(n, colourB, records, nullptr);
        const double lighterSide = dA < dB ? 1.0 : dA > dB ? -1.0 : 0.0;
        out.direction = mode == 2 ? lighterSide : -lighterSide;
    }
    for (int32_t i = 0; i < n; ++i) {
        out.flags[i] = 1;
        out.tints[i] = 0.0f;
    }
    return SetWidths(1.0, 1.0, settings, out);
}

bool TENG_BlackTintsDiffer(double a, double b) {
    const auto step = [](double t) { return std::floor(TENG_CleanTint(t) / 0.005 + 0.5); };
    return step(a) != step(b);
}

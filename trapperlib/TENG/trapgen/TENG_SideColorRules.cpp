#include "TENG/trapgen/TENG_SideColorRules.h"

#include <cmath>

#include "TENG/trapgen/TENG_TrapDecision.h"

TENG_RunSamples TENG_SampleSchedule::Next(double length) {
    TENG_RunSamples r;
    const double len = std::isfinite(length) && length > 0.0 ? length : 0.0;
    double s = len * 0.05;
    if (s < 0.72) s = 0.72;
    if (s < m_LargestStep)
        s = m_LargestStep;
    else
        m_LargestStep = s;
    r.step = s;
    r.count = static_cast<int32_t>(std::trunc(len / s + 1.0));
    r.weight = r.count == 1 ? len : s;
    m_TotalWeight += r.count * r.weight;
    return r;
}

int32_t TENG_AverageSampledTints(int32_t n, const uint8_t* needsSampling, double totalWeight, float* tints) {
    const bool usable = std::isfinite(totalWeight) && totalWeight > 0.0;
    for (int32_t i = 0; i < n; ++i) {
        if (!needsSampling[i]) continue;
        tints[i] = usable ? static_cast<float>(TENG_CleanTint(tints[i] / totalWeight)) : 0.0f;
    }
    return usable ? 1 : 0;
}

int32_t TENG_CompareDarkness(int32_t n, const TENG_SeparationRecord* records, const float* colourA,
                             const float* colourB) {
    if (n <= 0) return 0;
    const double a = TENG_ColorDarkness(n, colourA, records, nullptr);
    const double b = TENG_ColorDarkness(n, colourB, records, nullptr);
    return b > a ? 1 : a > b ? -1 : 0;
}

void TENG_ApplyExtraObjects(int32_t n, const TENG_ExtraObject* extras, int32_t count, bool byPaintingOrder,
                            const int32_t* baseRanks, float* colour) {
    for (int32_t e = 0; e < count; ++e) {
        const TENG_ExtraObject& x = extras[e];
        if (x.colour == nullptr) continue;
        for (int32_t i = 0; i < n; ++i) {
            const float t = x.colour[i];
            if (std::isnan(t)) continue;
            if (byPaintingOrder) {
                if (t >= -0.5f && x.rank > baseRanks[i]) colour[i] = static_cast<float>(TENG_CleanTint(t));
            } else if (t > colour[i]) {
                colour[i] = static_cast<float>(TENG_CleanTint(t));
            }
        }
    }
}

namespace {

// The highest rank below ceiling and at least floor; -1 index when none.
int32_t HighestBelow(const int32_t* ranks, int32_t count, int32_t ceiling, int32_t floor) {
    int32_t best = -1;
    for (int32_t i = 0; i < count; ++i)
        if (ranks[i] < ceiling && ranks[i] >= floor && (best < 0 || ranks[i] > ranks[best])) best = i;
    return best;
}

}  // namespace

int32_t TENG_TopmostOneSidedObject(const int32_t* objectsA, const int32_t* ranksA, int32_t countA,
                                   const int32_t* objectsB, const int32_t* ranksB, int32_t countB, int32_t& object,
                                   int32_t& side) {
    if (countA <= 1 && countB <= 1) {
        const int32_t rA = countA == 1 ? ranksA[0] : -1;
        const int32_t rB = countB == 1 ? ranksB[0] : -1;
        if (rA == rB) return 0;
        if (rA > rB) {
            object = objectsA[0];
            side = 1;
        } else {
            object = objectsB[0];
            side = 2;
        }
        return 1;
    }
    constexpr int32_t kNoFloor = -2147483647 - 1;
    int32_t ceiling = 1000000000;
    for (int32_t guard = 0; guard <= countA + countB; ++guard) {
        const int32_t a = HighestBelow(ranksA, countA, ceiling, kNoFloor);
        const int32_t b = HighestBelow(ranksB, countB, ceiling, a >= 0 ? ranksA[a] : kNoFloor);
        if (a < 0 && b < 0) return 0;
        if (a < 0 || b < 0 || ranksA[a] != ranksB[b]) {
            if (b >= 0 && (a < 0 || ranksB[b] > ranksA[a])) {
                object = objectsB[b];
                side = 2;
            } else {
                object = objectsA[a];
                side = 1;
            }
            return 1;
        }
        ceiling = ranksA[a];
    }
    return 0;
}

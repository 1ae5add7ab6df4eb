#pragma once
// The rules of side colours that need no page geometry: how a boundary's
// runs are sampled (step, count and weight per run), the averaging of the
// sampled tints, the darkness comparison of two colours, the extra objects
// of generated regions applied to a side's colour, and the choice of the
// object whose outline carries a boundary.

#include <cstdint>

#include "TENG/TENG_SeparationRecord.h"

// Sampling of one run: count samples, step apart, each of the given weight.
struct TENG_RunSamples {
    double step = 0.0;
    int32_t count = 0;
    double weight = 0.0;
};

// The sampling of one boundary's runs, in order: the step is 5 % of the run
// (at least 0.72 pt, so at most 21 samples), and never below the largest
// step used so far for the boundary.
class TENG_SampleSchedule {
public:
    TENG_RunSamples Next(double length);
    double TotalWeight() const { return m_TotalWeight; }

private:
    double m_LargestStep = 0.0;
    double m_TotalWeight = 0.0;
};

// Divides the sampled tints (separations with needsSampling set) by the
// total weight. A total weight of 0 (every run of length 0) gives tints 0
// and the result 0; otherwise 1.
int32_t TENG_AverageSampledTints(int32_t n, const uint8_t* needsSampling, double totalWeight, float* tints);

// 1 when colour B is darker, -1 when colour A is, 0 when equal or n is 0.
// Every separation counts, eligible or not.
int32_t TENG_CompareDarkness(int32_t n, const TENG_SeparationRecord* records, const float* colourA,
                             const float* colourB);

// An extra object of a generated region: its stored colour (n tints, below
// -0.5 where it does not paint) and its painting rank.
struct TENG_ExtraObject {
    const float* colour = nullptr;  // null: no stored colour
    int32_t rank = 0;
};

// Applies a side's extra objects to its colour. By maximum, a separation
// takes the greatest tint; by painting order, an extra object that paints a
// separation and lies above the side's base object there (baseRanks, -1 for
// none) replaces its tint, later objects in the list overriding earlier ones.
void TENG_ApplyExtraObjects(int32_t n, const TENG_ExtraObject* extras, int32_t count, bool byPaintingOrder,
                            const int32_t* baseRanks, float* colour);

// The topmost object that lies on one side only, given the painting rank of
// each listed object. Returns 1 with object and side (1 or 2), 0 for none.
int32_t TENG_TopmostOneSidedObject(const int32_t* objectsA, const int32_t* ranksA, int32_t countA,
                                   const int32_t* objectsB, const int32_t* ranksB, int32_t countB, int32_t& object,
                                   int32_t& side);

#pragma once
// The trap decision's rules over two side colours: whether a boundary between
// colour A (the first region) and colour B (the second region) gets a trap,
// on which side it lies, how wide it is and which tint it carries in each
// separation. These are the pure rules; the walk over the engine's regions
// that finds the side colours, object kinds and image marks feeds them.
//
// Direction: +1.0 the trap lies in the first region (B spreads into A),
// -1.0 it lies in the second region, 0.0 centred. Every rule returns 1 for a
// trap and 0 for none; a refusal may leave outputs partly written.
//
// Tints from outside (page marks, sampled images) may be NaN or out of range:
// every rule reads them through TENG_CleanTint, so no NaN or infinite
// darkness reaches a comparison.

#include <cstdint>

#include "TENG/TENG_SeparationRecord.h"
#include "TENG/TENG_TrapSettings.h"

// Why a decision came out as it did.
enum TENG_TrapDecisionStatus : int32_t {
    TENG_TDS_NeverTrapped = 0,  // a side holds an object type that is never trapped
    TENG_TDS_Nothing = 1,       // nothing to trap, or a trap at a generated region
    TENG_TDS_Vector = 2,        // objects of type 0 only
    TENG_TDS_ImageLike = 3      // an object of type 2, 3 or 4 is involved
};

// Which rule decided a trap.
enum TENG_TrapDecisionPath : int32_t {
    TENG_TDP_None = 0,
    TENG_TDP_Darkness = 1,
    TENG_TDP_Dominant = 2,
    TENG_TDP_KeepAway = 3
};

// What a side of a boundary holds.
enum TENG_SideKind : int32_t {
    TENG_SK_None = 0,    // no objects (paper)
    TENG_SK_Vector = 1,  // objects of type 0 only
    TENG_SK_ImageLike = 2
};

// The outputs of one decision; tints and flags have one entry per separation
// and belong to the caller.
struct TENG_TrapDecisionOutput {
    double width = 0.0;
    double height = 0.0;
    float* tints = nullptr;
    uint8_t* flags = nullptr;
    double direction = 0.0;
    int32_t path = TENG_TDP_None;
    int32_t status = TENG_TDS_Nothing;
    int32_t generated = 0;
};

// A tint as the rules read it: NaN gives 0, the rest is clamped to 0..1.
double TENG_CleanTint(double tint);

// Darkness of tint t in a separation of weight w: -1.7 log10(1 - w t), with
// w and t clamped so that the result stays finite.
double TENG_TintDarkness(double weight, double tint);

// Darkness of a colour: the sum over the separations (all of them when
// eligible is null, else those with a non-zero entry).
double TENG_ColorDarkness(int32_t n, const float* colour, const TENG_SeparationRecord* records,
                          const uint8_t* eligible);

// The opaque ink of a colour: among the Opaque and OpaqueIgnore separations
// whose tint is at least the limit, the one with the highest trap-order
// index (the later on equal indices); -1 when there is none.
int32_t TENG_FindOpaqueSeparation(int32_t n, const TENG_SeparationRecord* records, double opacityLimit,
                                  const float* colour);

// The image switches. Image marks: 0 no image, 1 an image, 2 other images.
// Returns 0 when the trap is forbidden; otherwise either sets direction and
// clears useDarkness, or sets useDarkness.
int32_t TENG_ImageTrapDirection(int32_t imageMarkA, int32_t imageMarkB, const TENG_TrapSettings& settings,
                                double& direction, bool& useDarkness);

// The darkness rule: step limits, common density, image switches, sliding
// trap limit and the trap tints.
int32_t TENG_DecideByDensity(int32_t n, const uint8_t* eligible, const float* colourA, int32_t kindA,
                             int32_t imageMarkA, const float* colourB, int32_t kindB, int32_t imageMarkB,
                             double scale, const TENG_TrapSettings& settings,
                             const TENG_SeparationRecord* records, TENG_TrapDecisionOutput& out);

// The dominant-separation rule for separation k: the trap lies in the side
// with more of k and carries that side's k and, in every other ink, the more
// of the two sides' tints.
int32_t TENG_DecideAgainstBlack(int32_t n, const uint8_t* eligible, const float* colourA, const float* colourB,
                                int32_t k, double scale, const TENG_TrapSettings& settings,
                                TENG_TrapDecisionOutput& out);

// The keep-away rule: a band of no ink between two colours that each have an
// ink of their own; the direction comes from the keep-away direction code
// (0 Center, 1 ChokeDarker, 2 ChokeLighter) held in imageTrapPlacement.
int32_t TENG_DecideKeepAway(int32_t n, const float* colourA, const float* colourB,
                            const TENG_TrapSettings& settings, const TENG_SeparationRecord* records,
                            TENG_TrapDecisionOutput& out);

// True when black tints a and b fall in different steps of 0.005 (halves
// rounded up).
bool TENG_BlackTintsDiffer(double a, double b);

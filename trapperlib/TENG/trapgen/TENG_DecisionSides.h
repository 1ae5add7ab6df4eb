#pragma once
// The trap decision over two described sides: what each side's objects are
// (type, flags, stroke, font size) and which colour each side shows. The
// engine's region walk fills the descriptions from its object table and the
// side colours; tests fill them by hand. Every rule after the side colours
// lives here: object types, opaque inks, black, small text, the darkness
// and dominant-ink rules, image marks and narrowing into thin strokes.

#include <cstdint>

#include "TENG/trapgen/TENG_TrapDecision.h"

// Object flag bits the decision reads.
enum : int32_t {
    TENG_kObjectStroked = 1,
    TENG_kObjectText = 2,
    TENG_kObjectNoTrapAlone = 8,  // a side made of this object alone gets no trap
    TENG_kObjectNotSelectable = 0x20,
    TENG_kObjectSeeThrough = 0x1000  // shows what lies under it: a side holding it gets no trap
};

// One object of a side as the decision sees it.
struct TENG_DecisionObject {
    int32_t object = 0;  // object index
    int32_t type = 0;    // 0 vector, 2 and 3 image-like, 4 image; 1 and 5+ never trapped
    int32_t flags = 0;
    double strokeWidth = 0.0;
    float fontSize = 0.0f;
    int32_t groupEntry = 0;  // the object's entry in the object-group table
};

// One side of a boundary: its region ID (0 paper), its colour (n tints) and
// its objects (none for paper).
struct TENG_DecisionSide {
    int32_t region = 0;
    const float* colour = nullptr;
    const TENG_DecisionObject* objects = nullptr;
    int32_t count = 0;
};

// True when the two sides' images are not the same set of images.
bool TENG_ImagesDiffer(const TENG_DecisionSide& a, const TENG_DecisionSide& b);

// Narrows an isotropic trap into a thin stroke on the receiving side (and,
// for a centred trap, on either side): both widths become half the thinnest
// stroke when it is at most Line Split Factor times the width.
void TENG_LimitWidthByStrokes(const TENG_DecisionSide& a, const TENG_DecisionSide& b,
                              const TENG_TrapSettings& settings, double direction, double& width, double& height);

// The width scale of small text: Small Font Trap Scaling when the first
// side, or failing that the second, holds text no larger than Small Font
// Size Limit; 1 otherwise (and when the scaling is 0, which switches it off).
double TENG_SmallTextScale(const TENG_DecisionSide& a, const TENG_DecisionSide& b, const TENG_TrapSettings& settings);

// The decision between two different regions. Returns 1 for a trap; sets
// out.status (TENG_TrapDecisionStatus) and, for a trap, out.path, widths,
// direction, tints and flags (ineligible and unpainted separations get
// flag 0 and tint 0).
int32_t TENG_DecideSides(int32_t n, const TENG_SeparationRecord* records, const TENG_TrapSettings& settings,
                         const TENG_DecisionSide& a, const TENG_DecisionSide& b, uint8_t* eligible,
                         TENG_TrapDecisionOutput& out);

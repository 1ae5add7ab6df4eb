#pragma once
// The trap decision over the engine's regions: whether the boundary between
// two regions gets a trap, on which side, how wide and with which tint in
// every separation. It reads the objects of both regions and their colours
// (TENG_SideColors, sampled where an image or gradient paints), then applies
// the rules of TENG_DecideSides; with the settings' keep-away flag set, the
// keep-away rule replaces them. A boundary at a generated region is decided
// stack by stack (TENG_DecideGeneratedTrap).
//
// Both return 1 for a trap and 0 for none; out.status says why where that
// matters. out.tints and out.flags hold n entries. Working storage is the
// context's TENG_DecisionScratch: nothing is allocated once it is warm.

#include <cstdint>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/trapgen/TENG_TrapDecision.h"

class TENG_EngineContext;

// boundaryObject: the object whose outline carries the boundary (0 or less:
// chosen when sampling needs one). plain = 1 decides the two region IDs as
// they are, generated or not.
int32_t TENG_DecideTrap(TENG_EngineContext& context, int32_t boundaryObject, int32_t a, int32_t b,
                        const TENG_TrapSettings& settings, TENG_TrapDecisionOutput& out, int32_t plain = 0);

// The decision where a generated region meets another region: the stacked
// side is built up from its base one extra object at a time, and a trap is
// made only when every stack agrees on a direction pointing away from it.
// The trap is marked generated and its flags are cleared: its colour comes
// from the extra objects (TENG_GeneratedTrapContent).
int32_t TENG_DecideGeneratedTrap(TENG_EngineContext& context, int32_t boundaryObject, int32_t a, int32_t b,
                                 const TENG_TrapSettings& settings, TENG_TrapDecisionOutput& out);

// True when the two object lists hold different sets of images (type 4).
bool TENG_ImagesDiffer(TENG_EngineContext& context, const int32_t* objectsA, int32_t countA, const int32_t* objectsB,
                       int32_t countB);

// Narrows an isotropic trap between regions a and b into a thin stroke of
// the receiving region (of either region for a centred trap): up to 10
// objects of each region are looked at.
void TENG_LimitWidthByStrokes(TENG_EngineContext& context, int32_t a, int32_t b, const TENG_TrapSettings& settings,
                              double direction, double& width, double& height);

// The page's separation records, padded with Transparent records to n (the
// page's own table when it holds n or more; read them before the page changes).
const TENG_SeparationRecord* TENG_DecisionRecords(TENG_EngineContext& context);

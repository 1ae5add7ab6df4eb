#pragma once
// The decision at a generated region, one object at a time: the stacked
// side S (a base region with extra objects over it) is built up from its
// base to the full stack, and each stack is decided against the other
// side's base region. A trap is made only when every stack that traps, and
// the darkness of every stack that does not, agree on one direction, and
// the trap points away from the stacked side. The trap is marked generated;
// its colour comes from the extra objects, so its flags are cleared.
//
// The regions themselves belong to the engine: TENG_StackSource builds,
// decides and releases the stacks and samples their colours.

#include <cstdint>

#include "TENG/trapgen/TENG_TrapDecision.h"

class TENG_StackSource {
public:
    virtual ~TENG_StackSource() = default;
    // Decides the stack of the first k objects of S's list against the other
    // side (k = 0: S's base region itself), releasing any stack it built.
    // Returns 1 for a trap, 0 for none, -1 when the stack cannot be built.
    virtual int32_t DecideStack(int32_t k, TENG_TrapDecisionOutput& out) = 0;
    // Samples the colours of the same pair and compares their darkness
    // (TENG_CompareDarkness, first region's colour first). Returns false when
    // sampling fails.
    virtual bool CompareStack(int32_t k, int32_t& comparison) = 0;
};

// baseCount: the objects of S's base region (m); total: the length of S's
// list (base objects then extra objects); stackedFirst: S is the first
// region of the boundary. trialTints and trialFlags are n-entry scratch.
int32_t TENG_DecideGeneratedStacks(int32_t n, int32_t baseCount, int32_t total, bool stackedFirst,
                                   TENG_StackSource& stacks, TENG_TrapDecisionOutput& out, float* trialTints,
                                   uint8_t* trialFlags);

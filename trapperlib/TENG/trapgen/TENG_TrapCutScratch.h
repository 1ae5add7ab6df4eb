#pragma once
// TENG_TrapCutScratch: the per-separation working arrays of the trap end
// cuts (the trap decision's tints and flags when an end looks for a trap into
// the third region) and of the trap colour pruning (the colour of the region
// a trap lies in and the object to sample per separation). Kept in the engine
// context, created on first use and refitted when the separation count
// changes, so that neither allocates once warm.

#include <cstdint>
#include <vector>

#include "TENG/core/TENG_ContextScratch.h"

class TENG_EngineContext;

class TENG_TrapCutScratch : public TENG_ContextScratch
{
public:
    // The context's scratch, fitted to its separation count.
    static TENG_TrapCutScratch& Of(TENG_EngineContext& context);

    void Reset() override {}
    void Fit(int32_t separations);
    // Times the arrays were (re)sized; stays put once warm.
    int32_t FitCount() const { return m_FitCount; }

    std::vector<float> decisionTints;
    std::vector<uint8_t> decisionFlags;
    std::vector<float> regionColour;
    std::vector<int32_t> regionSources;

private:
    int32_t m_Fitted = -1;
    int32_t m_FitCount = 0;
};

#include "TENG/trapgen/TENG_DecisionScratch.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "TENG/core/TENG_EngineContext.h"

void TENG_SideObjects::Fit(int32_t capacity)
{
    const std::size_t n = static_cast<std::size_t>(capacity);
    objects.assign(n, 0);
    types.assign(n, 0);
    ranks.assign(n, 0);
    described.assign(n, TENG_DecisionObject{});
    count = 0;
    typeCount = 0;
}

TENG_DecisionScratch& TENG_DecisionScratch::Of(TENG_EngineContext& context)
{
    // The slot only ever holds this type: a type check, not a cast
    // searching the hierarchy, on a path taken several times a decision.
    TENG_ContextScratch* held = context.decisionScratch.get();
    TENG_DecisionScratch* scratch = nullptr;
    if (held != nullptr && typeid(*held) == typeid(TENG_DecisionScratch))
        scratch = static_cast<TENG_DecisionScratch*>(held);
    if (!scratch) {
        auto made = std::make_unique<TENG_DecisionScratch>();
        scratch = made.get();
        context.decisionScratch = std::move(made);
    }
    scratch->Fit(context.separationCount);
    return *scratch;
}

void TENG_DecisionScratch::Reset()
{
    samplerCount = 0;
    runs.count = 0;
    sampledBoundaries = 0;
    samplePoints = 0;
}

void TENG_DecisionScratch::Refit(int32_t separations)
{
    separations = std::max(separations, 0);
    if (separations == m_Fitted)
        return;
    ++m_FitCount;
    m_Fitted = separations;
    const std::size_t n = static_cast<std::size_t>(separations);
    const int32_t capacity = separations + 10;
    for (int32_t s = 0; s < 2; ++s) {
        decideColours[s].assign(n, 0.0f);
        decideSides[s].Fit(capacity);
        stackColours[s].assign(n, 0.0f);
        sampleObjects[s].assign(n, 0);
        needsSampling[s].assign(n, 0);
        sideLists[s].Fit(capacity);
        contentColours[s].assign(n, 0.0f);
    }
    eligible.assign(n, 0);
    stackList.assign(static_cast<std::size_t>(capacity), 0);
    trialTints.assign(n, 0.0f);
    trialFlags.assign(n, 0);
    samplers.assign(2 * n, TENG_SamplerEntry{});
    samplerCount = 0;
    sample.assign(n, CPDF_PaintedColorant{});
    baseRanks.assign(n, -1);
    topRanks[0].assign(static_cast<std::size_t>(capacity), 0);
    topRanks[1].assign(static_cast<std::size_t>(capacity), 0);
    records.assign(n, TENG_SeparationRecord{});
    if (runs.recordSize == 0)
        TENG_InitRunTable(runs);
    runs.count = 0;
}

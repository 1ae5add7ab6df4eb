#include "TENG/trapgen/TENG_TrapCutScratch.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "TENG/core/TENG_EngineContext.h"

TENG_TrapCutScratch& TENG_TrapCutScratch::Of(TENG_EngineContext& context)
{
    // The slot only ever holds this type: a type check, not a cast
    // searching the hierarchy, on this path taken many times a band.
    TENG_ContextScratch* held = context.cutScratch.get();
    TENG_TrapCutScratch* scratch = nullptr;
    if (held != nullptr && typeid(*held) == typeid(TENG_TrapCutScratch))
        scratch = static_cast<TENG_TrapCutScratch*>(held);
    if (!scratch) {
        auto made = std::make_unique<TENG_TrapCutScratch>();
        scratch = made.get();
        context.cutScratch = std::move(made);
    }
    scratch->Fit(context.separationCount);
    return *scratch;
}

void TENG_TrapCutScratch::Fit(int32_t separations)
{
    separations = std::max(separations, 0);
    if (separations == m_Fitted)
        return;
    // One entry at least, so that the arrays always have a data pointer.
    const std::size_t n = static_cast<std::size_t>(std::max(separations, 1));
    decisionTints.assign(n, 0.0f);
    decisionFlags.assign(n, 0);
    regionColour.assign(n, 0.0f);
    regionSources.assign(n, 0);
    m_Fitted = separations;
    ++m_FitCount;
}

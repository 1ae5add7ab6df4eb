#include "TENG/trapgen/TENG_WalkScratch.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "TENG/core/TENG_EngineContext.h"

TENG_WalkScratch& TENG_WalkScratch::Of(TENG_EngineContext& context)
{
    // The slot only ever holds this type: a type check, not a cast
    // searching the hierarchy, on this path taken many times a band.
    TENG_ContextScratch* held = context.walkScratch.get();
    TENG_WalkScratch* scratch = nullptr;
    if (held != nullptr && typeid(*held) == typeid(TENG_WalkScratch))
        scratch = static_cast<TENG_WalkScratch*>(held);
    if (!scratch) {
        auto made = std::make_unique<TENG_WalkScratch>();
        scratch = made.get();
        context.walkScratch = std::move(made);
    }
    scratch->Fit(context.separationCount);
    return *scratch;
}

TENG_WalkScratch::TENG_WalkScratch()
{
    netSeen.Init();
    netSegments.Init(static_cast<int32_t>(sizeof(int32_t)), 256, 1, 0);
}

void TENG_WalkScratch::Reset()
{
    fan.clear();
    resolveFan.clear();
    chain.clear();
    nextList = 0;
    outlines.Close();
}

void TENG_WalkScratch::Refit(int32_t separations)
{
    m_Fitted = separations;
    const std::size_t n = static_cast<std::size_t>(std::max(separations, 1));
    if (fan.capacity() < 20)
        fan.reserve(20);
    if (chain.capacity() < 100)
        chain.reserve(100);
    markObjects.assign(n + 10, 0);
    for (auto& list : regionLists)
        list.assign(2 * n + 10, 0);
    nextList = 0;
}

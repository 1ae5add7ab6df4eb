#include "TENG/trapgen/TENG_MedialScratch.h"

#include <memory>
#include <typeinfo>

#include "TENG/core/TENG_EngineContext.h"

TENG_MedialScratch& TENG_MedialScratch::Of(TENG_EngineContext& context)
{
    // The slot only ever holds this type: a type check, not a cast
    // searching the hierarchy, on this path taken many times a band.
    TENG_ContextScratch* held = context.medialScratch.get();
    TENG_MedialScratch* scratch = nullptr;
    if (held != nullptr && typeid(*held) == typeid(TENG_MedialScratch))
        scratch = static_cast<TENG_MedialScratch*>(held);
    if (!scratch) {
        auto made = std::make_unique<TENG_MedialScratch>();
        scratch = made.get();
        context.medialScratch = std::move(made);
    }
    return *scratch;
}

TENG_MedialScratch::TENG_MedialScratch()
{
    mainAxis.ShareLoadScratch(load);
    checkpointAxis.ShareLoadScratch(load);
}

void TENG_MedialScratch::Reset()
{
    mainAxis.Reset();
    checkpointAxis.Reset();
}

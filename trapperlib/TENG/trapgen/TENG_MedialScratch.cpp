#include "TENG/trapgen/TENG_MedialScratch.h"

#include <memory>

#include "TENG/core/TENG_EngineContext.h"

TENG_MedialScratch& TENG_MedialScratch::Of(TENG_EngineContext& context)
{
    auto* scratch = dynamic_cast<TENG_MedialScratch*>(context.medialScratch.get());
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

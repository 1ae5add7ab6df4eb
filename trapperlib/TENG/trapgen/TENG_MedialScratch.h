#pragma once
// TENG_MedialScratch: the centre-line engines of trap shaping and the
// working tables their Load shares, kept in the engine context. Shaping a
// trap resets and reloads the main engine, saves it into the checkpoint
// engine around trials and restores it from there; both grow to the largest
// outline met and then allocate nothing more. Reset empties them without
// giving memory back.

#include "TENG/core/TENG_ContextScratch.h"
#include "TENG/trapgen/TENG_MedialAxis.h"

class TENG_EngineContext;

class TENG_MedialScratch : public TENG_ContextScratch
{
public:
    // The scratch of the context, created on first use.
    static TENG_MedialScratch& Of(TENG_EngineContext& context);

    TENG_MedialScratch();
    void Reset() override;

    // The outline as lines while Load turns it into sites (declared first:
    // both engines use it).
    TENG_MedialLoadScratch load;
    TENG_MedialAxis mainAxis;
    TENG_MedialAxis checkpointAxis;
};

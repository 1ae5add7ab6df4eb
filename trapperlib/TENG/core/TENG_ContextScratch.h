#pragma once
// TENG_ContextScratch: working storage that a stage of the engine keeps in
// the engine context between calls, so that its hot paths allocate nothing
// once warm. The context owns it and destroys it with itself; the stage
// creates it on first use and refits it when the page's separation count
// changes.
//
// TENG_SamplingSource: where the colour of an object that has no one flat
// colour (an image, a shading) is sampled: the processor core that answers
// its colour at a point, and the object's offset from the placement the core
// was made for. An object reaches its source through its image placement
// index into the context's sampling sources.

#include <cstdint>
#include <memory>

class iTENG_ProcessorCoreBase;

class TENG_ContextScratch
{
public:
    virtual ~TENG_ContextScratch() = default;
    // Drops whatever the scratch holds for the current page.
    virtual void Reset() = 0;
};

struct TENG_SamplingSource {
    std::shared_ptr<iTENG_ProcessorCoreBase> core;  // empty: the object cannot be sampled
    double dx = 0.0;
    double dy = 0.0;
};

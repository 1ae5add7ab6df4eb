#pragma once
// TENG_BlendEntry: how a finished blend reaches the engine's object table.
// Blend input unites and renders the steps; entering the object, giving the
// rendered image its processor and storing the object's colours are the
// engine core's and the processor selection's work, reached through this
// interface so that blend input does not depend on how they are built (and
// tests can record the calls).

#include <cstdint>
#include <vector>

#include "CPDE/CPDE_Element.h"

class TENG_EngineContext;
class TENG_PathSet;

// The description of the object a blend enters as.
struct TENG_BlendObjectRecord {
    int32_t type = 0;           // 0 vector object (one colour), 3 blend image
    int32_t flags = 0;
    int32_t screenIndex = -10;  // no screen assigned yet
};

class TENG_BlendEntry
{
public:
    virtual ~TENG_BlendEntry() = default;

    // Enters the regions of paths (clip group first) as one object with its
    // painting order, colours and painted flags (either may be null). True
    // with the new object's index when an object was entered.
    virtual bool InsertObject(TENG_PathSet& paths, TENG_EngineContext& context, int32_t objectId,
                              const TENG_BlendObjectRecord& record, int32_t paintingOrder, const float* colors,
                              const uint8_t* painted, int32_t& objectIndex) = 0;
    // Makes and registers the processor of the rendered image element for
    // the object; average receives the processor's average colour, one value
    // per separation.
    virtual void RegisterImage(TENG_EngineContext& context, int32_t objectIndex, const CPDE_Element& element,
                               std::vector<float>& average) = 0;
    // Stores the object's colour vector (painted may be null).
    virtual void SetObjectColors(TENG_EngineContext& context, int32_t objectIndex, int32_t count,
                                 const float* colors, const uint8_t* painted) = 0;
};

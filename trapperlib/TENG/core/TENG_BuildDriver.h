#pragma once
// The build driver: reads the content elements of one page once and turns
// them into the engine's analysed geometry. Object elements go to the page
// input (TENG_EngineServices::TENG_InputElement), traps already in the page
// go into the trap-ID set, and once every element is in, the whole-page
// analysis runs (ID map, excluded IDs, colour classes, region groups, arcs
// per region).
//
// Complexity retry: between whole objects, once 30 seconds of build time
// passed, and once after the last element, a page whose largest region group
// is very large is rebuilt with a finer pardlim (0.1 x base tolerance). A
// rebuild that does not shrink the group by a fifth, or fails, is undone by
// rebuilding with the old pardlim. At most one retry per build. A rebuild
// that fails again leaves no usable map: the build then fails with 1227001.
//
// A cancel is polled before every element and leaves the build at once as
// the callback's exception.
//
// Memory bound: after every object, and every hundred work items of the
// region update while it enters one, a map that holds more than the page's
// bound (TENG_MapByteLimit, 640 MB) refuses the page with 1227001 (the
// insertion under way is undone first); the caller's page is left as it
// was, and no build climbs on towards gigabytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"

class CPDE_Element;
class CPDE_ElementParser;
class TENG_EngineContext;

// The working storage the driver lends the page input for one build: path
// sets A and B for an element's clip and regions, the per-separation colour
// scratch and the running painting order.
struct TENG_BuildWork {
    TENG_PathSet paths[2];
    std::vector<float> colours;    // one tint per separation
    std::vector<uint8_t> painted;  // one byte per separation
    int32_t paintingOrder = 0;
};

struct TENG_RetryState {
    int32_t done = 0;
    int32_t failed = 0;
    double savedPardlim = 0.0;
    int32_t elementCount = 0;
};

struct TENG_Complexity {
    int32_t largestGroup = 0;     // members of the largest region group
    double groupDiagonal = 0.0;   // diagonal of that group's box
    int32_t longestRingArcs = 0;
    int32_t longestRing = -1;
    double smallestRatio = 10000.0;  // 2 x (w + h) / arcs over rings of more than 200 arcs
    int32_t ratioRing = -1;
    int32_t ratioArcs = 0;
};

// Success in every case in which it returns; failures propagate.
bool TENG_BuildDisplayList(CPDE_ElementParser* source, TENG_EngineContext& context,
                           const std::vector<std::string>& separationNames);
// The same over any element sequence: `next` gives the next element and
// returns false at the end.
bool TENG_BuildFromElements(const std::function<bool(CPDE_Element&)>& next, TENG_EngineContext& context,
                            const std::vector<std::string>& separationNames);

TENG_Complexity TENG_MeasureComplexity(const TENG_EngineContext& context);

// Bytes held by the page's map: its arcs, paths, crossings, objects and net.
int64_t TENG_MapBytes(const TENG_EngineContext& context);
// The bound of a page's map in this process; the tests lower it and put it
// back with TENG_ResetMapByteLimit.
int64_t TENG_MapByteLimit();
// Throws the refusal when the map holds more than the bound.
void TENG_CheckMapBytes(const TENG_EngineContext& context);
void TENG_SetMapByteLimit(int64_t bytes);
void TENG_ResetMapByteLimit();
void TENG_ReduceComplexity(TENG_EngineContext& context, TENG_RetryState& state, int32_t elementCount);

#pragma once
// TENG_BlendCollection: the steps of the one blend that is open, gathered
// until its last step arrives: the step outlines (after the blend's clip
// group), the clip box, each step's sub-path range, colour vector and
// colour. One object serves the process; Reset empties it at the end of
// every blend, so a failed blend leaves nothing behind for the next.
//
// The blend's state (open, failed) lives in the engine context, where
// element input reads it too.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_Smoothing.h"
#include "TENG/input/TENG_BlendColors.h"
#include "TENG/input/TENG_RenderBlend.h"

class TENG_BlendCollection
{
public:
    static TENG_BlendCollection& Instance();
    // Empties the process-wide collection (tests, and after an exception).
    static void ResetInstance();

    // Sets up the tables for a new blend of separationCount separations with
    // the tolerances of the context's geometry.
    void Open(const TENG_PathGeometry& tolerances, int32_t separationCount);
    // Gives back every table's storage; nothing is open afterwards.
    void Reset();

    // Appends src's sub-paths from first on as one step, with its colour.
    void AddStep(const TENG_PathGeometry& src, int32_t first, const float* colorVector,
                 const iTENG_BlendElementColor& color);

    TENG_PathSet steps;         // clip group (groupSplit sub-paths), then the steps
    TENG_PathSet clipBoxSet;    // the clip box as one four-line sub-path
    TENG_Box clipBox;
    bool hasClip = false;
    std::vector<TENG_BlendStepRange> ranges;
    std::vector<float> colorVectors;  // separationCount per step
    TENG_BlendColors colors;
    int32_t nextComponent = 0;
    int32_t separationCount = 0;
    TENG_SmoothParams smoothing{0.0, 0.0, 0.0};
};

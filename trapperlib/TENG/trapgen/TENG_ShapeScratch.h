#pragma once
// TENG_ShapeScratch: the working storage of trap shapes, kept in the engine
// context so that building bands and shaping them allocates nothing once
// warm: the band builder's two sets, the shaping keeper and its two work
// sets, and the object lists of
// the region clip (sized by the separation count plus the ten extra objects
// a generated region may carry).
//
// Every set starts with the same table steps and takes over the tolerances
// of the set it serves at each call (TENG_AdoptHeader).

#include <cstdint>
#include <functional>
#include <vector>

#include "TENG/core/TENG_ContextScratch.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_WideBasePath.h"

class TENG_EngineContext;

class TENG_ShapeScratch : public TENG_ContextScratch
{
public:
    // Table steps of every set: sub-paths, segments, lines, curves, arcs,
    // node arcs, nodes, ray hits, crossings, crossing ends, side pairs, links.
    static constexpr TENG_PathSetSteps kSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

    // The scratch of the context, created on first use and fitted to its
    // separation count.
    static TENG_ShapeScratch& Of(TENG_EngineContext& context);

    TENG_ShapeScratch();
    void Reset() override;
    void Fit(int32_t separations);

    // The band builder.
    TENG_PathSet bandWork;
    TENG_PathSet bandPiece;
    TENG_PathSet bandExtra;
    // The lines of one flattened curve.
    TENG_GVec flatLines;
    // A band's outline as straight edges, for point tests against it.
    std::vector<TENG_LineRec> bandEdges;
    // Trap shaping: the plain band followed by the pieces, and two work sets.
    TENG_PathSet keeper;
    TENG_PathSet shapeWork1;
    TENG_PathSet shapeWork2;
    // Trap shaping: the widened passes of one shape share their base path.
    TENG_WideBasePath wideBase;
    // The region clip: object lists and their painting ranks, the lists
    // sorted and the objects on one side only.
    std::vector<int32_t> objectsA, objectsB, only;
    std::vector<int32_t> sortedA, sortedB, onlyA, onlyB;
    // The piece selection: the boundary stretch its pieces are measured against.
    TENG_PathSet pieceBoundary;
    // Arcs made by a trial insertion.
    std::vector<int32_t> createdArcs;

    // Counters for tests and benchmarks.
    int64_t bands = 0;              // band builder calls, retries included
    int64_t trialInsertions = 0;    // trial insertions made
    int64_t trialNanoseconds = 0;   // time spent inside them
    int64_t regionClips = 0;        // bands clipped along region outlines instead
    int64_t unionCleanups = 0;      // bands cleaned by one union of the whole stroke
    int64_t pairwiseCleanups = 0;   // bands cleaned by pairwise unions of its pieces
    int64_t simpleOutlines = 0;     // wide bands kept as their one simple outline
    int64_t narrowPassesSkipped = 0;  // second shaping passes left out
    int64_t settledEdges = 0;       // hidden edges a trial's side rules left half settled
    int64_t straysOutside = 0;      // traces refused: a corner outside the band, or a long bridge

    // Test seam: when set, the band builder does not trace the band from its
    // trial insertion but clips it along the region's outlines, as it does
    // when that trace fails (a test compares the two).
    bool forceRegionClip = false;

    // Test seam: when set, trap shaping hands it each shaped trap before the
    // trap's area is checked against the plain band's (a test spoils it
    // there to see the check refuse it).
    std::function<void(TENG_PathSet& shaped)> beforeShapeAreaCheck;

private:
    int32_t m_Fitted = -1;
};

// dst takes over src's tolerances: pardlim, zero tolerance and both overlap
// factors.
void TENG_AdoptHeader(TENG_PathGeometry& dst, const TENG_PathGeometry& src);

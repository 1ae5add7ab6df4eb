#pragma once
// Trap candidates: the list of what may get a trap in one trap-generation
// call, made before anything is built. A candidate is either a boundary trap
// (a run of arcs of one spath between the same two regions) or an object
// trap (a spread or choke of a whole image object, from a trap record). The
// list is put into output order once per pass: every trap is placed after
// the topmost object of the side it lies in, and candidates of one placement
// stay together by region pair, in collection order.
//
// Candidates are fixed-size records of a TENG_GVec, so collection allocates
// nothing per candidate once the table has grown. Boundary resolution uses
// process-wide arrays sized by the separation count; nothing here is
// re-entrant.

#include <cstdint>
#include <vector>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/mark/TPDF_TrapMark.h"

class TENG_EngineContext;

// Kinds of candidate.
inline constexpr int32_t TENG_kObjectTrapCandidate = 0;
inline constexpr int32_t TENG_kBoundaryTrapCandidate = 1;

// One record of the candidate table.
struct TENG_TrapCandidate {
    int32_t firstSide;    // region A as collected; restored after the sort
    int32_t secondSide;   // region B as collected
    int32_t regionA;      // first region of the run's first arc; object index of an object trap
    int32_t regionB;      // second region of the run's first arc; 0 for an object trap
    double direction;     // boundary: signed trap side (|d| < 0.1 centred); object: +1 spread, -1 choke
    double width;         // the larger trap width (boundary traps)
    int32_t recordIndex;  // into the caller's trap records; -1 from the trap decision
    int32_t kind;         // TENG_kObjectTrapCandidate or TENG_kBoundaryTrapCandidate
    int32_t subPath;      // spath of the run
    int32_t firstPart;    // first arc of the run
    int32_t endPart;      // first arc past the run (the first again for a closed ring)
    int32_t placement;    // painting rank the trap follows; -1: not built
    int32_t ownerId;      // object ID of that object; 0 at the page start
};

// A candidate table of initial step `step` (at least 1), doubling.
void TENG_InitCandidateTable(TENG_GVec& table, int32_t step);

// The object walk: one boundary candidate, decided by the trap decision with
// the settings, for every run of visible arcs along the object's outline.
// The colour record lends the decision its tints and painted flags.
void TENG_CollectObjectCandidates(int32_t object, TENG_EngineContext& context, const TENG_TrapSettings& settings,
                                  TENG_TrapColorRecord& colour, TENG_GVec& candidates);

// Finds a stored boundary again: the topmost object that lies on one side
// only (owner), the region of its side (regionA) and of the other side
// (regionB, 0 for an empty side), and side = 1 when the owner lies on side 1,
// 0 on side 2. False when an ID has no object any more, both sides are
// empty, no object lies on one side only or a region cannot be made; the
// caller releases both regions after a success (TENG_ReleaseRegionIDs).
bool TENG_ResolveBoundaryID(const TPDF_BoundaryID& id, TENG_EngineContext& context, int32_t& owner,
                            int32_t& regionA, int32_t& regionB, int32_t& side);

// Both sides of a boundary ID: the counts, then the IDs (the vectors are
// resized to the counts).
void TENG_GetBoundarySides(const TPDF_BoundaryID& id, uint32_t& count1, uint32_t& count2, std::vector<int32_t>& side1,
                           std::vector<int32_t>& side2);

// A boundary candidate for the run (subPath, firstPart, endPart). With a
// record, its side code and widths are taken as they are; without one the
// trap decision runs (settings required) and a decision against a trap adds
// nothing.
void TENG_AddBoundaryCandidate(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                               const TENG_TrapSettings* settings, const TPDF_TrapMark* record, int32_t recordIndex,
                               TENG_TrapColorRecord& colour, TENG_GVec& candidates);

// An object-trap candidate for records[recordIndex] (kind 1 spread, 2
// choke): its boundary ID must name exactly one object, on either side.
bool TENG_AddObjectTrapCandidate(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& records,
                                 int32_t recordIndex, TENG_GVec& candidates);

// Fills every candidate's placement and owner ID, then sorts stably by
// placement, region A and region B, all ascending.
void TENG_OrderCandidates(TENG_EngineContext& context, TENG_TrapCandidate* candidates, int32_t count);

// The box (xmin, xmax, ymin, ymax) of the candidate's run of arcs (of the
// whole spath when the run closes on its first arc), grown by its width.
void TENG_CandidateTrapBox(TENG_EngineContext& context, const TENG_TrapCandidate& candidate, float box[4]);

#pragma once
// Region outline walks over the planar map: from arc to arc along a spath and
// from node to node across the fan, keeping one region (or the objects that
// carry a mark) on the walked side, until the walk closes at its start. The
// outlines bound what a trap may cover: after a trial insertion the inserted
// band's outlines, otherwise the clip region's outlines near a band. The
// single step also drives the boundary chains and the visible outlines.
//
// A walk position is (arc, spath, direction): the piece of the spath from the
// arc's begin to the next visible arc's begin, walked along the spath (+1) or
// against it (-1); against it the piece ends at the arc's own begin node.
// sideSign tells which side is walked: a fan entry whose direction equals
// sideSign has the walked region on its left, otherwise on its right. A
// trace starting with its region on the right of the spath walks along it
// with sideSign -1, so the region lies on the right of the direction of
// travel.
//
// Visit stamps: every arc a trace passes gets the walk's 16-bit stamp, and a
// step never enters a stamped arc but the target that closes the loop. Take a
// fresh stamp for every walk (TENG_NextWalkStamp). Arcs and spaths are held
// by index only, so the tables may grow while a walk runs. Every walk is
// bounded: an arc is entered once per stamp, and a trace stops after as many
// steps as the arc table holds arcs.
//
// Modes of the region step: 0 regions compare by identity (TENG_SameRegion),
// otherwise by colour class (TENG_SameColourClass), and a boundary between
// two regions of one colour class does not count; mode 2 marks a relaxed
// trial of the marked-object step.
//
// Only one walk at a time: the stamps live in the shared arc table and the
// fans in the context's walk scratch.

#include <cstdint>

#include "TENG/trapgen/TENG_NodeFan.h"

class TENG_EngineContext;
class TENG_PathSet;

// The work of the outline traces, for tests: every arc a trace steps onto.
struct TENG_RegionWalkWork {
    int64_t outlineArcs = 0;
};
TENG_RegionWalkWork& TENG_RegionWalkCounters();

// A relaxed step follows a piece at most this many tolerances long.
inline constexpr double TENG_kRelaxedStepLimit = 150.0;

// The next walk stamp: the context's counter plus one; past 65530 every arc
// and spath stamp is cleared and the counter starts again at 1.
uint16_t TENG_NextWalkStamp(TENG_EngineContext& context);

// Whether region a matches b: generated IDs stand for their base region;
// byColour compares colour classes, else identity.
bool TENG_RegionMatches(const TENG_EngineContext& context, int32_t a, int32_t b, bool byColour);

// One step around the region from (arc, spath, direction) to the next piece
// of its outline. relaxedUsed is in/out: pass 0; it is set when the step had
// to fall back on the relaxed fan (a trial step inside that fallback passes 1
// and gets no second fallback). 1 when a next position was found.
int TENG_StepAroundRegion(int mode, int& relaxedUsed, int32_t sideSign, int32_t region, TENG_EngineContext& context,
                          int32_t arc, int32_t spath, int32_t direction, int32_t& nextArc, int32_t& nextSpath,
                          int32_t& nextDirection, uint16_t stamp, int32_t targetArc);

// The same step along the border of the objects whose marker equals key: a
// side counts when its region holds a marked object, and of an entry's two
// sides exactly one must. key is also the stamp of the walk.
int TENG_StepAroundMarkedObjects(int& relaxedUsed, int32_t sideSign, uint16_t key, TENG_EngineContext& context,
                                 int32_t arc, int32_t spath, int32_t direction, int32_t& nextArc, int32_t& nextSpath,
                                 int32_t& nextDirection, int32_t targetArc);

// Decides a step on a relaxed fan by trying every entry as a step of its own;
// 1 when exactly one entry continues the walk and its piece is at most
// TENG_kRelaxedStepLimit tolerances long. region is the key in mode 2.
int TENG_ResolveStep(int mode, const TENG_FanEntry* fan, int32_t count, int32_t sideSign, TENG_EngineContext& context,
                     int32_t arc, int32_t spath, int32_t direction, int32_t& nextArc, int32_t& nextSpath,
                     int32_t& nextDirection, int32_t targetArc, uint16_t stamp, int32_t region);

// Traces the outline of the region through startArc of the spath as one new
// closed sub-path of result, stamping and counting (arcCount) the arcs it
// passes. With listLength 2 and a list of two regions, the sub-path's flags2
// word becomes 1 when at every arc passed the region across the outline has
// the colour of one of them. 1 on success; 0 when a step fails (the started
// sub-path is removed again).
int TENG_TraceRegionOutline(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                            int32_t startArc, uint16_t stamp, int32_t& arcCount, int32_t listLength,
                            const int32_t* list);

// Empties result and traces the outline through startArc, then every other
// outline of the region's colour class that the band's box meets (outlines
// whose box misses the band's box are dropped). 1 when the first outline
// could be traced.
int TENG_TraceRegionNearBand(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                             int32_t startArc, uint16_t stamp, const TENG_PathSet& band);

// After a trial insertion: empties result and traces the outlines of the
// region through the start arc and the new or changed arcs (arcs from firstNewArc on, then the
// changedCount arcs listed) until every visible arc with the region on one
// side has been passed. 1 when all were covered; 0 when a trace failed or the
// arcs ran out first.
int TENG_TraceInsertedBand(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                           int32_t startArc, uint16_t stamp, int32_t firstNewArc, const int32_t* changedArcs,
                           int32_t changedCount, int32_t listLength, const int32_t* regionPair);

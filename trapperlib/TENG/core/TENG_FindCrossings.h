#pragma once
// The crossing search of one insertion: where the segments of a new object's
// spaths meet the segments already in the planar map. The net gives the
// candidates near each new segment; objects whose bounds cannot touch the new
// object's bounds are skipped as a whole (skip ranges), every segment pair is
// tested once per insertion (the candidate set), and the crossings found are
// paired and put in ring order for the region update.
//
// Stamps keep the search linear in the work it really does: the cell stamp
// records each touched cell once, the object stamp (minus the insertion
// stamp) runs the bounds test once per object, and the candidate set's
// generation tests each segment pair once.
//
// The search polls the cancel callback and, with the bail-out's clock on,
// its deadlines once per 100 new candidates. Nothing of the map changes
// before the search ends, so a cancel or a deadline leaves it as it was.

#include <cstdint>
#include <vector>

class TENG_EngineContext;

// Finds the crossings of object G with the map (context.crossings, the keys
// of both sides in context.crossingEnds in ring order). t: the tolerance
// (pardlim); attempt: 0 for the first try, 5 for trial insertions; a failed
// touching-pair clean-up retries with attempt + 1 and a smaller tolerance
// while attempt mod 5 is below 3 (retry is then set). The new segments are
// not entered into the net here: the insertion enters them once the object
// is in the map, so that a failed search leaves the net as it was. 1 on
// success, 0 when the hard deadline passed (the bail-out's aborted flag is
// then set).
int TENG_FindCrossings(TENG_EngineContext& context, int32_t object, double t, int32_t& retry, int32_t attempt);

// The objects whose stamp the last search changed, with their stamps before
// it, so that a failed insertion can put them back.
struct TENG_StampedObject {
    int32_t object, stamp;
};
const std::vector<TENG_StampedObject>& TENG_StampedObjects();

#pragma once
// Putting a new object into the planar map: TENG_InsertObjectPaths enters one
// page object (its paths simplified against its clip, the object record, its
// region ID, the crossing search and the region update), reboot_allgeo
// rebuilds the map from the stored objects, and the helpers for the object's
// colour row and the rectangle-clip fast path.

#include <cstdint>

class TENG_EngineContext;
class TENG_PathSet;
struct TENG_Box;

// Bytes of an object description: eight 32-bit words; word 1 holds the
// object flags, words 5 and 6 the property index and value.
inline constexpr int TENG_kDescriptionBytes = 32;

// Enters one object, painted above every object already in the map.
//   paths      the object's sub-paths; the first paths.groupSplit of them are
//              its clip. Cut back to the clip when a deadline made the
//              insertion fail, so that the caller can enter a replacement.
//   option1/2  crossing options of the clip and the object group handed to
//              the simplification; both negative with a clip that needs no
//              work (TENG_IsContainedInRectClip) enter the paths unchanged.
//   clipRule, pathRule  winding rules (1 non-zero, 2 even-odd; 0 unknown,
//              which refuses the object with an ERROR line).
//   externalId the object identifier of the page's marks.
//   description TENG_kDescriptionBytes copied into the object record (null:
//              zeros with the property index not assigned).
//   order      painting order value.
//   colour, painted  one entry per separation, or null.
// An object that yields no spath adds nothing. A ring with a non-finite
// coordinate is refused before insertion with an ERROR line. When the
// insertion fails (deadline, cancel, out of memory) the object is removed
// and the map is left as it was before the call; a cancel or out-of-memory
// exception then goes on to the caller.
void TENG_InsertObjectPaths(TENG_PathSet& paths, TENG_EngineContext& context, int32_t option1, int32_t option2,
                            int32_t clipRule, int32_t pathRule, int32_t externalId, const void* description,
                            int32_t order, const float* colour, const uint8_t* painted);

// The work of deciding whether an object's rings run as outlines and holes
// (each ring wound the other way must lie inside another), since the
// counters were last cleared: a test reads it to see that a hole asks the
// rings near it, not every ring of the object.
struct TENG_RingHoleWork {
    int64_t holes = 0;     // rings wound the other way
    int64_t boxTests = 0;  // ring boxes compared with such a ring's
    int64_t edgesRead = 0;  // outline edges read to place its points (many rings)
};
TENG_RingHoleWork& TENG_RingHoleWorkCounters();

// Rebuilds the map from the stored objects 1 .. lastObject, reusing their
// spaths and colours; with group set, also the colour classes, region groups
// and arc counts. A call that ends below the object count leaves the reboot
// pending, and a later call with a larger last object continues it. 1 on
// success; 0 when lastObject lies beyond the limit ("reboot_allgeo : TOO
// LARGE lastpath", map unchanged) or a crossing search failed (map rebuilt up
// to the object before).
int reboot_allgeo(TENG_EngineContext& context, int32_t lastObject, int32_t group);

// True when the path set needs no clipping: it has no clip (its first
// clipCount sub-paths), and box is the bounds of all sub-paths; or its one
// clip is an axis-parallel rectangle of the set's lines 1 to 4 (horizontal
// and vertical by the set's zero tolerance) that contains the other
// sub-paths with the margin on every side, and box is their bounds. More
// than one clip sub-path is never a fast path.
bool TENG_IsContainedInRectClip(const TENG_PathSet& paths, int32_t clipCount, double margin, TENG_Box& box);

// Stores the object's colour: without a colour its colour row becomes -1;
// otherwise its row is reused (or a new one appended to the object colour
// table) and entry i is colour[i] where painted is absent or painted[i] is
// set, else -1.0 (not painted). Entries past n are not painted.
void TENG_SetObjectColourRow(TENG_EngineContext& context, int32_t object, int32_t n, const float* colour,
                             const uint8_t* painted);

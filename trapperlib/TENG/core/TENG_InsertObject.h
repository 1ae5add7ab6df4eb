#pragma once
// Putting a new object into the planar map. So far: the object's colour row
// and the test of the rectangle-clip fast path.

#include <cstdint>

class TENG_EngineContext;
class TENG_PathSet;
struct TENG_Box;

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

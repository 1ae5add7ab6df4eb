#pragma once
// The trap editor's object and boundary selection queries over a built page:
// which objects lie under a point or inside a rectangle, their outlines and
// the outline of their union as it shows on the page, and the boundaries of
// a set of objects.
//
// Rectangles are x0, y0, x1, y1 with x0, y0 the lower values; object boxes
// are float32, so query boxes are compared as float32. A rectangle that is
// inverted, not finite or larger than the page touches only the grid's own
// cells. ID lists are appended to.
//
// Selection marks: a query that must report each object once takes a new
// value of the context's visit stamp and writes its low 16 bits into the
// flag word of every object it reports. When the stamp wraps ("TOO MANY
// SELECTIONS") every object's mark is cleared too, so a mark left from an
// earlier lap can never hide an object. Not reentrant.

#include <cstdint>
#include <vector>

class GRPH_Path;
class TENG_EngineContext;
class TENG_PathSet;
class TPDF_BoundaryID;

void TENG_ObjectsAtPoint(TENG_EngineContext& context, double x, double y, bool keepAll, std::vector<int32_t>& ids);
void TENG_ObjectsInBox(TENG_EngineContext& context, const double rect[4], bool keepAll, std::vector<int32_t>& ids);
void TENG_SelectAtPoint(TENG_EngineContext& context, double x, double y, std::vector<int32_t>& ids);
void TENG_SelectInRect(const TENG_EngineContext& context, const double rect[4], std::vector<int32_t>& ids);
bool TENG_ObjectOutline(const TENG_EngineContext& context, int32_t objectId, GRPH_Path& path);
bool TENG_ObjectsOutline(const TENG_EngineContext& context, const std::vector<int32_t>& ids, GRPH_Path& path);
bool TENG_VisibleBounds(TENG_EngineContext& context, const std::vector<int32_t>& ids, GRPH_Path& path);
bool TENG_VisBoundOfObjects(const std::vector<int32_t>& ids, GRPH_Path* path, TENG_PathSet* set,
                            TENG_EngineContext& context);

// The boundaries of a set of objects, trapped and untrapped apart.
void TENG_ObjectsHighlight(TENG_EngineContext& context, const std::vector<int32_t>& ids,
                           std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped);
void TENG_VisObjsBounds(TENG_EngineContext& context, const std::vector<int32_t>& ids,
                        std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped);
// The one-sided boundary IDs of the listed complex bitmaps.
void TENG_ComplexBitmapBoundaries(TENG_EngineContext& context, const std::vector<int32_t>& ids,
                                  std::vector<TPDF_BoundaryID>* trapped, std::vector<TPDF_BoundaryID>* untrapped);
// The geometry of the boundaries; true when the path holds anything.
bool TENG_BoundariesOutline(TENG_EngineContext& context, const std::vector<TPDF_BoundaryID>& ids, GRPH_Path& path);
// Whether the boundary between regions r and l is an edge of the objects
// marked with `mark`.
bool TENG_IsMarkedSetEdge(const TENG_EngineContext& context, int32_t right, int32_t left, uint16_t mark, int mode);

// The next selection mark: the stamp is raised, or restarts at 1 past
// `limit` (logging "TOO MANY SELECTIONS" when asked) with every object's
// mark cleared.
uint16_t TENG_NextSelectionMark(TENG_EngineContext& context, int32_t limit, bool logWrap, bool resetArcs);

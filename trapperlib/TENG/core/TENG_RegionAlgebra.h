#pragma once
// Region algebra: what shows where two regions overlap, which region a stack
// of objects makes, which objects a region shows, how a boundary is named by
// the objects on its two sides, whether two regions are the same, in one
// group or only look alike, and how an object paints the separations.
//
// Rows of the region colour table hold one object index per separation (0:
// none); object colour rows one float per separation, below -0.5 where the
// object does not paint. Colours are equal within 1e-6, and a value above
// 1e-6 counts as ink. Member lists of generated IDs run in ascending order
// value. Several functions share process-wide scratch sized by the
// separation count + 10 (TENG_RegionScratch), so none is reentrant.

#include <cstdint>
#include <vector>


class TENG_EngineContext;
class TPDF_BoundaryID;
struct TENG_GVec;

// Process-wide scratch of the region functions, refitted when the separation
// count changes.
struct TENG_RegionScratch {
    int32_t fitted = -1;
    std::vector<int32_t> lists[6];
    std::vector<float> colours[2];
    std::vector<int32_t> objects[2];
    std::vector<int32_t> cellSegments;  // candidates of one ray cast

    static TENG_RegionScratch& Instance();
    static void ResetForTests();
    // Each array at least separations + 10 entries (+ extra for lists).
    void Fit(int32_t separations);
};

// Object table queries.
int32_t TENG_UpperObject(const TENG_GVec& objects, int32_t a, int32_t b);
int32_t* TENG_RegionRow(TENG_EngineContext& context, int32_t row);
const int32_t* TENG_RegionRow(const TENG_EngineContext& context, int32_t row);
// The object's colour row, or null when it has none.
const float* TENG_ObjectColourRow(const TENG_EngineContext& context, int32_t object);
// A new zeroed region colour row; its index.
int32_t TENG_NewRegionRow(TENG_EngineContext& context);

// Composition.
int32_t TENG_OverlapRegion(TENG_EngineContext& context, int32_t a, int32_t b);
// Negates hidden members in place and returns how many there are.
int32_t TENG_PruneHiddenMembers(const TENG_EngineContext& context, int32_t base, int32_t* members, int32_t n);
bool TENG_RegionOfObjects(TENG_EngineContext& context, const int32_t* objects, int32_t n, int32_t& region);
// Lists up to capacity distinct objects (all counted for rows) and, when
// types is given, their distinct types; append adds a generated ID's members.
void TENG_ObjectsOfRegion(const TENG_EngineContext& context, int32_t region, int32_t& count, int32_t* objects,
                          int32_t& typeCount, int32_t* types, int32_t capacity, bool append);
void TENG_BoundaryIdOfRegions(TENG_EngineContext& context, int32_t a, int32_t b, TPDF_BoundaryID& out);
void TENG_DropUnmatchedLowerMembers(const TENG_EngineContext& context, int32_t* a, int32_t& na, int32_t* b,
                                    int32_t& nb);
// Member lists (at most 10 each) of the generated IDs among a and b.
void TENG_MembersOfGeneratedPair(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t* outA,
                                 int32_t& na, int32_t* outB, int32_t& nb);
int32_t TENG_LowestObjectOfRegion(const TENG_EngineContext& context, int32_t region);
bool TENG_RegionPaintsAllSeparations(const TENG_EngineContext& context, int32_t region);
bool TENG_SingleObjectDifference(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t& oa, int32_t& ob);

// Comparison.
// Two IDs that are not both object indices, compared through their rows.
bool TENG_SameRegionOfRows(const TENG_EngineContext& context, int32_t a, int32_t b, bool strict);
// Inline: arc changes ask it for every arc, mostly of equal IDs or of two
// object indices.
inline bool TENG_SameRegion(const TENG_EngineContext& context, int32_t a, int32_t b, bool strict)
{
    if (a == b)
        return true;
    if (a >= 0 && b >= 0)
        return false;
    return TENG_SameRegionOfRows(context, a, b, strict);
}
bool TENG_SameRegionIgnoringTransparent(const TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_InSameGroup(const TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_AnyInSameGroup(const TENG_EngineContext& context, int32_t a, int32_t n, const int32_t* list);
bool TENG_SameColourClass(const TENG_EngineContext& context, int32_t a, int32_t b, bool group);
bool TENG_SameBoundarySides(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t c, int32_t d,
                            bool strip);
bool TENG_SameGeneratedSides(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t c, int32_t d,
                             bool strip);

// Colours.
bool TENG_ColourOfRegion(const TENG_EngineContext& context, int32_t region, float* colour, int32_t* objects,
                         bool& incomplete);
bool TENG_IsColourRowBlank(const TENG_EngineContext& context, int32_t row, int32_t n);
bool TENG_RawColourOfRegion(const TENG_EngineContext& context, int32_t region, float* colour);
bool TENG_SameColours(const TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_SameColoursIgnoringTransparent(const TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_SameRegionOrColours(const TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_RegionsLookTheSame(const TENG_EngineContext& context, int32_t a, int32_t b);
bool TENG_SameRegionOrColoursIf(const TENG_EngineContext& context, int32_t a, int32_t b, bool colours);

// Objects.
bool TENG_IsObjectCoveredBy(const TENG_EngineContext& context, int32_t object, int32_t region);
bool TENG_PaintsOnlyTransparent(const TENG_EngineContext& context, const float* colourRow, int32_t n);
void TENG_DropTransparentOnlyObjects(const TENG_EngineContext& context, std::vector<int32_t>& externalIds);
void TENG_SetSeparationPaint(TENG_EngineContext& context, int32_t object, int32_t& changed);
void TENG_ClearSeparationPaint(TENG_EngineContext& context, int32_t object, int32_t& changed);

#pragma once
// Region identifiers of the planar map: making and releasing generated IDs
// (stack-wise: a release undoes the most recent allocations), translating
// external object IDs, and the tables the analysis builds once every object
// is in (the external-ID map, the colour classes of composite rows, the
// grouping of regions that meet without a visible boundary, the arcs per
// region) and the re-labelling of arcs that border excluded objects.
//
// Regions are numbered for the grouping with the objects first (index 0 up
// to the object count - 1) and the colour classes after them (object base +
// class). A grouped region's parent entry holds -(group number), groups
// counting from 1; an ungrouped region's entry holds its own number.
//
// The second grouping stays the identity: every object is its own
// representative and the only member of its group.

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

class TENG_EngineContext;
struct TENG_ArcRecord;

// Generated identifiers: -2000000000 - record index.
inline constexpr int32_t TENG_kGeneratedIdBase = -2000000000;
inline bool TENG_IsGeneratedId(int32_t id) { return id <= TENG_kGeneratedIdBase; }
inline int32_t TENG_GeneratedIndex(int32_t id) { return TENG_kGeneratedIdBase - id; }
inline int32_t TENG_GeneratedId(int32_t index) { return TENG_kGeneratedIdBase - index; }

// Object flags that region identity reads.
inline constexpr int32_t TENG_kFlagSeparationPaint = 0x4;
inline constexpr int32_t TENG_kFlagTransparentOnly = 0x20;
inline constexpr int32_t TENG_kFlagComplexBitmap = 0x40;
inline constexpr int32_t TENG_kMaskGeneratedRegion = 0xFC0;
inline constexpr int32_t TENG_kMaskExcluded = 0xFA0;

struct TENG_GeneratedIdRecord {
    int32_t baseId, firstMember, memberCount;
};

struct TENG_IdSubstitution {
    int32_t arc, oldRight, oldLeft;
};

struct TENG_RegionGroup {
    int32_t memberCount;
    int32_t firstMember;  // into groupMembers
};

// The analysis tables of the context.
struct TENG_RegionTables {
    std::vector<int32_t> idMap;            // external ID to object index or -1
    // In place of idMap where the IDs lie too far apart for it: (external
    // ID, object index), sorted.
    std::vector<std::pair<int32_t, int32_t>> idPairs;
    std::vector<int32_t> classOfRow;       // per region colour row (row 0: -1)
    std::vector<int32_t> firstRowOfClass;  // -(first row of the class in sorted order)
    std::vector<int32_t> groupParent;      // per region
    std::vector<TENG_RegionGroup> groups;  // from index 1
    std::vector<int32_t> groupMembers;
    std::vector<int32_t> secondGroupParent;  // per object: itself
    std::vector<int32_t> arcsPerObject;
    std::vector<int32_t> arcsPerClass;

    void Clear();
};

int32_t TENG_MakeGeneratedID(TENG_EngineContext& context, int32_t baseId, const int32_t* members, int32_t n);
int32_t TENG_MakeSingleGeneratedID(TENG_EngineContext& context, int32_t object);
void TENG_ReleaseRegionIDs(TENG_EngineContext& context, int32_t a, int32_t b);
void TENG_ReleaseRegionID(TENG_EngineContext& context, int32_t id);
// The generated record of id (which must be generated).
TENG_GeneratedIdRecord& TENG_GeneratedRecord(TENG_EngineContext& context, int32_t id);
const TENG_GeneratedIdRecord& TENG_GeneratedRecord(const TENG_EngineContext& context, int32_t id);
// A generated ID's base, any other ID itself.
int32_t TENG_BaseRegionId(const TENG_EngineContext& context, int32_t id);

// Object index of an external ID; -1 at or beyond the map or unused.
int32_t TENG_GenIDToIndex(const TENG_EngineContext& context, int32_t externalId);
bool TENG_GenIDsToIndices(const TENG_EngineContext& context, int32_t n, const int32_t* ids, int32_t* out);
void TENG_RegionIDsToGenIDs(const TENG_EngineContext& context, int32_t n, const int32_t* ids, int32_t* out);

// Builds the external-ID map; ID numbers far beyond the object count are
// FATAL (GLIB_FatalException) and leave the map empty.
void genid2index(TENG_EngineContext& context);
void TENG_BuildColourClasses(TENG_EngineContext& context);
void TENG_GroupRegions(TENG_EngineContext& context);
void TENG_CountArcsPerRegion(TENG_EngineContext& context);

bool TENG_IsRegionUngrouped(const TENG_EngineContext& context, int32_t id);
int32_t TENG_RegionGroupRepresentative(const TENG_EngineContext& context, int32_t object);
void TENG_RegionGroupMembers(const TENG_EngineContext& context, int32_t object, int32_t& count,
                             const int32_t*& members);
int32_t TENG_ArcCountOfRegion(const TENG_EngineContext& context, int32_t id);
// The grouping number of a region ID (generated IDs by their base): -1 for
// rows made after the classes were built or beyond the tables.
int32_t TENG_RegionNumber(const TENG_EngineContext& context, int32_t id);

// Re-labels arcs that border excluded objects and logs their old IDs.
void TENG_SubstituteExcludedIDs(TENG_EngineContext& context);
// The arc's right ('r') or left ID as it was before any substitution.
int32_t TENG_OriginalArcID(const TENG_EngineContext& context, const TENG_ArcRecord& arc, char side);
// True when id stays; false with the replacement written to out.
bool TENG_ReplacementID(TENG_EngineContext& context, int32_t id, int32_t& out);

void TENG_PrintIDList(std::ostream& out, const int32_t* ids, int32_t n);

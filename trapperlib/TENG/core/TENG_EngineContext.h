#pragma once
// TENG_EngineContext: the trap engine's whole state for one page. Its first
// part is the path sets' TENG_PathGeometry (tolerances, spaths, segments,
// lines, curves, the insertion's crossings and their order keys), so every
// path-set operation works on the context as well: appending an object's
// sub-paths into the context is the path-set append with the context as
// destination. The spath table holds TENG_SpathRecord, which starts with the
// geometry's TENG_SubPath.
//
// Life: constructed by the display-list creation (TENG_PublicInterface.h),
// then SetLimits, then InitForPage; filled object by object; destroyed with
// the display list. One context exists at a time.
//
// Index 0 of the object, line, curve and region colour tables is a reserved
// dummy, so those tables start with a count of 1. Tables limit a doubled
// growth step to 1,000,000 bytes; a table that cannot grow throws
// GLIB_BadAllocException and keeps its records.
//
// Region identifiers on both sides of every arc: 0 background; > 0 an object
// index; -1 .. -1999999999 minus a row of the region colour table;
// -2000000000 - k the generated identifier k.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "GRPH/GRPH_Matrix.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_BoundaryColourMap.h"
#include "TENG/core/TENG_ContextScratch.h"
#include "TENG/core/TENG_CopyMembers.h"
#include "TENG/core/TENG_CrossingClusters.h"
#include "TENG/core/TENG_EngineContextRecords.h"
#include "TENG/core/TENG_GlyphOutlineCache.h"
#include "TENG/core/TENG_IdSet.h"
#include "TENG/core/TENG_ImageRecords.h"
#include "TENG/core/TENG_NetGrid.h"
#include "TENG/core/TENG_NetStamp.h"
#include "TENG/core/TENG_ObjectBoxIndex.h"
#include "TENG/core/TENG_PropertyTable.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_RingIndex.h"
#include "TENG/core/TENG_TrialJournals.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/geometry/TENG_PathGeometry.h"

struct TENG_ProcessorTable;

class TENG_EngineContext : public TENG_PathGeometry
{
public:
    // Byte limit of a doubled growth step of every context table.
    static constexpr int32_t kTableByteLimit = 1000000;

    double baseTolerance = 0.0;     // 0.03 after the page set-up
    uint8_t trapGenerationFlag = 0;
    int32_t trapPass = 0;          // + 1 at every page pass of trap generation
    TENG_EngineParameters parameters;
    int32_t hasTransparentSeparation = 0;
    int32_t separationCount = 0;
    TENG_GVec objects;             // TENG_ObjectRecord, record 0 reserved
    TENG_ObjectBoxIndex objectBoxes;  // union boxes of runs of objects (searches by objects)
    TENG_GVec regionColours;       // separationCount int32 per row, row 0 reserved
    TENG_GVec generatedIds;        // {base region ID, first member, member count}
    TENG_GVec generatedMembers;    // int32
    TENG_GVec crossingPoints;      // TENG_CrossingPoint, the crossings kept in the map
    TENG_GVec objectColours;       // separationCount float per row; < -0.5: not painted
    TENG_ImageRecords images;
    TENG_GVec imagePlacements;
    TENG_GVec idSubstitutions;     // {arc, old right ID, old left ID}, by arc
    TENG_ArcTable arcTable;        // every arc of the map, paged; empty until SetLimits
    // Position indexes of long rings: begin value to arc index.
    std::vector<TENG_RingIndex> ringIndexes;
    // Position indexes dropped by rollbacks, emptied, kept for the next rings indexed.
    std::vector<TENG_RingIndex> spareRingIndexes;
    // The segment on which the last ray over spaths found its point (point
    // location tests it first; any value is safe, it is checked before use).
    int32_t lastRayOnOutline = -1;
    // While an object's regions are updated, its first spath: its segments
    // join the net only after the update, so point location scans them
    // directly (-1: every spath in use outside a trial is in the net).
    int32_t firstSpathOffNet = -1;
    TENG_CrossingClusters clusters;
    TENG_GVec spathJournal;        // TENG_SpathJournalRecord
    TENG_TableCheckpoint checkpoint;
    TENG_NetGrid grid;
    TENG_IdSet candidates;         // segments already tested in this insertion
    int32_t analysisComplete = 0;
    int32_t insertionStamp = 0;    // + 2 per inserted object
    int32_t visitStamp = 0;        // 1 .. 65530, for spaths and arcs
    int32_t excludedObjects = 0;
    // External IDs of the objects under which input left hidden objects out
    // of the map (TENG_PendingObjects), in painting order.
    std::vector<int32_t> hidingObjects;
    // Runs of white text copies that input united into one object before they
    // entered the map (TENG_InputCopies), with their own regions for point
    // queries.
    std::vector<std::unique_ptr<TENG_CopyMembers>> copyMembers;
    int32_t colourClassCount = 0;
    int32_t classBase = -1;
    int32_t rebootLimit = 0;
    int32_t objectBase = 0;
    TENG_BailOutState bailOut;
    GRPH_Matrix inputMatrix;
    int32_t trapMode = 0;
    double complexBitmapTimeout = 0.0;
    TENG_PropertyTable properties;
    int32_t incrementalBase = 0;
    int32_t incrementalTargetCount = 0;
    int32_t incrementalTargets[3] = {0, 0, 0};
    int32_t incrementalHitId = 100000000;
    int32_t trialObjectId = 99999999;
    // Page box widened by one point on every side: x0, y0, x1, y1.
    double pageBox[4] = {0.0, 0.0, 0.0, 0.0};
    // The page box itself, when the page set-up gave one: a boundary that
    // lies on its edge or outside it has one side nobody sees.
    bool hasVisiblePage = false;
    double visiblePage[4] = {0.0, 0.0, 0.0, 0.0};
    TENG_NetStamp cellStamp;       // per-cell visit marks of the insertion
    TENG_GVec candidateSegments;   // int32, a grid query's segments
    std::vector<int32_t> separationScratch[3];
    int32_t driverSpathMark = -1;
    int32_t countedArcs = 0;
    int32_t fullyCountedArcs = 0;
    // While an insertion outside a trial can still be undone, the first spath
    // of its object: older spaths are journaled before they change (0: none).
    int32_t journalBase = 0;
    TENG_RegionTables regionTables;      // ID map, colour classes, groups, arcs per region
    TENG_TrapIds trapIds;                // boundaries that carry traps
    TENG_BoundaryColourMap colourMap;    // chosen colours of trap boundaries
    TENG_GlyphOutlineCache glyphCache;   // outlines of converted glyphs
    // The blend being collected: 0 none, 1 open, -1 it lost its clip or colour
    // space, -2 a step could not be clipped or the blend not simplified.
    int32_t blendState = 0;
    // Per image placement index of an object: where its colour is sampled.
    std::vector<TENG_SamplingSource> samplingSources;
    // The processors of the page's pixel objects and the objects' links to
    // them (element input, TENG_ImageInput.h); a link's index is the
    // object's image placement. Created on first use, dropped by SetLimits.
    std::unique_ptr<TENG_ProcessorTable> processorTable;
    // The trap decision's working storage (created on first use).
    std::unique_ptr<TENG_ContextScratch> decisionScratch;
    // Trap shapes' working sets and centre-line engines (created on first use).
    std::unique_ptr<TENG_ContextScratch> shapeScratch;
    // The per-separation arrays of the trap end cuts and the trap colour
    // pruning (created on first use).
    std::unique_ptr<TENG_ContextScratch> cutScratch;
    // Element input: set at the page's first element.
    int32_t inputStarted = 0;
    // The planar-map walks' working storage: node fans, boundary chains,
    // region object lists (created on first use).
    std::unique_ptr<TENG_ContextScratch> walkScratch;
    // Trap shaping's centre-line engines (created on first use).
    std::unique_ptr<TENG_ContextScratch> medialScratch;

    // Every table empty (the arc table until SetLimits); the fields above.
    TENG_EngineContext();
    ~TENG_EngineContext();
    TENG_EngineContext(const TENG_EngineContext&) = delete;
    TENG_EngineContext& operator=(const TENG_EngineContext&) = delete;

    // Sets up the tables with their growth steps; releases the image records
    // of an earlier call. The page set-up passes 100, 500, 1000, 1000, 1000,
    // 1000, 1000, 15, 1000, 1000, 100.
    void SetLimits(int32_t objectStep, int32_t spathStep, int32_t segmentStep, int32_t lineStep, int32_t curveStep,
                   int32_t crossingStep, int32_t crossingKeyStep, int32_t arcPageShift, int32_t crossingRecordStep,
                   int32_t candidateStep, int32_t imageCount);
    // The page: separation count, tolerances and the box (already widened by
    // one point) with the grid's cell size.
    void InitForPage(int32_t separations, double tolerance, double sizeFactor1, double sizeFactor2, double x0,
                     double y0, double x1, double y1, double cellWidth, double cellHeight);
    // The page box as the page has it (narrowed by one point again).
    void GetPageBox(double box[4]) const;
    // Visit stamps of every arc and every spath to 0.
    void ResetVisitStamps();

    TENG_ObjectRecord& Object(int32_t i) { return objects.At<TENG_ObjectRecord>(i); }
    TENG_SpathRecord& Spath(int32_t i) { return subPaths.At<TENG_SpathRecord>(i); }
    // TENG_JournalLimit, inline for the arc changes that ask it per arc.
    int32_t JournalLimit() const { return incrementalBase > journalBase ? incrementalBase : journalBase; }
};

// The numeric epsilon of the last page set-up: the largest of 1e-13 times the
// largest finite coordinate magnitude, the width and the height of the box.
double TENG_GetEpsilon();

// The property index of a key and list (see TENG_PropertyTable::Intern).
int32_t TENG_InternProperty(TENG_EngineContext& context, int32_t key, const std::vector<int32_t>& values);

// When the last object's property index is still not assigned, stores the
// value and interns the key and list as its property index.
void TENG_SetLastObjectProperty(TENG_EngineContext& context, int32_t value, int32_t key,
                                const std::vector<int32_t>& values);

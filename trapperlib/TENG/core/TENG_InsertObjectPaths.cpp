#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_FindCrossings.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_UpdateRegions.h"
#include "TENG/geometry/TENG_OffsetSide.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/trapgen/TENG_SubPathLocator.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"

namespace {

void LogError(const std::string& text)
{
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), "TENG_AllAna", __LINE__);
}

// The simplification's output set, reused object after object.
TENG_PathSet& SimplifiedPaths()
{
    static TENG_PathSet set(TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100});
    return set;
}

bool Finite(const TENG_Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// True when every point of sub-paths first.. of the set is finite.
bool AllFinite(const TENG_PathGeometry& g, int32_t first)
{
    for (int32_t i = first; i < g.subPathCount; ++i) {
        const TENG_SubPath& sp = g.SubPath(i);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = g.Segment(sp.firstSeg + k).geom;
            if (geom > 0) {
                if (geom >= g.lines.count)
                    return false;
                for (const TENG_Point& p : g.Line(geom).p)
                    if (!Finite(p))
                        return false;
            } else {
                if (-geom >= g.curves.count)
                    return false;
                for (const TENG_Point& p : g.Curve(-geom).p)
                    if (!Finite(p))
                        return false;
            }
        }
    }
    return true;
}

// How the rings of a path set that needs no clipping may enter the map. The
// region update and point location take an object's fill to lie on the right
// of each of its rings (outlines clockwise with y up, holes the other way).
// A path wound the other way is as valid under the non-zero rule, and a ring
// that runs the wrong way would hand the fill's side to its outside. Rings
// are measured along their curves, not their control polygons: a sliver
// whose outer curve's control points reach out past its inner curve has a
// control polygon wound the other way round.
enum class FastRings {
    AsGiven,      // every ring has the fill on its right
    ReverseLone,  // one ring, wound the other way: reversed on entry
    Simplify      // several rings that do not run as outline and holes
};

// The rings whose boxes may hold a point: a grid of cells over the rings'
// boxes, each box listed in the cells it meets, boxes that would meet many
// cells kept in one list every query reads. A box that contains another
// contains its centre, so that the rings around a hole are found among the
// boxes of the cell of its centre (and the wide ones), not the whole set.
class RingBoxGrid
{
public:
    // False when a grid is no use (few rings, or coordinates too far out
    // for cells); the caller then reads every box.
    bool Build(const std::vector<TENG_Box>& boxes)
    {
        const std::size_t n = boxes.size();
        if (n < kMinRings)
            return false;
        TENG_Box all;
        for (const TENG_Box& b : boxes)
            if (b.xmin <= b.xmax && b.ymin <= b.ymax) {
                all.xmin = std::min(all.xmin, b.xmin);
                all.xmax = std::max(all.xmax, b.xmax);
                all.ymin = std::min(all.ymin, b.ymin);
                all.ymax = std::max(all.ymax, b.ymax);
            }
        if (!(all.xmin <= all.xmax && all.ymin <= all.ymax) || !(std::fabs(all.xmin) < kFar) ||
            !(std::fabs(all.xmax) < kFar) || !(std::fabs(all.ymin) < kFar) || !(std::fabs(all.ymax) < kFar))
            return false;
        // Cells about as large as a typical box, as many as four a ring.
        std::vector<double> widths, heights;
        for (const TENG_Box& b : boxes)
            if (b.xmin <= b.xmax && b.ymin <= b.ymax) {
                widths.push_back(b.xmax - b.xmin);
                heights.push_back(b.ymax - b.ymin);
            }
        const auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        const double w = all.xmax - all.xmin, h = all.ymax - all.ymin;
        double cellW = std::max(median(widths), w / kMaxCells), cellH = std::max(median(heights), h / kMaxCells);
        const double most = 4.0 * static_cast<double>(n) + 64.0;
        for (int k = 0; k < 64; ++k) {
            m_Columns = cellW > 0.0 ? std::clamp(static_cast<int32_t>(std::ceil(w / cellW)), 1, kMaxCells) : 1;
            m_Rows = cellH > 0.0 ? std::clamp(static_cast<int32_t>(std::ceil(h / cellH)), 1, kMaxCells) : 1;
            if (static_cast<double>(m_Columns) * m_Rows <= most)
                break;
            cellW *= 1.5;
            cellH *= 1.5;
        }
        m_X0 = all.xmin;
        m_Y0 = all.ymin;
        m_ToCellX = w > 0.0 ? m_Columns / w : 0.0;
        m_ToCellY = h > 0.0 ? m_Rows / h : 0.0;
        m_Start.assign(static_cast<std::size_t>(m_Columns) * m_Rows + 1, 0);
        m_Wide.clear();
        // Two passes: the count of every cell, then the boxes in ring order.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                const TENG_Box& b = boxes[i];
                if (!(b.xmin <= b.xmax && b.ymin <= b.ymax))
                    continue;  // an empty box holds nothing
                const int32_t c0 = Column(b.xmin), c1 = Column(b.xmax), r0 = Row(b.ymin), r1 = Row(b.ymax);
                if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kWideCells) {
                    if (pass == 0)
                        m_Wide.push_back(static_cast<int32_t>(i));
                    continue;
                }
                for (int32_t r = r0; r <= r1; ++r)
                    for (int32_t col = c0; col <= c1; ++col) {
                        const std::size_t cell = static_cast<std::size_t>(r) * m_Columns + col;
                        if (pass == 0)
                            ++m_Start[cell + 1];
                        else
                            m_Items[static_cast<std::size_t>(m_Fill[cell]++)] = static_cast<int32_t>(i);
                    }
            }
            if (pass == 0) {
                for (std::size_t k = 1; k < m_Start.size(); ++k)
                    m_Start[k] += m_Start[k - 1];
                m_Items.assign(static_cast<std::size_t>(m_Start.back()), 0);
                m_Fill.assign(m_Start.begin(), m_Start.end() - 1);
            }
        }
        return true;
    }

    // The boxes that may hold the box b, ascending.
    void Candidates(const TENG_Box& b, std::vector<int32_t>& out) const
    {
        const std::size_t cell = static_cast<std::size_t>(Row(0.5 * (b.ymin + b.ymax))) * m_Columns +
                                 Column(0.5 * (b.xmin + b.xmax));
        const auto from = m_Items.begin() + m_Start[cell], to = m_Items.begin() + m_Start[cell + 1];
        out.clear();
        std::merge(from, to, m_Wide.begin(), m_Wide.end(), std::back_inserter(out));
    }

private:
    static constexpr std::size_t kMinRings = 64;
    static constexpr int32_t kMaxCells = 512;
    static constexpr int64_t kWideCells = 64;
    static constexpr double kFar = 1e12;

    int32_t Column(double x) const
    {
        return Clamp((x - m_X0) * m_ToCellX, m_Columns);
    }
    int32_t Row(double y) const
    {
        return Clamp((y - m_Y0) * m_ToCellY, m_Rows);
    }

    static int32_t Clamp(double cell, int32_t count)
    {
        const double f = std::floor(cell);
        return !(f > 0.0) ? 0 : f >= count - 1 ? count - 1 : static_cast<int32_t>(f);
    }

    int32_t m_Columns = 1, m_Rows = 1;
    double m_X0 = 0.0, m_Y0 = 0.0, m_ToCellX = 0.0, m_ToCellY = 0.0;
    std::vector<int32_t> m_Start, m_Items, m_Fill, m_Wide;
};

FastRings CheckFastRings(const TENG_PathSet& paths, int32_t first)
{
    const int32_t last = paths.subPathCount - 1;
    if (last < first)
        return FastRings::AsGiven;
    double area = 0.0, length = 0.0;
    if (last == first) {
        TENG_SubPathAreaLength(paths, first, 0, 0, area, length);
        return area < 0.0 ? FastRings::ReverseLone : FastRings::AsGiven;
    }
    // A ring wound the other way is a hole only inside another ring, and
    // holes never outweigh the outlines around them.
    std::vector<TENG_Box> boxes(static_cast<std::size_t>(last - first + 1));
    for (int32_t i = first; i <= last; ++i)
        TENG_PathSet::GetBounds(paths, i, i, boxes[static_cast<std::size_t>(i - first)], 0);
    RingBoxGrid grid;
    bool gridTried = false, useGrid = false;
    std::vector<int32_t> candidates;
    std::vector<std::unique_ptr<TENG_SubPathLocator>> locators;
    TENG_RingHoleWork& work = TENG_RingHoleWorkCounters();
    // Holes that outweigh the outlines are settled by the areas alone,
    // before any hole is looked for inside another ring.
    std::vector<double> areas(boxes.size());
    double total = 0.0;
    for (int32_t i = first; i <= last; ++i) {
        TENG_SubPathAreaLength(paths, i, 0, 0, area, length);
        areas[static_cast<std::size_t>(i - first)] = area;
        total += area;
    }
    if (total < 0.0)
        return FastRings::Simplify;
    for (int32_t i = first; i <= last; ++i) {
        if (!(areas[static_cast<std::size_t>(i - first)] < 0.0))
            continue;
        ++work.holes;
        const TENG_Box& b = boxes[static_cast<std::size_t>(i - first)];
        const auto holds = [&](int32_t j) {
            ++work.boxTests;
            const TENG_Box& o = boxes[static_cast<std::size_t>(j - first)];
            if (j == i || !(o.xmin <= b.xmin && o.xmax >= b.xmax && o.ymin <= b.ymin && o.ymax >= b.ymax))
                return false;
            if (!useGrid)
                return TENG_SubPathInside(paths, j, i, o, b) == 1;
            // Many rings: each ring around a hole is cut into its polyline
            // once, however many holes it is asked about.
            std::unique_ptr<TENG_SubPathLocator>& locator = locators[static_cast<std::size_t>(j - first)];
            if (!locator) {
                locator = std::make_unique<TENG_SubPathLocator>();
                locator->Build(paths, j, paths.pardlim > 0.0 ? paths.pardlim : 0.03);
            }
            const int64_t before = locator->EdgesRead();
            const bool in = TENG_SubPathInside(paths, *locator, i, o, b) == 1;
            work.edgesRead += locator->EdgesRead() - before;
            return in;
        };
        // Built at the first hole: rings without holes need no grid.
        if (!gridTried) {
            gridTried = true;
            useGrid = grid.Build(boxes);
            if (useGrid)
                locators.resize(boxes.size());
        }
        bool held = false;
        if (useGrid) {
            grid.Candidates(b, candidates);
            for (std::size_t k = 0; k < candidates.size() && !held; ++k)
                held = holds(first + candidates[k]);
        } else {
            for (int32_t j = first; j <= last && !held; ++j)
                held = holds(j);
        }
        if (!held)
            return FastRings::Simplify;
    }
    return FastRings::AsGiven;
}

} // namespace

TENG_RingHoleWork& TENG_RingHoleWorkCounters()
{
    thread_local TENG_RingHoleWork work;
    return work;
}

namespace {

// The counts a failed insertion goes back to.
struct InsertionMark {
    int32_t spaths, subPathCount, segments, lines, curves, objects, objectColours, regionColours, generatedIds,
        generatedMembers, crossingPoints, excluded, insertionStamp, countedArcs, fullyCountedArcs;

    void Take(const TENG_EngineContext& c)
    {
        spaths = c.subPaths.count;
        subPathCount = c.subPathCount;
        segments = c.segments.count;
        lines = c.lines.count;
        curves = c.curves.count;
        objects = c.objects.count;
        objectColours = c.objectColours.count;
        regionColours = c.regionColours.count;
        generatedIds = c.generatedIds.count;
        generatedMembers = c.generatedMembers.count;
        crossingPoints = c.crossingPoints.count;
        excluded = c.excludedObjects;
        insertionStamp = c.insertionStamp;
        countedArcs = c.countedArcs;
        fullyCountedArcs = c.fullyCountedArcs;
    }

    void Restore(TENG_EngineContext& c) const
    {
        c.subPaths.count = spaths;
        c.subPathCount = subPathCount;
        c.segments.count = segments;
        c.lines.count = lines;
        c.curves.count = curves;
        c.objects.count = objects;
        c.objectColours.count = objectColours;
        c.regionColours.count = regionColours;
        c.generatedIds.count = generatedIds;
        c.generatedMembers.count = generatedMembers;
        c.crossingPoints.count = crossingPoints;
        c.excludedObjects = excluded;
        c.countedArcs = countedArcs;
        c.fullyCountedArcs = fullyCountedArcs;
        RestoreStamps(c);
        c.crossings.count = 0;
        c.crossingEnds.count = 0;
    }

    void RestoreStamps(TENG_EngineContext& c) const
    {
        const std::vector<TENG_StampedObject>& stamped = TENG_StampedObjects();
        for (auto it = stamped.rbegin(); it != stamped.rend(); ++it)
            if (it->object < c.objects.count)
                c.Object(it->object).stamp = it->stamp;
        c.insertionStamp = insertionStamp;
    }
};

// Journals of an insertion outside a trial: the older spaths that the
// insertion changes are saved first, so that a failure (cancel, out of
// memory) can put the map back. Trials keep the caller's journals.
void BeginUndoableInsertion(TENG_EngineContext& c, int32_t firstNew)
{
    c.arcTable.BeginJournal(200);
    c.clusters.BeginJournal(c.crossingPoints);
    TENG_ResetSpathJournal(c, 100);
    c.journalBase = firstNew;
}

void EndUndoableInsertion(TENG_EngineContext& c)
{
    c.journalBase = 0;
    c.clusters.journal = 0;
}

// Puts back every older spath, arc and crossing cluster that the failed
// insertion changed, and the position indexes of their rings.
void UndoInsertion(TENG_EngineContext& c, int32_t ringIndexes)
{
    std::vector<int32_t> spaths;
    for (int32_t i = 0; i < c.spathJournal.count; ++i)
        spaths.push_back(c.spathJournal.At<TENG_SpathJournalRecord>(i).spath);
    c.clusters.Rollback();
    TENG_RestoreSpaths(c);
    c.arcTable.Rollback();
    TENG_DropRingIndexes(c, static_cast<std::size_t>(ringIndexes));
    for (int32_t s : spaths) {
        const int32_t index = c.Spath(s).positionIndex;
        if (index < 0 || index >= ringIndexes)
            continue;
        TENG_RingIndex& map = c.ringIndexes[static_cast<std::size_t>(index)];
        map.Clear();
        for (int32_t a = c.Spath(s).firstArc; a >= 0; a = c.arcTable.At(a).next)
            map.Insert(TENG_PositionValue(c.arcTable.At(a).position), a, c.arcTable.At(a).arcbeg);
    }
    EndUndoableInsertion(c);
}

// The region update of an object whose segments are not in the net yet:
// point location meanwhile scans them directly.
void UpdateRegionsOffNet(TENG_EngineContext& c, int32_t object, int32_t region)
{
    struct OffNet {
        TENG_EngineContext& c;
        ~OffNet() { c.firstSpathOffNet = -1; }
    } offNet{c};
    c.firstSpathOffNet = c.Object(object).firstSpath;
    TENG_UpdateRegions(c, object, region);
}

// The object's segments and the start points of its spaths join the net.
void EnterIntoNet(TENG_EngineContext& c, int32_t object)
{
    const TENG_ObjectRecord& o = c.Object(object);
    const double margin = c.pardlim / 2 + c.zeroTolerance;
    for (int32_t s = o.firstSpath; s < o.firstSpath + o.spathCount; ++s) {
        const TENG_SubPath sp = c.Spath(s).path;
        for (int32_t k = 0; k < sp.segCount; ++k)
            c.grid.AddSegment(c, sp.firstSeg + k, margin, c.candidateSegments);
        c.candidateSegments.count = 0;
        const TENG_Point p = TENG_SpathStartPoint(c, s);
        c.grid.AddItemAt(s, p.x, p.y);
    }
}

bool MatchesMask(const TENG_ObjectRecord& o, int32_t mask)
{
    return (o.description[TENG_kObjectFlagsWord] & mask) != 0;
}

// A region colour row with the object on every separation it paints.
int32_t ObjectRow(TENG_EngineContext& c, int32_t object, const float* colour, const uint8_t* painted)
{
    const int32_t row = TENG_NewRegionRow(c);
    int32_t* r = TENG_RegionRow(c, row);
    for (int32_t i = 0; i < c.separationCount; ++i) {
        const bool paints = painted ? painted[i] != 0 : (colour && colour[i] > -0.5f);
        r[i] = paints ? object : 0;
    }
    return row;
}

} // namespace

void TENG_InsertObjectPaths(TENG_PathSet& paths, TENG_EngineContext& c, int32_t option1, int32_t option2,
                            int32_t clipRule, int32_t pathRule, int32_t externalId, const void* description,
                            int32_t order, const float* colour, const uint8_t* painted)
{
    const int32_t n = c.separationCount;
    // The object's colour with unpainted separations at -1; on the stack
    // for the usual few separations.
    constexpr int32_t kLocalColours = 16;
    float localColours[kLocalColours];
    std::vector<float> heapColours;
    float* colours = nullptr;
    if (colour && n > 0) {
        if (n <= kLocalColours) {
            colours = localColours;
        } else {
            heapColours.resize(static_cast<std::size_t>(n));
            colours = heapColours.data();
        }
        std::copy(colour, colour + n, colours);
        if (painted)
            for (int32_t i = 0; i < n; ++i)
                if (!painted[i])
                    colours[i] = -1.0f;
    }
    const int32_t clipCount = std::clamp(paths.groupSplit, 0, paths.subPathCount);
    if ((clipCount > 0 && clipRule == 0) || (paths.subPathCount > clipCount && pathRule == 0)) {
        LogError("UNKNOWN WINDING RULE IN PATH: " + std::to_string(externalId));
        return;
    }
    if (!AllFinite(paths, 0)) {
        LogError("NON-FINITE COORDINATE IN PATH: " + std::to_string(externalId));
        return;
    }

    InsertionMark mark;
    mark.Take(c);
    const int32_t ringIndexes = static_cast<int32_t>(c.ringIndexes.size());
    TENG_BailOutState* const savedBudget = paths.budget;
    if (c.bailOut.enabled)
        paths.budget = &c.bailOut;
    bool inserted = false;
    bool aborted = false;
    try {
        const double factor = std::max({1.0, c.sameDirOverlapFactor, c.oppositeDirOverlapFactor});
        const double margin = 10.0 * c.baseTolerance * factor;
        TENG_Box box;
        bool haveBox = false;
        const int32_t firstNew = c.subPathCount;
        const bool unclipped = option1 < 0 && option2 < 0 && TENG_IsContainedInRectClip(paths, clipCount, margin, box);
        const FastRings rings = unclipped ? CheckFastRings(paths, clipCount) : FastRings::Simplify;
        if (rings != FastRings::Simplify) {
            TENG_PathSet::AppendSubPaths(c, paths, clipCount, -1);
            if (rings == FastRings::ReverseLone && c.subPathCount > firstNew) {
                const TENG_SubPath& sp = c.SubPath(firstNew);
                TENG_ReverseSegments(c, sp.firstSeg, sp.segCount);
            }
            haveBox = true;
        } else {
            TENG_PathSet& out = SimplifiedPaths();
            out.Clear();
            out.pardlim = c.pardlim;
            out.zeroTolerance = c.zeroTolerance;
            out.sameDirOverlapFactor = c.sameDirOverlapFactor;
            out.oppositeDirOverlapFactor = c.oppositeDirOverlapFactor;
            out.budget = paths.budget;
            // Rings that needed no clipping but do not run as outline and
            // holes may cross one another: they are intersected first.
            const int ok = simplify_path(paths, out, unclipped ? 0 : option1, unclipped ? 1 : option2, clipRule,
                                         pathRule, 1, nullptr);
            out.budget = nullptr;
            if (!ok) {
                LogError(" SIMPLIFICATION FAILED IN PATH " + std::to_string(externalId));
                mark.Restore(c);
                paths.budget = savedBudget;
                return;
            }
            if (out.subPathCount > 0)
                TENG_PathSet::AppendSubPaths(c, out, 0, -1);
        }
        c.subPaths.count = c.subPathCount;
        // Sub-paths without a segment enclose nothing: they are dropped.
        int32_t kept = firstNew;
        for (int32_t s = firstNew; s < c.subPathCount; ++s) {
            if (c.SubPath(s).segCount <= 0)
                continue;
            if (kept != s)
                c.Spath(kept) = c.Spath(s);
            ++kept;
        }
        c.subPathCount = c.subPaths.count = kept;
        const int32_t added = c.subPathCount - firstNew;
        // Rings taken as given were checked on entry; the simplification's
        // output is checked here.
        const bool checked = rings != FastRings::Simplify;
        if (added <= 0 || (!checked && !AllFinite(c, firstNew))) {
            if (added > 0)
                LogError("NON-FINITE COORDINATE IN PATH: " + std::to_string(externalId));
            mark.Restore(c);
            paths.budget = savedBudget;
            return;
        }
        for (int32_t s = firstNew; s < c.subPathCount; ++s) {
            const TENG_SubPath& sp = c.SubPath(s);
            for (int32_t k = 0; k < sp.segCount; ++k) {
                TENG_Segment& seg = c.Segment(sp.firstSeg + k);
                seg.owner = s;
                seg.index = k;
            }
        }
        if (!haveBox)
            TENG_PathSet::GetBounds(c, firstNew, c.subPathCount - 1, box, 0);

        // The object record.
        TENG_ObjectRecord record{};
        record.externalId = externalId;
        record.description[TENG_kPropertyIndexWord] = TENG_kPropertyNotAssigned;
        if (description)
            std::memcpy(record.description, description, TENG_kDescriptionBytes);
        if (painted)
            record.description[TENG_kObjectFlagsWord] |= TENG_kFlagSeparationPaint;
        record.order = order;
        record.spathCount = added;
        record.firstSpath = firstNew;
        record.colourRow = -1;
        record.imagePlacement = -1;
        record.box[0] = static_cast<float>(box.xmin);
        record.box[1] = static_cast<float>(box.xmax);
        record.box[2] = static_cast<float>(box.ymin);
        record.box[3] = static_cast<float>(box.ymax);
        c.objects.Append<TENG_ObjectRecord>(record);
        const int32_t G = c.objects.count - 1;
        c.objectBoxes.Changed(G);
        if (colour)
            TENG_SetObjectColourRow(c, G, n, colours, nullptr);

        int32_t R = G;
        if (painted) {
            const int32_t row = ObjectRow(c, G, colours, painted);
            R = -row;
        }
        if (MatchesMask(c.Object(G), TENG_kMaskGeneratedRegion))
            R = TENG_MakeSingleGeneratedID(c, G);
        const float* row = TENG_ObjectColourRow(c, G);
        if (row && c.hasTransparentSeparation && painted && TENG_PaintsOnlyTransparent(c, row, n))
            c.Object(G).description[TENG_kObjectFlagsWord] |= TENG_kFlagTransparentOnly;
        if (MatchesMask(c.Object(G), TENG_kMaskExcluded))
            ++c.excludedObjects;
        const bool incremental = c.incrementalBase > 0;
        if (incremental)
            R = c.trialObjectId;
        for (int32_t s = firstNew; s < c.subPathCount; ++s) {
            TENG_SpathRecord& sr = c.Spath(s);
            sr.object = G;
            sr.context = &c;
            sr.positionIndex = -1;
        }

        if (!incremental)
            BeginUndoableInsertion(c, firstNew);
        int32_t retry = 0;
        if (!TENG_FindCrossings(c, G, c.pardlim, retry, incremental ? 5 : 0)) {
            aborted = c.bailOut.aborted != 0;
        } else {
            for (int32_t s = firstNew; s < c.subPathCount; ++s)
                TENG_InitSpathRing(c, R, s);
            UpdateRegionsOffNet(c, G, R);
            if (!incremental) {
                EndUndoableInsertion(c);
                EnterIntoNet(c, G);
            } else {
                // A trial leaves the older objects' stamps as they were and
                // keeps no position index of its own rings, so that its
                // rollback restores every table.
                mark.RestoreStamps(c);
                for (int32_t s = firstNew; s < c.subPathCount; ++s)
                    if (c.Spath(s).positionIndex >= ringIndexes)
                        c.Spath(s).positionIndex = -1;
                TENG_DropRingIndexes(c, static_cast<std::size_t>(ringIndexes));
            }
            inserted = true;
        }
    } catch (...) {
        if (c.journalBase > 0)
            UndoInsertion(c, ringIndexes);
        mark.Restore(c);
        paths.budget = savedBudget;
        throw;
    }
    paths.budget = savedBudget;
    if (inserted)
        return;
    if (c.journalBase > 0)
        UndoInsertion(c, ringIndexes);
    mark.Restore(c);
    if (aborted) {
        paths.subPathCount = clipCount;
        paths.subPaths.count = clipCount;
    }
}

int reboot_allgeo(TENG_EngineContext& c, int32_t L, int32_t group)
{
    const int32_t B = c.rebootLimit;
    const int32_t N = c.objects.count;
    if ((B > 0 && L >= B) || (B == 0 && L >= N) || L < 0) {
        LogError("reboot_allgeo : TOO LARGE lastpath");
        return 0;
    }
    const int32_t savedMode = c.trapMode;
    const int32_t savedLimit = B;
    const int32_t savedObjects = N;
    c.trapMode = 0;
    if (B == 0)
        c.rebootLimit = N;
    c.countedArcs = 0;
    c.fullyCountedArcs = 0;
    c.incrementalBase = 0;
    c.incrementalTargetCount = 0;
    if (B == 0 || L < c.objects.count) {
        c.objects.count = 1;
        c.subPathCount = 0;
        c.subPaths.count = 0;
        c.grid.Reset();
        c.arcTable.Reset();
        c.ringIndexes.clear();
        c.crossingPoints.count = 0;
        c.regionColours.count = 1;
        c.clusters.Clear();
        c.generatedIds.count = 0;
        c.generatedMembers.count = 0;
    }
    TENG_RegionTables& t = c.regionTables;
    t.classOfRow.clear();
    t.firstRowOfClass.clear();
    t.groupParent.clear();
    t.groups.clear();
    t.groupMembers.clear();
    t.secondGroupParent.clear();
    t.arcsPerObject.clear();
    t.arcsPerClass.clear();
    c.colourClassCount = 0;
    c.analysisComplete = 0;
    c.colourMap.Clear();

    for (int32_t d = c.objects.count; d <= L; ++d) {
        // The stored record beyond the count is the object's.
        const TENG_ObjectRecord& o = c.objects.At<TENG_ObjectRecord>(d);
        int32_t R = d;
        const float* colour = o.colourRow >= 0 && o.colourRow < c.objectColours.count
                                  ? &c.objectColours.At<float>(o.colourRow)
                                  : nullptr;
        bool unpainted = false;
        for (int32_t i = 0; colour && i < c.separationCount; ++i)
            unpainted |= colour[i] <= -0.5f;
        if (unpainted)
            R = -ObjectRow(c, d, colour, nullptr);
        if (MatchesMask(o, TENG_kMaskGeneratedRegion))
            R = TENG_MakeSingleGeneratedID(c, d);
        ++c.objects.count;
        c.subPathCount += o.spathCount;
        c.subPaths.count = c.subPathCount;
        for (int32_t s = o.firstSpath; s < o.firstSpath + o.spathCount; ++s) {
            c.Spath(s).positionIndex = -1;
            TENG_InitSpathRing(c, R, s);
        }
        int32_t retry = 0;
        if (!TENG_FindCrossings(c, d, c.pardlim, retry, 0)) {
            // The map holds objects 1 .. d - 1: the counts say so.
            c.rebootLimit = savedLimit;
            c.objects.count = std::min(savedObjects, d);
            c.subPathCount = o.firstSpath;
            c.subPaths.count = o.firstSpath;
            c.trapMode = savedMode;
            return 0;
        }
        UpdateRegionsOffNet(c, d, R);
        EnterIntoNet(c, d);
    }
    if (group) {
        TENG_BuildColourClasses(c);
        TENG_GroupRegions(c);
        TENG_CountArcsPerRegion(c);
        c.analysisComplete = 1;
    }
    if (c.rebootLimit == L + 1)
        c.rebootLimit = 0;
    c.trapMode = savedMode;
    return 1;
}

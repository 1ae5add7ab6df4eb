#include "TENG/trapgen/TENG_NodeFan.h"

#include <algorithm>
#include <cmath>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_WalkScratch.h"

namespace {

const char* const kFanSource = "TENG_NodeFan.cpp";

bool ValidArc(const TENG_EngineContext& c, int32_t arc) { return arc >= 0 && arc < c.arcTable.Count(); }

// A node set grows at most this far (a chain of coincident nodes: where many
// outlines share one corner, every outline laid over it leaves a few crossing
// records there, a few dozen on a page of rectangles cut to its edges).
constexpr std::size_t kMaxFanNodes = 256;

// The nodes of one collection, each listed once: a mark per crossing record
// says whether it is listed already (a cluster where hundreds of outlines
// meet would otherwise search the list at every link).
class NodeList
{
public:
    NodeList(const TENG_EngineContext& c, TENG_WalkScratch& scratch)
        : nodes(scratch.fanNodes), m_Marks(scratch.fanNodeMarks), m_Stamp(++scratch.fanNodeStamp)
    {
        nodes.clear();
        if (m_Stamp == 0) {
            std::fill(m_Marks.begin(), m_Marks.end(), 0u);
            m_Stamp = scratch.fanNodeStamp = 1;
        }
        if (m_Marks.size() < static_cast<std::size_t>(c.crossingPoints.count))
            m_Marks.resize(static_cast<std::size_t>(c.crossingPoints.count), 0u);
    }
    bool Full() const { return nodes.size() >= kMaxFanNodes; }
    // Lists a valid node that is not listed yet while there is room.
    void Add(int32_t node)
    {
        uint32_t& mark = m_Marks[static_cast<std::size_t>(node)];
        if (mark == m_Stamp || Full())
            return;
        mark = m_Stamp;
        nodes.push_back(node);
    }

    std::vector<int32_t>& nodes;

private:
    std::vector<uint32_t>& m_Marks;
    uint32_t m_Stamp;
};

// Adds the node and the members of its cluster.
void AddNodeWithCluster(const TENG_EngineContext& c, int32_t node, NodeList& list)
{
    if (node < 0 || node >= c.crossingPoints.count || list.Full())
        return;
    const std::size_t before = list.nodes.size();
    list.Add(node);
    if (list.nodes.size() == before)
        return;  // listed already
    const int32_t cluster = c.crossingPoints.At<TENG_CrossingPoint>(node).cluster;
    const TENG_CrossingClusters& clusters = c.clusters;
    if (cluster < 0 || cluster >= clusters.groups.count)
        return;
    // The cluster's links, walked directly so that no shared cursor moves;
    // bounded by the link count against a broken chain, and done once the
    // list is full.
    int32_t link = clusters.groups.At<TENG_CrossingClusterGroup>(cluster).firstLink;
    for (int32_t guard = 0; link >= 0 && link < clusters.links.count && guard < clusters.links.count && !list.Full();
         ++guard) {
        const TENG_CrossingClusterLink& l = clusters.links.At<TENG_CrossingClusterLink>(link);
        if (l.crossing >= 0 && l.crossing < c.crossingPoints.count)
            list.Add(l.crossing);
        link = l.next;
    }
}

// A removed or zero-length arc whose two ends lie within the tolerance.
bool ZeroLengthArc(TENG_EngineContext& c, int32_t spath, int32_t arc)
{
    if (!ValidArc(c, arc))
        return false;
    const TENG_ArcRecord& a = c.arcTable.At(arc);
    if (a.spec != -1)
        return false;
    const int32_t next = TENG_Ring(c, spath).Successor(arc);
    if (!ValidArc(c, next) || next == arc)
        return false;
    const TENG_Point& p = a.point;
    const TENG_Point& q = c.arcTable.At(next).point;
    return std::hypot(p.x - q.x, p.y - q.y) <= c.pardlim;
}

// Only removed arcs (exclusion code -1) can be zero-length ones: the test
// for every other arc is this one field.
bool MaybeZeroLengthArc(const TENG_EngineContext& c, int32_t arc)
{
    return ValidArc(c, arc) && c.arcTable.At(arc).spec == -1;
}

// The visibility test of a collection with its three flags fixed: the walks'
// common strict one read in line from the arc record, any other through
// TENG_IsVisibleBoundary.
struct StrictVisible {
    bool operator()(const TENG_EngineContext& c, const TENG_ArcRecord& a, int32_t) const
    {
        if (a.incl > 0 || a.spec != 0 || a.ref > 0)
            return false;
        if (!TENG_IsGeneratedId(a.right) && !TENG_IsGeneratedId(a.left))
            return true;
        return !TENG_SameRegion(c, a.right, a.left, false);
    }
};

struct FlaggedVisible {
    bool relaxed, allBoundaries, alternative;
    bool operator()(const TENG_EngineContext& c, const TENG_ArcRecord&, int32_t arc) const
    {
        return TENG_IsVisibleBoundary(c, arc, relaxed, allBoundaries, alternative);
    }
};

// The arc before `arc` in the ring of its spath (plain, not skipping hidden
// arcs), from the arc's own link: TENG_Ring::PreviousArc(arc, false).
int32_t PreviousInRing(TENG_EngineContext& c, int32_t spath, const TENG_ArcRecord& a)
{
    return a.previous >= 0 ? a.previous : c.Spath(spath).lastArc;
}

// Collects the fan of every node of the list, which grows as it is read: a
// zero-length arc leaves two crossings at one place without joining them in
// a cluster, so the nodes at its other end join the list (while it has room)
// and are read in their turn. Each node gives the arc that begins there on
// each spath (direction +1) and the arc before it (direction -1), when they
// qualify; a node whose records are out of the tables is reported and gives
// nothing.
template <class Visible>
void CollectNodes(TENG_EngineContext& c, NodeList& list, std::vector<TENG_FanEntry>& fan, const Visible& visible)
{
    std::vector<int32_t>& nodes = list.nodes;
    const int32_t arcCount = c.arcTable.Count();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(nodes[i]);
        const int32_t spaths[2] = {rec.spath[0], rec.spath[1]};
        const int32_t arcs[2] = {rec.arc[0], rec.arc[1]};
        // The node's arcs and the arcs before them; null where the node's
        // records are out of the tables, or (before) where not looked at.
        const TENG_ArcRecord* at[2] = {nullptr, nullptr};
        const TENG_ArcRecord* before[2] = {nullptr, nullptr};
        int32_t beforeArc[2] = {-1, -1};
        for (int k = 0; k < 2; ++k)
            if (spaths[k] >= 0 && spaths[k] < c.subPaths.count && arcs[k] >= 0 && arcs[k] < arcCount) {
                const TENG_ArcRecord& a = c.arcTable.At(arcs[k]);
                if (a.spath == spaths[k])
                    at[k] = &a;
            }
        if (nodes.size() < kMaxFanNodes) {
            for (int k = 0; k < 2; ++k) {
                if (!at[k])
                    continue;
                const int32_t spath = spaths[k];
                int32_t a = arcs[k];
                if (at[k]->spec == -1 && ZeroLengthArc(c, spath, a)) {
                    // Up to 8 zero-length arcs in a row, each tested once.
                    TENG_Ring ring(c, spath);
                    int32_t guard = 0;
                    do {
                        a = ring.Successor(a);
                        AddNodeWithCluster(c, c.arcTable.At(a).xp, list);
                    } while (++guard < 8 && MaybeZeroLengthArc(c, a) && ZeroLengthArc(c, spath, a));
                }
                a = PreviousInRing(c, spath, *at[k]);
                beforeArc[k] = a;
                if (!ValidArc(c, a))
                    continue;
                before[k] = &c.arcTable.At(a);
                if (before[k]->spec == -1 && ZeroLengthArc(c, spath, a)) {
                    TENG_Ring ring(c, spath);
                    int32_t guard = 0;
                    do {
                        AddNodeWithCluster(c, c.arcTable.At(a).xp, list);
                        a = ring.PreviousArc(a, false);
                    } while (++guard < 8 && MaybeZeroLengthArc(c, a) && ZeroLengthArc(c, spath, a));
                }
            }
        }
        if (arcs[0] < 0 || arcs[1] < 0)
            continue;
        if (!at[0] || !at[1]) {
            GLIB_LogMessage(GLIB_LOG_ERROR, "THE NEW BUG!", kFanSource, __LINE__);
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            if (k == 1 && spaths[1] == spaths[0] && arcs[1] == arcs[0])
                break;  // a node that names one arc twice gives its entries once
            if (visible(c, *at[k], arcs[k]))
                fan.push_back(TENG_FanEntry{arcs[k], spaths[k], 1, 0.0, 0.0});
            if (!before[k] && beforeArc[k] < 0) {
                // Not looked at above: the list was full.
                beforeArc[k] = PreviousInRing(c, spaths[k], *at[k]);
                if (ValidArc(c, beforeArc[k]))
                    before[k] = &c.arcTable.At(beforeArc[k]);
            }
            if (before[k] && visible(c, *before[k], beforeArc[k]))
                fan.push_back(TENG_FanEntry{beforeArc[k], spaths[k], -1, 0.0, 0.0});
        }
    }
}

// Sort key of a normalised tangent: the quarter-turn class, then the value
// that orders within it (clockwise from the positive x axis, y up).
struct FanKey {
    int band;
    double value;
};

FanKey KeyOf(double dx, double dy)
{
    if (dy == 0.0 && dx > 0.999)
        return {0, 0.0};
    if (dy < 0.0)
        return {1, -dx};
    if (dy == 0.0)
        return {2, 0.0};
    return {3, dx};
}

} // namespace

int32_t TENG_ArcExclusionCode(const TENG_ArcRecord& arc, bool alternativeCounts)
{
    if (alternativeCounts && arc.substituted != 0)
        return arc.substituted - 10;
    return arc.spec;
}

int32_t TENG_ArcRegion(const TENG_EngineContext& context, int32_t arc, char side, bool original)
{
    const TENG_ArcRecord& a = context.arcTable.At(arc);
    if (original)
        return TENG_OriginalArcID(context, a, side);
    return side == 'r' ? a.right : a.left;
}

bool TENG_IsVisibleBoundary(const TENG_EngineContext& context, int32_t arc, bool relaxed, bool allBoundaries,
                            bool alternativeCounts)
{
    // Taken for every arc at every node a walk passes: the arc's fields are
    // read here directly, as TENG_ArcExclusionCode and TENG_ArcRegion read them.
    const TENG_ArcRecord& a = context.arcTable.At(arc);
    const int32_t code = alternativeCounts && a.substituted != 0 ? a.substituted - 10 : a.spec;
    if (a.incl > 0 || code < 0)
        return false;
    if (relaxed ? code > 1 : (code > 0 || a.ref > 0))
        return false;
    if (allBoundaries)
        return true;
    const int32_t r = alternativeCounts ? TENG_OriginalArcID(context, a, 'r') : a.right;
    const int32_t l = alternativeCounts ? TENG_OriginalArcID(context, a, 'l') : a.left;
    if (!TENG_IsGeneratedId(r) && !TENG_IsGeneratedId(l))
        return true;
    return !TENG_SameRegion(context, r, l, false);
}

int TENG_CollectNodeFan(TENG_EngineContext& context, int32_t node, TENG_FanEntry*& list, int32_t& count,
                        bool relaxed, bool allBoundaries, bool alternativeCounts)
{
    TENG_WalkScratch& scratch = TENG_WalkScratch::Of(context);
    std::vector<TENG_FanEntry>& fan = scratch.fan;
    fan.clear();
    list = fan.data();
    count = 0;
    if (node < 0 || node >= context.crossingPoints.count)
        return 0;
    {
        const TENG_CrossingPoint& rec = context.crossingPoints.At<TENG_CrossingPoint>(node);
        if (rec.arc[0] < 0 || rec.arc[1] < 0)
            return 0;
    }
    // The node, the other members of its cluster, and the nodes that
    // zero-length arcs tie to them; each collected once.
    NodeList nodes(context, scratch);
    AddNodeWithCluster(context, node, nodes);
    if (!relaxed && !allBoundaries && !alternativeCounts)
        CollectNodes(context, nodes, fan, StrictVisible{});
    else
        CollectNodes(context, nodes, fan, FlaggedVisible{relaxed, allBoundaries, alternativeCounts});
    list = fan.data();
    count = static_cast<int32_t>(fan.size());
    return 1;
}

int TENG_OrderNodeFan(TENG_EngineContext& context, TENG_FanEntry* list, int32_t count, int32_t sideSign,
                      int32_t refArc, int32_t refDirection, double distance)
{
    const double d = distance * context.pardlim;
    for (int32_t i = 0; i < count; ++i) {
        TENG_FanEntry& e = list[i];
        if (!ValidArc(context, e.arc) || e.spath < 0 || e.spath >= context.subPaths.count)
            return 0;
        TENG_Ring ring(context, e.spath);
        // Where the piece meets the node: its own begin, or (leaving against
        // the spath) the begin of the next visible arc.
        int32_t at = e.arc;
        if (e.direction < 0) {
            at = ring.NextArc(e.arc, true);
            if (at < 0)
                return 0;
        }
        const TENG_SubPath& sp = context.Spath(e.spath).path;
        TENG_PathPosition p = context.arcTable.At(at).position;
        double length = e.direction < 0 ? -d : d;
        TENG_PathPosition moved;
        if (TENG_AdvancePosition(sp, p, length, context, context.pardlim, moved))
            p = moved;
        TENG_Point point{}, unit{};
        if (!TENG_TangentAt(context, e.spath, p.seg, p.pos, p.t, point, unit) || !std::isfinite(unit.x) ||
            !std::isfinite(unit.y))
            return 0;
        e.dx = unit.x;
        e.dy = unit.y;
    }
    // Normalise, sort, and undo the normalisation.
    auto normalise = [sideSign](TENG_FanEntry& e) {
        e.dx *= e.direction;
        if (e.direction != sideSign)
            e.dy = -e.dy;
    };
    std::for_each(list, list + count, normalise);
    std::sort(list, list + count, [](const TENG_FanEntry& a, const TENG_FanEntry& b) {
        const FanKey ka = KeyOf(a.dx, a.dy), kb = KeyOf(b.dx, b.dy);
        if (ka.band != kb.band)
            return ka.band < kb.band;
        if (ka.value != kb.value)
            return ka.value < kb.value;
        if (a.spath != b.spath)
            return a.spath < b.spath;
        if (a.arc != b.arc)
            return a.arc < b.arc;
        return a.direction < b.direction;
    });
    std::for_each(list, list + count, normalise);  // its own inverse
    if (refArc < 0)
        return 1;
    for (int32_t i = 0; i < count; ++i)
        if (list[i].arc == refArc && list[i].direction == refDirection) {
            std::rotate(list, list + i, list + count);
            return 1;
        }
    return 0;
}

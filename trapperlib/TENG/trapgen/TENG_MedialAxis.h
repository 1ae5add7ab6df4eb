#pragma once
// TENG_MedialAxis: the centre-line engine of trap shaping. It turns outlines
// into sites (segments, and point sites at reflex corners), keeps them polygon
// after polygon, splits a closed outline into two chains, builds the Voronoi
// diagram of the sites by divide and conquer (Run: every site keeps its cell
// as a list of half-edges; pieces of an outline are merged pairwise, each
// merge tracing the dividing chain between the two partial diagrams through
// their cells), and writes the result chain (pieces of bisectors, the
// dividing chain of the last merge) out as line and cubic Bezier segments.
//
// Limits: Load refuses more than kMaxSites sites; Run adds at most two cap
// sites per piece of an outline, a walk takes at most 4 steps per site + 64
// (one piece, that is two half-edges and one bisector, per step) and all
// walks of a run test at most kMaxWalkWork half-edges (kWalkWorkPerSite per
// site on large outlines). Past a limit the call returns 0 and the trap
// keeps its plain shape.
//
// Load and SplitAt work in page coordinates; the construction takes them
// relative to `centre`, and OutputChain moves its points back by it. All
// storage lives in eight growable tables and a few working arrays that are
// reused from call to call: Reset empties them without giving memory back,
// CopyTo saves a whole state into another engine.
//
// Sites after bevelling stay well apart: a reflex corner between two segments
// longer than 0.03 is cut back by 0.015 on both sides and gets a point site
// at each cut and a short bevel segment between them; a shorter corner gets
// one point site.

#include <cmath>
#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathGeometry.h"

// One boundary element: a segment (flags bit 0) or a point (start).
struct TENG_MedialSite {
    double sx, sy;  // the segment's start, or the point
    double ex, ey;  // the segment's end
    double dx, dy;  // unit direction of a segment
    int32_t firstHalfEdge;  // -1 for none
    int32_t lastHalfEdge;
    int32_t halfEdgeCount;
    int32_t flags;    // kMedialSegment, kMedialOpenStart, kMedialOpenEnd, kMedialNoMerge
    int32_t capLink;  // half-edge of an end cap, -1 for none
};

// The curve equidistant from two sites.
struct TENG_MedialBisector {
    int32_t siteA, siteB;
    double ox, oy;  // origin
    double dx, dy;  // unit direction
    double fx, fy;  // focus of a parabola
    double p;       // focus-directrix distance of a parabola
    double tmin, tmax;  // valid parameters; +-1e50 when unbounded
    int32_t kind;  // 0 points, 1 and 2 parabola, 3 segments, 5 and 6 end perpendiculars
    int32_t references;
};

struct TENG_MedialHalfEdge {
    int32_t bisector;
    int32_t twin;
    double t0, t1;
    int32_t prev, next;
};

// Records of the piece list, the result chain and the polygon table.
struct TENG_MedialPiece {
    int32_t firstSite, siteCount;
};
struct TENG_MedialChainEntry {
    int32_t halfEdge, twin;
};
struct TENG_MedialPolygon {
    int32_t firstSite, closed;
};

inline constexpr int32_t kMedialSegment = 1;
inline constexpr int32_t kMedialOpenStart = 2;
inline constexpr int32_t kMedialOpenEnd = 4;
inline constexpr int32_t kMedialNoMerge = 8;
inline constexpr double kMedialUnbounded = 1e50;
// Outlines with a coordinate beyond this (in points) are not loaded.
inline constexpr double kMedialReach = 1e7;

// A point of a bisector at parameter t (centred coordinates).
inline TENG_Point TENG_MedialPointAt(const TENG_MedialBisector& b, double t)
{
    TENG_Point q{b.ox + t * b.dx, b.oy + t * b.dy};
    if (b.kind == 1 || b.kind == 2) {
        const double d = 0.5 * (b.p + t * t / b.p);
        const double sign = b.kind == 1 ? 1.0 : -1.0;
        q.x += sign * d * -b.dy;
        q.y += sign * d * b.dx;
    }
    return q;
}

// The working tables of Load: the outline as lines, and what the smoothing
// makes of it. Prepared at the first Load; an engine uses its own unless it
// is given one to share (TENG_MedialScratch gives its two engines one).
struct TENG_MedialLoadScratch {
    TENG_GVec inSegments, inLines, inCurves;
    TENG_GVec outSegments, outLines, outCurves;
    TENG_GVec flat;  // the lines of one flattened curve
    void Prepare();
    void Empty();
    void AppendLine(const TENG_LineRec& line);
};

class TENG_MedialAxis
{
public:
    TENG_GVec sites;          // TENG_MedialSite
    TENG_GVec bisectors;      // TENG_MedialBisector
    TENG_GVec halfEdges;      // TENG_MedialHalfEdge
    TENG_GVec pieces;         // TENG_MedialPiece
    TENG_GVec resultChain;    // TENG_MedialChainEntry
    TENG_GVec freeHalfEdges;  // int32_t
    TENG_GVec freeBisectors;  // int32_t
    TENG_GVec polygons;       // TENG_MedialPolygon
    int32_t realSiteCount = 0;
    int32_t polygonCount = 0;
    int32_t siteCount = 0;  // with the cap sites behind the real ones
    double centreX = 0.0, centreY = 0.0;
    double tolerance = 0.0;

    // Past this many sites Load fails, so that a hostile outline cannot make
    // the tables grow without end.
    static constexpr int32_t kMaxSites = 250000;
    // Load straightens a flattened outline this many lines at a time (a long
    // gentle run costs the straightening up to the square of its length).
    static constexpr int32_t kSmoothChunk = 512;
    // Past this many half-edge tests of its walks (or kWalkWorkPerSite per
    // site, when more) Run fails: a walk step tests the half-edges of two
    // cells, and the merges of an outline take about log n passes over its
    // sites, so an outline that keeps its cells small stays well below (the
    // benchmark's stars take about 16 per site); a hostile one cannot make a
    // run take much more than half a second.
    static constexpr int64_t kMaxWalkWork = 4000000;
    static constexpr int64_t kWalkWorkPerSite = 100;

    TENG_MedialAxis();
    ~TENG_MedialAxis() = default;
    TENG_MedialAxis(const TENG_MedialAxis&) = delete;
    TENG_MedialAxis& operator=(const TENG_MedialAxis&) = delete;

    // Load works in `shared` from now on (it must outlive the engine).
    void ShareLoadScratch(TENG_MedialLoadScratch& shared) { load_ = &shared; }

    TENG_MedialSite& Site(int32_t i) { return sites.At<TENG_MedialSite>(i); }
    const TENG_MedialPolygon& Polygon(int32_t i) const { return polygons.At<TENG_MedialPolygon>(i); }
    const TENG_MedialSite& Site(int32_t i) const { return sites.At<TENG_MedialSite>(i); }

    // Every table empty, both counts 0; storage kept.
    void Reset();
    // Sites, bisectors, half-edges, free lists, polygons, counts, centre and
    // tolerance into other; its piece list and result chain are emptied.
    void CopyTo(TENG_MedialAxis& other) const;
    // One polygon per sub-path first .. last (last below first: to the end),
    // curves flattened at width / 2, then runs of tiny steps straightened
    // (minimum length 0.001 x width, straightness 0.5 x width, corridor
    // width). Closed when the sub-path's closure is set.
    // 1 on success, 0 when a sub-path gives no site, cannot be closed, has a
    // point beyond kMedialReach or not finite, flattens to more than
    // kMaxSites lines, or the site limit is passed.
    int32_t Load(const TENG_PathGeometry& g, int32_t first, int32_t last, double width);
    // Appends the segment S..E to the polygon starting at site polygonFirst,
    // merging collinear runs and putting point sites at reflex corners.
    void AddSegment(double sx, double sy, double ex, double ey, int32_t polygonFirst);
    // Closes the polygon of sites a .. b (both segments); 0 when its last
    // segment runs back over its first.
    int32_t ClosePolygon(int32_t a, int32_t b);
    // Cuts notches out of the last polygon: where the segments L and N on
    // both sides of a segment M turn back against it and cross each other, L
    // ends and N starts at the crossing, and M becomes a point site there
    // (with a point site on each side of M, M and those two go). A polygon of
    // fewer than 5 sites, or a closed one of fewer than 8, is left alone.
    // 0 when a cut leaves an unresolvable corner.
    int32_t RemoveNotches();
    // Splits the last (closed) polygon at the segments through A and B into
    // two open chains. 1 split, 0 a point not on the outline, -1 refused.
    int32_t SplitAt(const TENG_Point& a, const TENG_Point& b, double tol, TENG_Point& cutA, TENG_Point& cutB);
    // Appends the pieces of a result chain ({half-edge, twin} pairs), forwards
    // or reversed, to the last sub-path of g: lines for line pieces, one cubic
    // for a parabola piece. Returns the number of segments appended; 0 when g
    // has no sub-path.
    int32_t OutputChain(const TENG_GVec& chain, int32_t reverse, TENG_PathGeometry& g) const;

    // The first steps of a construction run: unless the operation is 3, the
    // centre (middle of the box of all segment sites) and the tolerance
    // (1e-13 of the box's larger side); then the polygons to build (all, or
    // the last for operation 3) are moved by minus the centre, each site made
    // to start where the one before ends (from the first chain into the
    // second for operation 1; a closed polygon's first site at its last
    // one's end), and segment directions recomputed ((1, 0) below 1e-50).
    // 0 when there is no segment site or the box is not finite.
    int32_t CentreSites(int32_t operation);
    // The check of a finished result chain. Operation 0: when the first
    // polygon is closed, the last piece's two sites are neighbours, or its
    // first and last site. Operation 1: the last piece separates the ends of
    // the two chains. Operations 2 and 3: the chain starts and ends at finite
    // parameters, within 10 x the tolerance of each other. An empty chain
    // fails. 1 when it passes.
    int32_t CheckChain(int32_t operation) const;
    // Builds the bisector of sites a and b (reusing a released record) with
    // its valid range, and returns its index; -1 when there is none: points
    // closer than the tolerance, a point not inside a segment by the
    // tolerance, parallel segments closer than 0.0001 or overlapping, or an
    // empty range. Directions: a point bisector has site a on its right; a
    // parabola runs along its segment (kind 1, segment first) or against it
    // (kind 2); a segment bisector runs into the inside of site a (its left).
    int32_t MakeBisector(int32_t a, int32_t b);
    // Where bisector i meets bisector j (a vertex of the diagram): the lowest
    // ti in [loI, hiI] whose point lies on bisector j at a tj in [loJ, hiJ].
    // Windows are widened by 2.5e-14 relative to their magnitudes. Lines
    // against lines and parabolas are solved in closed form; two parabolas by
    // a scan of the window in 30 steps and at most 50 halvings per root.
    // 1 with ti and tj, 0 when they do not meet there.
    int32_t MeetBisectors(int32_t i, int32_t j, double loI, double hiI, double loJ, double hiJ, double& ti,
                          double& tj) const;
    // Gives a bisector back to the free list.
    void ReleaseBisector(int32_t index);

    // Builds the diagrams and the result chain: operation 0 the chain of the
    // last merge of the outline's construction (for a closed outline of one
    // piece, the perpendicular closing its last corner onto its first
    // segment), 1 the chain between the two chains of SplitAt (which are one
    // closed outline again afterwards), 2 the chain between the outlines (two
    // or three: the second against the first, then the third against both),
    // 3 as 2 with the centre and tolerance of the run before (every outline
    // is built again). 1 when the chain was built and passed CheckChain; 0 on
    // any failure (degenerate or non-finite sites, a bisector that cannot be
    // built, a merge that fails on the rebuild too, a walk past its bounds,
    // more than three outlines). flag is unused. The working tables are
    // emptied at the start, so a run allocates only while they grow.
    int32_t Run(int32_t operation, int32_t flag);
    // Builds the diagram of polygon i: its sites cut into pieces (a lone
    // segment, or segment, reflex point, segment ...), each piece's cells
    // built directly, caps on the outer ends of each first-pass pair, then
    // merges pass after pass; a closed outline is finally joined across its
    // closing corner unless its last segment already borders its first site.
    // On a retry the pairs of the second and later passes start alternately
    // at the first and the second group. The first site of the right half of
    // the last merge goes to splitSite(). 0 for a polygon that does not start
    // with a segment, or a merge that fails.
    int32_t BuildPolygon(int32_t polygon, int32_t retry);
    int32_t splitSite() const { return splitSite_; }
    // Half-edge tests of the last run's walks (for benchmarks).
    int64_t walkWork() const { return work_; }
    // The chains between outlines, each built before: the second against the
    // first, then the third against both. Each starts on a ray from a reflex
    // corner (or the middle of a segment) of the later outline to the first
    // segment it meets of the earlier ones, at the point on it equally far
    // from both, and walks the cells round to it again. 0 for fewer than two
    // or more than three outlines, or when no start closes its chain.
    int32_t CombinePolygons();
    // The distance from (x, y) to site s as the diagram sees it: a point's
    // plain distance; a segment's only from its inner side with the foot on
    // it, HUGE_VAL elsewhere.
    double SiteDistance(int32_t s, double x, double y) const;

private:
    struct MedialTie {
        double t;      // where the exit lies on the walked bisector
        double tj;     // and on the crossed half-edge's bisector
        int32_t site;  // the site across that half-edge
        int32_t side;  // 1: found in the left site's cell, 2: in the right one's
        int32_t halfEdge;
    };
    // One piece of a walk: its two sites, and the half-edges of their cells
    // the walk crosses at the piece's end (-1 when that side's site stays),
    // with the crossing's parameter on the half-edge's bisector.
    struct MedialStep {
        int32_t l, r;
        int32_t lOut, rOut;
        double lT, rT;
        bool lDirect, rDirect;  // the crossed half-edge borders the next site
    };
    // Bisector i of MeetBisectors as X(t) = A + B t + C t^2, with the start
    // of its window widened.
    struct MedialMeet {
        double ax, ay, bx, by, cx, cy;
        double loI;
    };
    TENG_MedialLoadScratch ownLoad_;
    TENG_MedialLoadScratch* load_ = &ownLoad_;
    int32_t splitSite_ = -1;
    std::vector<int8_t> siteSide_;     // 1 and 2: the two sides of a merge between outlines; 0: out
    std::vector<int32_t> startCap_;    // cap site at a segment's start, -1 for none
    std::vector<int32_t> endCap_;      // cap site at a segment's end, -1 for none
    std::vector<MedialTie> ties_;      // exits found in one walk step
    std::vector<MedialStep> steps_;    // the pieces of the last walk
    std::vector<int32_t> runBuf_;      // the half-edges of one run while they enter a cell
    std::vector<uint8_t> inChain_;     // per half-edge: a piece of the chain being spliced
    std::vector<char> notchRemoved_;   // per site of the last polygon: cut away by RemoveNotches
    int64_t work_ = 0;                 // half-edge tests of this run's walks
    int64_t workLimit_ = kMaxWalkWork;
    bool walkEndsFar_ = false;         // the last walk ran out to infinity
    std::vector<double> segmentLength_;  // per real site during a run: a segment's length
    bool lengthsKept_ = false;           // segmentLength_ holds the lengths of this run's sites
    bool rebuildDiffers_ = false;      // the last BuildPolygon failed where a rebuild goes otherwise

    // hypot(ex - sx, ey - sy) of segment site s: kept for the real sites while
    // a run lasts (their ends do not move then), measured otherwise.
    double SegmentLength(int32_t s) const
    {
        if (lengthsKept_ && s < realSiteCount)
            return segmentLength_[static_cast<size_t>(s)];
        const TENG_MedialSite& st = Site(s);
        return std::hypot(st.ex - st.sx, st.ey - st.sy);
    }
    void KeepSegmentLengths();
    void FlipBisector(int32_t index);
    // MeetBisectors in two halves: what depends on bisector i and loI only,
    // then the meeting with bisector bj.
    void PrepareMeet(int32_t i, double loI, MedialMeet& meet) const;
    int32_t MeetPrepared(const MedialMeet& meet, const TENG_MedialBisector& bj, double hiI, double loJ, double hiJ,
                         double& ti, double& tj) const;
    // Sites with kMedialNoMerge take part on neither side.
    void SkipNoMergeSites();
    int32_t NearestSite(double x, double y, int32_t side, double& distance) const;
    int32_t PolygonEnd(int32_t polygon) const;
    int32_t NewHalfEdge();
    void AppendPiece(int32_t bisector, double t0, double t1);
    int32_t SideOfWalk(int32_t bisector, double t, int32_t site) const;
    // Traces a dividing chain from bisector (of l, on its left, and r) at t
    // into the result chain, finding each exit among the half-edges of the
    // two current cells; closing: until it comes back to its start.
    int32_t Walk(int32_t l, int32_t r, int32_t bisector, double t, int32_t closing);

    // Cells: each site's half-edges in a list, counter-clockwise round the
    // site (a segment's list runs from its end round to its start).
    void CellClear(int32_t site);
    void CellInsertAfter(int32_t site, int32_t after, int32_t halfEdge);  // after -1: at the head
    void CellUnlink(int32_t site, int32_t halfEdge);
    // A bisector piece as a half-edge in a's cell (t0 -> t1) and its twin in
    // b's cell, at the head or the tail of each list.
    void CellEdge(int32_t bisector, double t0, double t1, int32_t a, bool aAtHead, int32_t b, bool bAtHead);
    // Drops a half-edge of site's cell and its twin from the other cell.
    void ReleaseHalfEdgePair(int32_t halfEdge, int32_t site);
    // Puts the pieces of the last walk into the cells of their sites and cuts
    // away what lies beyond the chain.
    void SpliceChain(int32_t closing);
    void SpliceRun(int32_t site, int32_t before, int32_t after, const int32_t* halfEdges, int32_t count);
    // A point site at (x, y) closing the end (atEnd) or start of segment s,
    // with the perpendicular between them.
    int32_t AddCap(int32_t s, bool atEnd, int8_t side);
    void KillCap(int32_t cap);
    // The diagram of one piece of a polygon, built directly.
    int32_t BuildPiece(int32_t piece, int32_t closeBack);
    // Merges the diagrams of the groups of pieces a and b (b follows a).
    int32_t MergeGroups(const TENG_MedialPiece& a, const TENG_MedialPiece& b, int32_t pass);
    int32_t GroupFirstSite(const TENG_MedialPiece& g) const;
    int32_t GroupLastSite(const TENG_MedialPiece& g) const;
    // BuildPolygon with its one rebuild (none when the rebuild would fail the
    // same way).
    int32_t BuildPolygonTwice(int32_t polygon);
    // Whether BuildPolygon can start on polygon i: it has sites, all real, and
    // starts with a segment.
    bool Buildable(int32_t polygon) const;
    // The chain between polygon k and the ones before it.
    int32_t CombineWith(int32_t k);

    TENG_MedialSite& AppendSite();
    int32_t NewBisector();
    void AppendPoint(double x, double y);
    void AppendSegmentSite(double sx, double sy, double ex, double ey);
    void RotatePolygon(int32_t first, int32_t count, int32_t newFirst);
    int32_t FindSplitSegment(int32_t first, int32_t count, const TENG_Point& q, double tol, int32_t forB) const;
};

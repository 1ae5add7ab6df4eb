#pragma once
// The plain records of the engine's path tables (TENG_PathGeometry,
// TENG_PathSet), kept in TENG_GVec tables and moved as bytes: points, line
// and curve records, sub-paths, segments, crossings and the records that the
// planar analysis builds from them (arcs, nodes, side pairs, band crossings).
//
// Coordinates are doubles in page space (points, y up). A segment's `geom` is
// > 0 for a line (index into `lines`) and <= 0 for a curve (minus the index
// into `curves`); record 0 of both tables is a dummy, so real lines have
// geom >= 1 and real curves geom <= -1.
//
// A piece position (TENG_PiecePos) names one piece of a curve's dyadic
// subdivision: the number of pieces in the low 16 bits, the 1-based piece in
// the high 16 bits. Lines always carry TENG_WholeCurve (1 of 1).

#include <cstdint>
#include <type_traits>

struct TENG_Point {
    double x, y;
};

// Squared distance from p to the segment a-b (to its nearer end where the
// foot of the perpendicular falls outside it).
inline double TENG_PointSegmentDistance2(const TENG_Point& p, const TENG_Point& a, const TENG_Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = t < 0.0 ? 0.0 : (1.0 < t ? 1.0 : t);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

using TENG_PiecePos = uint32_t;

constexpr TENG_PiecePos TENG_MakePiecePos(uint32_t pieces, uint32_t piece)
{
    return (pieces & 0xFFFFu) | ((piece & 0xFFFFu) << 16);
}
constexpr uint32_t TENG_PiecesOf(TENG_PiecePos pos) { return pos & 0xFFFFu; }
constexpr uint32_t TENG_PieceOf(TENG_PiecePos pos) { return pos >> 16; }
// The whole curve (and every line): piece 1 of 1.
inline constexpr TENG_PiecePos TENG_WholeCurve = TENG_MakePiecePos(1, 1);

// A place on a sub-path: segment index within the sub-path (0-based from
// `firstSeg`), piece position on that segment and the chord parameter t in it.
// Ordered along the loop by (seg + (piece - 1 + t) / pieces) / segCount.
struct TENG_PathPosition {
    int32_t seg = 0;
    TENG_PiecePos pos = TENG_WholeCurve;
    double t = 0.0;
};

struct TENG_LineRec {
    TENG_Point p[2];  // start, end
};

struct TENG_CurveRec {
    TENG_Point p[4];  // start, first control, second control, end
};

struct TENG_SubPath {
    int32_t segCount;
    int32_t firstSeg;       // index in `segments` of the first segment
    int16_t mark;           // non-zero: an open stretch (removed by TENG_CompactSubPaths)
    int16_t flags2;         // carried over when appended; read by no geometry operation
    int32_t component;      // connected group (region walk) or the batched union's group
    int32_t pairCount;      // side pairs on it while pairing; its arcs after arc building
    int32_t firstPairLink;  // first link while pairing; its first arc after arc building
    int32_t closure;        // 0 open, 1 closed for filling, 2 closed loop
};

struct TENG_Segment {
    int32_t owner;  // sub-path index (0 until indexed)
    int32_t index;  // index within the sub-path (0 until indexed)
    int32_t geom;   // > 0 line record, <= 0 minus a curve record
};

// One intersection of two segments; most fields are (side 1, side 2).
struct TENG_Crossing {
    int32_t spath[2];
    int32_t seg[2];
    TENG_PiecePos bpart[2];
    double l[2];
    TENG_Point xy[2];
    int32_t dir;      // +-1 crossing, +-2 first of an overlap pair, >= 3 its second
    int32_t partner;  // the other record of an overlap pair
    int32_t cldl;     // -1 new, -2 dropped, -3 turned into a side pair; node after arc building
};

struct TENG_CrossingEnd {
    int32_t ref;  // >= 0 crossing index; < 0 ~(side-pair index)
    int32_t work[2];
    int32_t end;  // 1 side 1, 2 side 2
};

// A piece of a sub-path between two consecutive crossing points.
struct TENG_Arc {
    int32_t subPath;
    int32_t seg1, seg2;
    TENG_PiecePos pos1, pos2;
    double t1, t2;
    TENG_Point point1, point2;
    int32_t node1, node2;
    int32_t pairBits;
    int32_t pair;
    int32_t dir;
    int32_t windRight, windLeft;
    int32_t skip;
    int32_t state;
};

struct TENG_Node {
    int32_t arcCount;
    int32_t firstNodeArc;
    TENG_Point point;
    int32_t groupLink;  // merge target while building; then 1 for a merged node
    double box[4];      // xmin, xmax, ymin, ymax of the gathered arc ends
    int32_t kind;
    int32_t state;
    int32_t walk[2];
};

struct TENG_NodeArc {
    int32_t arc;
    int32_t end;  // +1 the arc ends at the node, -1 it starts there
    int32_t dir;
};

// One side of a shared stretch of two outlines.
struct TENG_SidePair {
    int32_t subPath;
    int32_t seg1, seg2;
    TENG_PiecePos pos1, pos2;
    double t1, t2;
    TENG_Point point1, point2;
    int32_t node1, node2;
    int32_t link1, link2;
    int32_t dir;
    int32_t groupSize;
    int32_t groupIndex;
    int32_t pairBits;
    int32_t count;
};

struct TENG_PairLink {
    int32_t sidePair;
    int32_t prev;
    int32_t next;
    int32_t subPath;
};

// Where a segment crosses a test band.
struct TENG_BandCrossing {
    double x;
    double halfWidth;
    int32_t dir;
    int32_t segRef0, segRef1;
    uint16_t pieces, piece;
    double t;
    int32_t endType;
    int32_t aux0, aux1;
};

static_assert(std::is_trivially_copyable_v<TENG_SubPath> && std::is_trivially_copyable_v<TENG_Crossing> &&
              std::is_trivially_copyable_v<TENG_Arc> && std::is_trivially_copyable_v<TENG_BandCrossing>);

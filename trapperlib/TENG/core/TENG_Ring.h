#pragma once
// TENG_Ring: the ring of arcs of one spath in the engine context. An arc runs
// from its begin position on the spath to the next arc's begin; the last arc
// wraps over the spath's closing point to the first. A fresh spath has one
// arc; every crossing splits the arc that holds its position. Rings of 21
// arcs or more keep a position index (begin value to arc) in the context, so
// that finding the arc of a position does not walk the ring.
//
// A position's value is seg + (piece - 1 + t) / pieces; comparisons subtract
// the segment numbers as integers first so that long spaths lose no
// precision.
//
// A ring is a view: it holds the context and the spath index only.

#include <cstddef>
#include <cstdint>

#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathRecords.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

// Rings from this many arcs on keep a position index.
inline constexpr int32_t TENG_kRingIndexArcs = 21;

// TENG_SegmentFraction without its division where the position names a
// whole segment (every position on a line does): (1 - 1 + t) / 1 is t + 0,
// the same value to the bit (a -0 becomes +0 in both).
inline double TENG_RingFraction(const TENG_PathPosition& p)
{
    return p.pos == TENG_WholeCurve ? p.t + 0.0 : TENG_SegmentFraction(p);
}

// < 0, 0, > 0 as a lies before, at or after b along the spath.
inline double TENG_ComparePositions(const TENG_PathPosition& a, const TENG_PathPosition& b)
{
    return static_cast<double>(static_cast<int64_t>(a.seg) - b.seg) + (TENG_RingFraction(a) - TENG_RingFraction(b));
}
inline double TENG_PositionValue(const TENG_PathPosition& p)
{
    return p.seg + TENG_RingFraction(p);
}

class TENG_Ring
{
public:
    // Inline: ring walks make a view for every arc they look up.
    TENG_Ring(TENG_EngineContext& context, int32_t spath)
        : m_Context(context), m_Arcs(context.arcTable), m_Spath(spath)
    {
    }

    TENG_SpathRecord& Spath() const { return m_Context.Spath(m_Spath); }

    // A new arc as the ring's only arc (arc count 1, counted 0, no index).
    TENG_ArcRecord& Start();
    // The first arc (live: the first whose incl is 0 or less); -1 none.
    int32_t FirstArc(bool live) const;
    // The next or previous arc, wrapping; live skips arcs whose incl is
    // above 0 and gives -1 after wrapping twice.
    int32_t NextArc(int32_t arc, bool live) const;
    int32_t PreviousArc(int32_t arc, bool live) const;
    int32_t Successor(int32_t arc) const
    {
        const int32_t next = Arc(arc).next;
        return next >= 0 ? next : FirstOfRing();
    }
    // The arc with this begin ID, searched once round from start (-1: the
    // first arc); -1 or null when absent.
    int32_t FindArcIndex(int32_t arcbeg, int32_t start = -1) const;
    TENG_ArcRecord* FindArc(int32_t arcbeg, int32_t start = -1) const;
    // The arc that holds the position: a position before every begin belongs
    // to the last arc, which wraps over the closing point.
    int32_t FindArcAtPosition(const TENG_PathPosition& p, int32_t start = -1) const;
    // Splits the arc at the position (point x, crossing record xp) and
    // returns the arc that now begins there. Begins that nearly coincide
    // (within 3 x base tolerance) mark the arc between them: below 50 x
    // epsilon as zero length, below the base tolerance as a short arc whose
    // two crossings join one cluster, and up to 3 x base tolerance as short
    // when the crossings share a cluster already.
    int32_t SplitArc(int32_t arc, const TENG_PathPosition& p, const TENG_Point& x, int32_t xp, int16_t kind);

private:
    TENG_ArcRecord& Arc(int32_t i) const { return m_Arcs.At(i); }
    int32_t FirstOfRing() const { return Spath().firstArc; }
    void IndexRing();
    // Marks arcs that a split left between near-coincident begins: zero
    // length (spec -1), or short (incl 1) with their crossings joined.
    void MarkNearBegins(int32_t arc, int32_t q, bool ahead);
    void MarkNearBegin(TENG_ArcRecord& arc, double d, int32_t i, int32_t j);
    void JoinCrossings(int32_t i, int32_t j);

    TENG_EngineContext& m_Context;
    TENG_ArcTable& m_Arcs;
    int32_t m_Spath;
};

// The arc of the spath that holds the position, or -1 when the point lies
// within d of that arc's begin or of the next arc's begin (and the positions
// are that close along the spath too, or meet over the closing point).
int32_t TENG_FindArcAwayFromBegins(TENG_EngineContext& context, int32_t spath, const TENG_PathPosition& p,
                                   const TENG_Point& point, double d);

// The start point of the spath's first segment.
TENG_Point TENG_SpathStartPoint(const TENG_EngineContext& context, int32_t spath);

// Starts the spath's ring with one arc from position 0 with the region ID on
// its right and the background on its left.
TENG_ArcRecord& TENG_InitSpathRing(TENG_EngineContext& context, int32_t regionId, int32_t spath);

// Drops the context's position indexes from `count` on (a rolled-back
// insertion's rings). Their storage is kept for the rings indexed next, so
// that trial after trial indexes its rings without allocating.
void TENG_DropRingIndexes(TENG_EngineContext& context, std::size_t count);

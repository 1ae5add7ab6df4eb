#pragma once
// TENG_SubPathLocator: TENG_PointInSubPath for many points against one
// sub-path. The polyline is cut once, and its edges are sorted into
// horizontal strips: a point is decided from the edges of its strip, which
// hold every edge that crosses the point's ray or comes within the tolerance
// of it, so that each answer is the one TENG_PointInSubPath gives (an edge
// within the tolerance leaves the point undecided, otherwise the winding of
// the edges its ray crosses) at the cost of the outline near the point's line.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_PathGeometry;

class TENG_SubPathLocator
{
public:
    // The polyline of sub-path subPath of g, cut with the tolerance (0.03
    // when it is not above 0), as TENG_PointInSubPath cuts it.
    void Build(const TENG_PathGeometry& g, int32_t subPath, double tolerance);
    // 1 decided (inside written), 0 when the point lies within the
    // tolerance of the outline, is not finite, or the polyline has fewer
    // than three points.
    int Locate(double x, double y, int32_t& inside) const;
    // Edges read by the calls since the locator was built.
    int64_t EdgesRead() const { return m_EdgesRead; }

private:
    int32_t Strip(double y) const;

    double m_Tolerance = 0.03;
    std::vector<TENG_Point> m_Poly;
    // Edges k (poly[k] to the next point, the last one closing the ring) by
    // strip; without strips (too few edges, or edges that span most of them)
    // every edge is read.
    bool m_Strips = false;
    double m_Y0 = 0.0, m_ToStrip = 0.0;
    int32_t m_StripCount = 0;
    std::vector<int32_t> m_Start, m_Edges;
    mutable int64_t m_EdgesRead = 0;
};

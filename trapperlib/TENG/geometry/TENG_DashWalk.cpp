#include "TENG/geometry/TENG_DashWalk.h"

#include <algorithm>
#include <cmath>

#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathGeometry.h"

namespace {

double DashChordLength(const TENG_Point& a, const TENG_Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

template <typename Out>
void DashFlatPieces(const TENG_CurvePiece& p, Out& out)
{
    if (TENG_PieceIsLeaf(p)) {
        out(TENG_PositionOf(p), DashChordLength(p.ctrl[0], p.ctrl[3]));
        return;
    }
    TENG_CurvePiece left, right;
    TENG_HalvePiece(p, &left, &right);
    left.flat = TENG_IsPieceFlat(left, p.tolerance);
    right.flat = TENG_IsPieceFlat(right, p.tolerance);
    DashFlatPieces(left, out);
    DashFlatPieces(right, out);
}

// Start and end of a piece position along its segment's parameter.
double DashPieceStart(TENG_PiecePos pos)
{
    return (TENG_PieceOf(pos) - 1.0) / TENG_PiecesOf(pos);
}
double DashPieceEnd(TENG_PiecePos pos)
{
    return static_cast<double>(TENG_PieceOf(pos)) / TENG_PiecesOf(pos);
}

} // namespace

TENG_DashWalk::TENG_DashWalk(const TENG_PathGeometry& g, const TENG_SubPath& sp, int32_t lastSeg, double tolerance)
    : m_Geometry(g), m_SubPath(sp), m_LastSeg(std::min(lastSeg, sp.segCount - 1)), m_Tolerance(tolerance)
{
    m_Chords.reserve(64);  // a curve's flat pieces, mostly without growing
}

void TENG_DashWalk::Load(int32_t seg)
{
    if (seg == m_Loaded)
        return;
    m_Chords.clear();
    const TENG_Segment& s = m_Geometry.Segment(m_SubPath.firstSeg + seg);
    if (s.geom > 0) {
        const TENG_LineRec& line = m_Geometry.Line(s.geom);
        m_Chords.push_back(Chord{TENG_WholeCurve, DashChordLength(line.p[0], line.p[1])});
    } else {
        TENG_CurvePiece p;
        TENG_InitPiece(m_Geometry.Curve(-s.geom), m_Tolerance, p);
        auto add = [this](TENG_PiecePos pos, double length) { m_Chords.push_back(Chord{pos, length}); };
        DashFlatPieces(p, add);
    }
    m_Loaded = seg;
}

TENG_PathPosition TENG_DashWalk::PositionOf(const State& s) const
{
    return TENG_PathPosition{s.seg, m_Chords[static_cast<std::size_t>(s.chord)].pos, s.t};
}

void TENG_DashWalk::MoveTo(const TENG_PathPosition& at)
{
    const int32_t seg = std::clamp(at.seg, 0, std::max(m_LastSeg, 0));
    Load(seg);
    // The chord holding the position's parameter along the segment.
    const double n = TENG_PiecesOf(at.pos);
    const double u = n > 0 ? (TENG_PieceOf(at.pos) - 1.0 + at.t) / n : at.t;
    const auto it = std::lower_bound(m_Chords.begin(), m_Chords.end(), u,
                                     [](const Chord& c, double v) { return DashPieceEnd(c.pos) < v; });
    const int32_t k = it == m_Chords.end() ? static_cast<int32_t>(m_Chords.size()) - 1
                                           : static_cast<int32_t>(it - m_Chords.begin());
    const TENG_PiecePos pos = m_Chords[static_cast<std::size_t>(k)].pos;
    double t = at.t;
    if (pos != at.pos) {
        const double a = DashPieceStart(pos), b = DashPieceEnd(pos);
        t = std::clamp((u - a) / (b - a), 0.0, 1.0);
    }
    m_At.state = State{seg, k, t};
    m_At.position = PositionOf(m_At.state);
}

bool TENG_DashWalk::Ahead(double length, Step& out)
{
    State s = m_At.state;
    double r = length > 0 ? length : 0.0;
    Load(s.seg);
    for (;;) {
        const double c = m_Chords[static_cast<std::size_t>(s.chord)].length;
        const double rest = c * (1.0 - s.t);
        // A walk of exactly the remaining chords ends on the last of them,
        // whatever the rounding of the running difference.
        if (!(rest < r && r - rest > 1e-12 * r)) {
            if (c > 0)
                s.t = std::min(s.t + r / c, 1.0);
            else if (r > 0)
                s.t = 1.0;
            break;
        }
        r -= rest;
        s.t = 0.0;
        if (++s.chord >= static_cast<int32_t>(m_Chords.size())) {
            if (++s.seg > m_LastSeg)
                return false;
            Load(s.seg);
            s.chord = 0;
        }
    }
    out.state = s;
    out.position = PositionOf(s);
    return true;
}

#include "TENG/geometry/TENG_CurveMeasures.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Plain square root of the sum: page coordinates never come near overflow, and
// std::hypot costs several times as much in the innermost loops.
inline double Dist(const TENG_Point& a, const TENG_Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Halves a piece that is not a leaf into its two children, each with its
// flatness set at the piece tolerance.
void HalveWithFlatness(const TENG_CurvePiece& p, TENG_CurvePiece& left, TENG_CurvePiece& right)
{
    TENG_HalvePiece(p, &left, &right);
    left.flat = TENG_IsPieceFlat(left, p.tolerance);
    right.flat = TENG_IsPieceFlat(right, p.tolerance);
}

void FlattenPiece(const TENG_CurvePiece& p, TENG_GVec& lines)
{
    if (TENG_PieceIsLeaf(p)) {
        TENG_LineRec& line = lines.Append<TENG_LineRec>();
        line.p[0] = p.ctrl[0];
        line.p[1] = p.ctrl[3];
        return;
    }
    TENG_CurvePiece left, right;
    HalveWithFlatness(p, left, right);
    FlattenPiece(left, lines);
    FlattenPiece(right, lines);
}

// Leaves met by the recursions of lengths and walks since it was last read:
// what tells a curve that is worth a flattening of its own (see below).
thread_local uint32_t t_LeavesMet = 0;

int WalkPiece(const TENG_CurvePiece& p, double& d, int fromEnd, TENG_PiecePos& pos, double& t)
{
    if (TENG_PieceIsLeaf(p)) {
        ++t_LeavesMet;
        const double c = Dist(p.ctrl[0], p.ctrl[3]);
        // A walk of exactly the summed chord lengths ends on the last chord,
        // whatever the rounding of the running difference.
        if (c < d && d - c > 1e-12 * d) {
            d -= c;
            return 0;
        }
        pos = TENG_PositionOf(p);
        const double f = c > 0 ? (d < c ? d / c : 1.0) : 1.0;
        t = fromEnd ? 1.0 - f : f;
        d = 0;
        return 1;
    }
    TENG_CurvePiece left, right;
    TENG_HalvePiece(p, &left, &right);
    TENG_CurvePiece& first = fromEnd ? right : left;
    TENG_CurvePiece& second = fromEnd ? left : right;
    first.flat = TENG_IsPieceFlat(first, p.tolerance);
    if (WalkPiece(first, d, fromEnd, pos, t))
        return 1;
    second.flat = TENG_IsPieceFlat(second, p.tolerance);
    return WalkPiece(second, d, fromEnd, pos, t);
}

// A leaf's part of a length to the point: its chord, the part of it up to
// the point when the point lies on it, or 0 when it lies wholly beyond the
// point on the measured side. A point named on a piece coarser or finer than
// the leaves (a crossing found on another flattening) that falls inside
// this leaf counts the leaf's share up to it by the curve parameter: counted
// whole, the length ran up to a leaf past the point, and a walk from the
// point by a short length landed before it.
double LeafLengthTo(double chord, uint32_t pieces, uint32_t piece, const TENG_PiecePos* pos, double pointParam,
                    double t, int fromEnd)
{
    if (!pos)
        return chord;
    if (TENG_MakePiecePos(pieces, piece) == *pos)
        return fromEnd ? chord * (1 - t) : chord * t;
    const double n = pieces, k = piece;
    const double pStart = (k - 1) / n, pEnd = k / n;
    if (!fromEnd && pStart >= pointParam)
        return 0;
    if (fromEnd && pEnd <= pointParam)
        return 0;
    if (pStart < pointParam && pointParam < pEnd) {
        const double f = (pointParam - pStart) * n;
        return fromEnd ? chord * (1 - f) : chord * f;
    }
    return chord;
}

double LengthToInPiece(const TENG_CurvePiece& p, const TENG_PiecePos* pos, double pointParam, double t,
                       int fromEnd)
{
    if (TENG_PieceIsLeaf(p)) {
        ++t_LeavesMet;
        return LeafLengthTo(Dist(p.ctrl[0], p.ctrl[3]), p.pieces, p.piece, pos, pointParam, t, fromEnd);
    }
    TENG_CurvePiece left, right;
    HalveWithFlatness(p, left, right);
    const double middle = (2.0 * p.piece - 1) / (2.0 * p.pieces);
    if (!pos)
        return LengthToInPiece(left, pos, pointParam, t, fromEnd) + LengthToInPiece(right, pos, pointParam, t, fromEnd);
    if (!fromEnd) {
        double s = LengthToInPiece(left, pos, pointParam, t, fromEnd);
        if (pointParam > middle)
            s += LengthToInPiece(right, pos, pointParam, t, fromEnd);
        return s;
    }
    double s = LengthToInPiece(right, pos, pointParam, t, fromEnd);
    if (pointParam < middle)
        s += LengthToInPiece(left, pos, pointParam, t, fromEnd);
    return s;
}

void LengthAreaOfPiece(const TENG_CurvePiece& p, double h, double& length, double& area)
{
    if (TENG_PieceIsLeaf(p)) {
        const TENG_Point a = p.ctrl[0], b = p.ctrl[3];
        length += Dist(a, b);
        area += (b.x - a.x) * (a.y + b.y - h);
        return;
    }
    TENG_CurvePiece left, right;
    HalveWithFlatness(p, left, right);
    LengthAreaOfPiece(left, h, length, area);
    LengthAreaOfPiece(right, h, length, area);
}

void DistanceInPiece(const TENG_Point& pt, const TENG_CurvePiece& p, double& best)
{
    if (TENG_PieceIsLeaf(p)) {
        TENG_LineRec chord{{p.ctrl[0], p.ctrl[3]}};
        const double d = TENG_PointLineDistance(pt, chord);
        if (d < best)
            best = d;
        return;
    }
    TENG_CurvePiece halves[2];
    TENG_HalvePiece(p, &halves[0], &halves[1]);
    for (TENG_CurvePiece& h : halves) {
        double d = 0;
        if (TENG_EndPointDistance(pt, h, d)) {
            if (d < best)
                best = d;
            continue;
        }
        h.flat = TENG_IsPieceFlat(h, p.tolerance);
        DistanceInPiece(pt, h, best);
    }
}

// Curves that flatten into many chords (a curve thousands of times longer
// than the tolerance, up to TENG_kMaxPieces chords) kept as their halving
// tree, so that a length or a walk on them is a pass over numbers instead of
// halving and testing every piece again. The tree is the recursion's own:
// its nodes in the recursion's order, each with the sum the recursion forms
// (left plus right), so that every measure is the very number the recursion
// gives, bit for bit.
class LargeCurves
{
public:
    struct Node {
        double length;     // a leaf's chord, or the sum of the two halves
        double firstEnd;   // the curve parameter where the subtree's first leaf ends
        double lastStart;  // and where its last leaf starts
        uint32_t next;     // the node after this one's subtree
        uint16_t pieces;   // as the piece's
        uint16_t piece;
        bool leaf;
    };
    struct Curve {
        TENG_CurveRec curve{};
        double tolerance = 0.0;
        std::vector<Node> nodes;
        std::vector<double> chords;       // the leaves' chords in the curve's order
        std::vector<TENG_PiecePos> where; // and their positions
    };

    // Leaves from which a curve is kept, and how many curves are kept.
    static constexpr uint32_t kFromLeaves = 512;
    static constexpr std::size_t kCurves = 4;

    const Curve* Find(const TENG_CurveRec& curve, double tolerance)
    {
        if (m_Used == 0)
            return nullptr;
        for (std::size_t i = 0; i < m_Used; ++i) {
            Curve& c = m_Curves[i];
            if (std::memcmp(&c.curve, &curve, sizeof curve) == 0 &&
                std::memcmp(&c.tolerance, &tolerance, sizeof tolerance) == 0)
                return &c;
        }
        return nullptr;
    }
    const Curve& Keep(const TENG_CurveRec& curve, double tolerance)
    {
        Curve& c = m_Curves[m_Next];
        m_Next = (m_Next + 1) % kCurves;
        if (m_Used < kCurves)
            ++m_Used;
        c.curve = curve;
        c.tolerance = tolerance;
        c.nodes.clear();
        c.chords.clear();
        c.where.clear();
        TENG_CurvePiece p;
        TENG_InitPiece(curve, tolerance, p);
        Build(p, c);
        return c;
    }

private:
    static void Build(const TENG_CurvePiece& p, Curve& c)
    {
        const auto at = static_cast<uint32_t>(c.nodes.size());
        c.nodes.push_back(Node{0.0, 0.0, 0.0, 0, p.pieces, p.piece, TENG_PieceIsLeaf(p)});
        if (c.nodes[at].leaf) {
            const double chord = Dist(p.ctrl[0], p.ctrl[3]);
            const double n = p.pieces, k = p.piece;
            c.nodes[at].length = chord;
            c.nodes[at].firstEnd = k / n;
            c.nodes[at].lastStart = (k - 1) / n;
            c.chords.push_back(chord);
            c.where.push_back(TENG_PositionOf(p));
        } else {
            TENG_CurvePiece left, right;
            HalveWithFlatness(p, left, right);
            Build(left, c);
            const auto second = static_cast<uint32_t>(c.nodes.size());
            Build(right, c);
            c.nodes[at].length = c.nodes[at + 1].length + c.nodes[second].length;
            c.nodes[at].firstEnd = c.nodes[at + 1].firstEnd;
            c.nodes[at].lastStart = c.nodes[second].lastStart;
        }
        c.nodes[at].next = static_cast<uint32_t>(c.nodes.size());
    }

    Curve m_Curves[kCurves];
    std::size_t m_Used = 0;
    std::size_t m_Next = 0;
};

thread_local LargeCurves t_LargeCurves;

// Whether a node's subtree may hold the leaf at pos.
bool Holds(const LargeCurves::Node& node, TENG_PiecePos pos)
{
    const uint32_t n = TENG_PiecesOf(pos), k = TENG_PieceOf(pos);
    if (n < node.pieces)
        return false;
    if (n % node.pieces != 0 || k == 0)
        return true;
    return (k - 1) / (n / node.pieces) == node.piece - 1u;
}

// LengthToInPiece over a kept tree, from node i.
double LengthToInTree(const LargeCurves::Curve& c, uint32_t i, const TENG_PiecePos* pos, double pointParam,
                      double t, int fromEnd)
{
    const LargeCurves::Node& node = c.nodes[i];
    if (node.leaf) {
        return LeafLengthTo(node.length, node.pieces, node.piece, pos, pointParam, t, fromEnd);
    }
    // A subtree that the recursion measures whole (every leaf counted to its
    // end, none of them the point's) has the sum it was built with: the
    // recursion adds the same numbers in the same pairs.
    if (!pos || ((fromEnd ? node.firstEnd > pointParam : node.lastStart < pointParam) && !Holds(node, *pos)))
        return node.length;
    const uint32_t left = i + 1, right = c.nodes[left].next;
    const double middle = (2.0 * node.piece - 1) / (2.0 * node.pieces);
    if (!fromEnd) {
        double s = LengthToInTree(c, left, pos, pointParam, t, fromEnd);
        if (pointParam > middle)
            s += LengthToInTree(c, right, pos, pointParam, t, fromEnd);
        return s;
    }
    double s = LengthToInTree(c, right, pos, pointParam, t, fromEnd);
    if (pointParam < middle)
        s += LengthToInTree(c, left, pos, pointParam, t, fromEnd);
    return s;
}

// WalkPiece over a kept curve's chords, in the walk's order.
int WalkChords(const LargeCurves::Curve& c, double& d, int fromEnd, TENG_PiecePos& pos, double& t)
{
    const std::size_t n = c.chords.size();
    const double* chords = c.chords.data();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = fromEnd ? n - 1 - k : k;
        const double chord = chords[at];
        if (chord < d && d - chord > 1e-12 * d) {
            d -= chord;
            continue;
        }
        pos = c.where[at];
        const double f = chord > 0 ? (d < chord ? d / chord : 1.0) : 1.0;
        t = fromEnd ? 1.0 - f : f;
        d = 0;
        return 1;
    }
    return 0;
}

}  // namespace

TENG_LineRec& TENG_MakeLine(TENG_LineRec& out, const TENG_Point& start, const TENG_Point& end)
{
    out.p[0] = start;
    out.p[1] = end;
    return out;
}

void TENG_LineBox(const TENG_LineRec& line, TENG_Box& box)
{
    box.xmin = std::fmin(line.p[0].x, line.p[1].x);
    box.xmax = std::fmax(line.p[0].x, line.p[1].x);
    box.ymin = std::fmin(line.p[0].y, line.p[1].y);
    box.ymax = std::fmax(line.p[0].y, line.p[1].y);
}

int TENG_LineParamAtLength(const TENG_LineRec& line, double& d, int fromEnd, double& t)
{
    const double L = Dist(line.p[0], line.p[1]);
    if (L < d) {
        d -= L;
        return 0;
    }
    const double f = L > 0 ? d / L : 1.0;
    t = fromEnd ? (L > 0 ? (L - d) / L : 0.0) : f;
    d = 0;
    return 1;
}

double TENG_LineLengthTo(const TENG_LineRec& line, double t, int fromEnd)
{
    const double L = Dist(line.p[0], line.p[1]);
    return fromEnd ? L * (1 - t) : L * t;
}

double TENG_PointLineDistance(const TENG_Point& p, const TENG_LineRec& line)
{
    const TENG_Point a = line.p[0], b = line.p[1];
    const double abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
    const double dot = apx * abx + apy * aby;
    if (dot <= 0)
        return std::sqrt(apx * apx + apy * apy);
    const double ab2 = abx * abx + aby * aby;
    if (dot >= ab2)
        return Dist(p, b);
    return std::fabs(apx * aby - apy * abx) / std::sqrt(ab2);
}

void TENG_FlattenCurve(const TENG_CurveRec& curve, double tolerance, TENG_GVec& lines)
{
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tolerance, p);
    FlattenPiece(p, lines);
}

int TENG_CurveParamAtLength(const TENG_CurveRec& curve, double tolerance, double& d, int fromEnd,
                            TENG_PiecePos& pos, double& t)
{
    if (const LargeCurves::Curve* kept = t_LargeCurves.Find(curve, tolerance))
        return WalkChords(*kept, d, fromEnd, pos, t);
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tolerance, p);
    t_LeavesMet = 0;
    const int found = WalkPiece(p, d, fromEnd, pos, t);
    if (t_LeavesMet >= LargeCurves::kFromLeaves)
        t_LargeCurves.Keep(curve, tolerance);
    return found;
}

namespace {

// The flattened lengths of the curves measured last. Walks along a sub-path
// measure the same curves to the same places again and again (every length
// along it sums the segments in between, every step of a side-pair merge
// walks from the same ends), and a curve that flattens into thousands of
// chords costs that many halvings each time. A question is known by the
// exact bits of the curve, the tolerance and the place, so a remembered
// length is the very number the measure gives.
class CurveLengthMemo
{
public:
    struct Question {
        TENG_CurveRec curve;
        double tolerance;
        double t;
        uint32_t pos;  // the piece position, or ~0u for the whole curve
        uint32_t fromEnd;
    };
    bool Find(const Question& q, double& length) const
    {
        const Entry& e = m_Entries[Slot(q)];
        if (!e.used || std::memcmp(&e.question, &q, sizeof q) != 0)
            return false;
        length = e.length;
        return true;
    }
    void Keep(const Question& q, double length)
    {
        Entry& e = m_Entries[Slot(q)];
        e.question = q;
        e.length = length;
        e.used = true;
    }

private:
    static constexpr std::size_t kSlots = 512;
    struct Entry {
        Question question{};
        double length = 0.0;
        bool used = false;
    };
    static std::size_t Slot(const Question& q)
    {
        static_assert(sizeof(Question) % sizeof(uint64_t) == 0, "a question is whole words");
        uint64_t words[sizeof(Question) / sizeof(uint64_t)];
        std::memcpy(words, &q, sizeof q);
        uint64_t h = 14695981039346656037ull;
        for (const uint64_t w : words)
            h = (h ^ w) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29)) % kSlots;
    }
    Entry m_Entries[kSlots];
};

// Lengths are measured on the engine's thread; each thread keeps its own.
thread_local CurveLengthMemo t_CurveLengths;

}  // namespace

double TENG_CurveLengthTo(const TENG_CurveRec& curve, double tolerance, const TENG_PiecePos* pos, double t,
                          int fromEnd)
{
    TENG_CurvePiece p;
    if (pos) {
        const uint32_t n = TENG_PiecesOf(*pos), k = TENG_PieceOf(*pos);
        if (k == 1 && t < 1e-15) {
            if (!fromEnd)
                return 0;
            pos = nullptr;
        } else if (k == n && t >= 0.999999999999) {
            if (fromEnd)
                return 0;
            pos = nullptr;
        }
    }
    CurveLengthMemo::Question question;
    std::memset(&question, 0, sizeof question);
    question.curve = curve;
    question.tolerance = tolerance;
    question.t = pos ? t : 0.0;
    question.pos = pos ? *pos : ~0u;
    question.fromEnd = pos && fromEnd ? 1u : 0u;
    double length = 0.0;
    if (t_CurveLengths.Find(question, length))
        return length;
    double pointParam = 0;
    if (pos) {
        const double n = TENG_PiecesOf(*pos), k = TENG_PieceOf(*pos);
        pointParam = (k - 1 + t) / n;
    }
    if (const LargeCurves::Curve* kept = t_LargeCurves.Find(curve, tolerance)) {
        length = LengthToInTree(*kept, 0, pos, pointParam, t, fromEnd);
    } else {
        TENG_InitPiece(curve, tolerance, p);
        t_LeavesMet = 0;
        length = LengthToInPiece(p, pos, pointParam, t, fromEnd);
        if (t_LeavesMet >= LargeCurves::kFromLeaves)
            t_LargeCurves.Keep(curve, tolerance);
    }
    t_CurveLengths.Keep(question, length);
    return length;
}

void TENG_CurveLengthArea(const TENG_CurveRec& curve, double tolerance, double h, double& length, double& area)
{
    length = 0;
    area = 0;
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tolerance, p);
    LengthAreaOfPiece(p, h, length, area);
}

double TENG_PointCurveDistance(const TENG_Point& pt, const TENG_CurveRec& curve, double tolerance)
{
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tolerance, p);
    double d = 0;
    if (TENG_EndPointDistance(pt, p, d))
        return d;
    double best = 1e20;
    DistanceInPiece(pt, p, best);
    return best;
}

int TENG_EndPointDistance(const TENG_Point& p, const TENG_CurvePiece& piece, double& distance)
{
    const TENG_Point* c = piece.ctrl;
    const TENG_Point a{c[0].x - p.x, c[0].y - p.y}, b{c[3].x - p.x, c[3].y - p.y};
    const auto dot = [](const TENG_Point& u, const TENG_Point& v) { return u.x * v.x + u.y * v.y; };
    const auto diff = [](const TENG_Point& u, const TENG_Point& v) { return TENG_Point{u.x - v.x, u.y - v.y}; };
    if (dot(b, b) <= dot(a, a)) {
        if (dot(diff(c[0], c[3]), b) >= 0 && dot(diff(c[1], c[3]), b) >= 0 && dot(diff(c[2], c[3]), b) >= 0) {
            distance = std::sqrt(dot(b, b));
            return 1;
        }
    } else if (dot(diff(c[1], c[0]), a) >= 0 && dot(diff(c[2], c[0]), a) >= 0 && dot(diff(c[3], c[0]), a) >= 0) {
        distance = std::sqrt(dot(a, a));
        return 1;
    }
    return 0;
}

#include "TENG/core/TENG_PathOutput.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorUtils.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionIds.h"

namespace {

GRPH_Point Pt(const TENG_Point& p)
{
    return GRPH_Point(p.x, p.y);
}

TENG_Point Lerp(const TENG_Point& a, const TENG_Point& b, double t)
{
    return TENG_Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The curve restricted to parameters u0..u1 (de Casteljau twice).
TENG_CurveRec SubCurve(const TENG_CurveRec& c, double u0, double u1)
{
    auto splitRight = [](const TENG_CurveRec& in, double t) {
        const TENG_Point a = Lerp(in.p[0], in.p[1], t), b = Lerp(in.p[1], in.p[2], t), d = Lerp(in.p[2], in.p[3], t);
        const TENG_Point e = Lerp(a, b, t), f = Lerp(b, d, t);
        return TENG_CurveRec{{Lerp(e, f, t), f, d, in.p[3]}};
    };
    auto splitLeft = [](const TENG_CurveRec& in, double t) {
        const TENG_Point a = Lerp(in.p[0], in.p[1], t), b = Lerp(in.p[1], in.p[2], t), d = Lerp(in.p[2], in.p[3], t);
        const TENG_Point e = Lerp(a, b, t), f = Lerp(b, d, t);
        return TENG_CurveRec{{in.p[0], a, e, Lerp(e, f, t)}};
    };
    TENG_CurveRec right = u0 > 0.0 ? splitRight(c, u0) : c;
    if (u1 >= 1.0)
        return right;
    const double t = u0 < 1.0 ? (u1 - u0) / (1.0 - u0) : 1.0;
    return splitLeft(right, t);
}

double SegmentParameter(const TENG_PathPosition& p)
{
    const uint32_t pieces = TENG_PiecesOf(p.pos) ? TENG_PiecesOf(p.pos) : 1u;
    return (static_cast<double>(TENG_PieceOf(p.pos)) - 1.0 + p.t) / static_cast<double>(pieces);
}

// The piece u0..u1 of segment `seg` of the spath as a line or a curve record.
void SegmentPiece(const TENG_PathGeometry& g, int32_t firstSeg, int32_t seg, double u0, double u1, bool& isLine,
                  TENG_LineRec& line, TENG_CurveRec& curve)
{
    const int32_t geom = g.Segment(firstSeg + seg).geom;
    isLine = geom > 0;
    if (isLine) {
        const TENG_LineRec& l = g.Line(geom);
        line = TENG_LineRec{{Lerp(l.p[0], l.p[1], u0), Lerp(l.p[0], l.p[1], u1)}};
    } else {
        curve = SubCurve(g.Curve(-geom), u0, u1);
    }
}

} // namespace

void TENG_PackColourList(int32_t separations, const double* tints, const uint8_t* painted, TPDF_TintList& out,
                         const int32_t* sourceKinds)
{
    out.assign(static_cast<std::size_t>(separations > 0 ? separations : 0), TPDF_TintRecord{});
    for (int32_t s = 0; s < separations; ++s) {
        TPDF_TintRecord& e = out[static_cast<std::size_t>(s)];
        e.m_Tint = tints[s];
        e.m_Flags = painted[s] ? 1 : 0;
        e.m_Kind = sourceKinds ? sourceKinds[s] : 0;
    }
}

void TENG_ColourFromTints(bool fill, const TENG_EngineParameters& separations, int32_t n, const float* tints,
                          const uint8_t* painted, CPDF_ResourcesDict& resources, CPDF_GraphicsState& state)
{
    n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(separations.separationNames.size()));
    std::vector<double> wide(static_cast<std::size_t>(n));
    for (int32_t s = 0; s < n; ++s)
        wide[static_cast<std::size_t>(s)] = std::isfinite(tints[s]) ? std::clamp<double>(tints[s], 0.0, 1.0) : 0.0;
    TPDF_TintList list;
    TENG_PackColourList(n, wide.data(), painted, list, nullptr);
    std::vector<CPDF_PaintedColorant> answers;
    answers.reserve(list.size());
    for (const TPDF_TintRecord& r : list)
        answers.push_back(CPDF_PaintedColorant{r.m_Tint, r.m_Flags & 1, r.m_Kind});
    const std::vector<std::string> names(separations.separationNames.begin(), separations.separationNames.begin() + n);
    CPDF_ColorUtils::MakeColorantColorSpace(fill, names, answers, separations.separationColorSpaces,
                                            separations.separationRecipeColors, resources, state);
}

void TENG_AppendCurve(GRPH_Path& path, const TENG_CurveRec& c, bool withMove)
{
    if (withMove)
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Pt(c.p[0]));
    path.AddCurveOperator(GRPH_PathOperator::CurveTo, Pt(c.p[1]), Pt(c.p[2]), Pt(c.p[3]));
}

void TENG_AppendCurveReversed(GRPH_Path& path, const TENG_CurveRec& c, bool withMove)
{
    if (withMove)
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Pt(c.p[3]));
    path.AddCurveOperator(GRPH_PathOperator::CurveTo, Pt(c.p[2]), Pt(c.p[1]), Pt(c.p[0]));
}

void TENG_ObjectToPath(const TENG_EngineContext& context, int32_t object, GRPH_Path& path)
{
    path.Clear();
    const TENG_ObjectRecord& o = context.objects.At<TENG_ObjectRecord>(object);
    for (int32_t k = 0; k < o.spathCount; ++k)
        TENG_AppendSubPath(context, o.firstSpath + k, path);
}

void TENG_AppendRingSection(const TENG_EngineContext& context, int32_t spath, const TENG_PathPosition& a,
                            const TENG_PathPosition& b, int direction, GRPH_Path& path)
{
    const TENG_SubPath& s = context.SubPath(spath);
    const int32_t n = s.segCount;
    if (n <= 0)
        return;
    struct Piece {
        bool isLine;
        TENG_LineRec line;
        TENG_CurveRec curve;
    };
    std::vector<Piece> pieces;
    auto add = [&](int32_t seg, double u0, double u1) {
        Piece p{};
        SegmentPiece(context, s.firstSeg, seg, u0, u1, p.isLine, p.line, p.curve);
        pieces.push_back(p);
    };
    double ua = SegmentParameter(a);
    double ub = SegmentParameter(b);
    int32_t segA = ((a.seg % n) + n) % n;
    const int32_t segB = ((b.seg % n) + n) % n;
    if (segA == segB && ua < ub) {
        add(segA, ua, ub);
    } else {
        const bool aAtEnd = TENG_PieceOf(a.pos) == TENG_PiecesOf(a.pos) && a.t >= 0.9999999999999;
        const bool bAtStart = TENG_PieceOf(b.pos) == 1 && b.t <= 1e-13;
        if (!aAtEnd)
            add(segA, ua, 1.0);
        for (int32_t k = (segA + 1) % n, guard = 0; k != segB && guard < n; k = (k + 1) % n, ++guard)
            add(k, 0.0, 1.0);
        if (!bAtStart)
            add(segB, 0.0, ub);
    }
    if (pieces.empty())
        return;
    if (direction > 0) {
        const Piece& f = pieces.front();
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Pt(f.isLine ? f.line.p[0] : f.curve.p[0]));
        for (const Piece& p : pieces) {
            if (p.isLine)
                path.AddPointOperator(GRPH_PathOperator::LineTo, Pt(p.line.p[1]));
            else
                TENG_AppendCurve(path, p.curve, false);
        }
    } else {
        const Piece& l = pieces.back();
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Pt(l.isLine ? l.line.p[1] : l.curve.p[3]));
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            if (it->isLine)
                path.AddPointOperator(GRPH_PathOperator::LineTo, Pt(it->line.p[0]));
            else
                TENG_AppendCurveReversed(path, it->curve, false);
        }
    }
}

void TENG_AppendImageBox(const TENG_EngineContext& context, int32_t object, GRPH_Path& path)
{
    const TENG_ObjectRecord& o = context.objects.At<TENG_ObjectRecord>(object);
    if (!(o.description[TENG_kObjectFlagsWord] & TENG_kFlagComplexBitmap))
        return;
    if (o.imagePlacement < 0 || o.imagePlacement >= static_cast<int32_t>(context.images.records.size()))
        return;
    const double* m = context.images.records[static_cast<std::size_t>(o.imagePlacement)].matrix;
    auto at = [m](double u, double v) { return GRPH_Point(m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]); };
    path.AddPointOperator(GRPH_PathOperator::MoveTo, at(0, 0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, at(0, 1));
    path.AddPointOperator(GRPH_PathOperator::LineTo, at(1, 1));
    path.AddPointOperator(GRPH_PathOperator::LineTo, at(1, 0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, at(0, 0));
    path.AddPointOperator(GRPH_PathOperator::LineTo, at(1, 1));
    path.AddPointOperator(GRPH_PathOperator::MoveTo, at(0, 1));
    path.AddPointOperator(GRPH_PathOperator::LineTo, at(1, 0));
}

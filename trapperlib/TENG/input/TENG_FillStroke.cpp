#include "TENG/input/TENG_FillStroke.h"

#include <cmath>
#include <string>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_OffsetRegions.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_ScratchPathSets.h"
#include "TENG/geometry/TENG_SimpleOutline.h"
#include "TENG/geometry/TENG_StrokeRequest.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TENG/input/TENG_PathReading.h"

namespace {

constexpr const char* kFillStrokeSource = "TENG_Input";

void LogObject(unsigned level, const char* text, int32_t objectId, int line)
{
    const std::string message = std::string(text) + std::to_string(objectId);
    GLIB_LogMessage(level, message.c_str(), kFillStrokeSource, line);
}

// Sets pardlim of the element's seven path sets, and puts it back to the
// engine's value when the element is done.
class ThinStrokeTolerance
{
public:
    ThinStrokeTolerance(TENG_PathSet& a, TENG_PathSet& b, TENG_ScratchPathSets& sets, double epsilon)
        : m_A(a), m_B(b), m_Sets(sets), m_Epsilon(epsilon)
    {
    }
    ~ThinStrokeTolerance()
    {
        if (m_Lowered)
            Set(m_Epsilon);
    }
    void Lower()
    {
        m_Lowered = true;
        Set(0.3 * m_Epsilon);
    }
    bool Lowered() const { return m_Lowered; }

private:
    void Set(double value)
    {
        m_A.pardlim = value;
        m_B.pardlim = value;
        m_Sets.SetPardlim(value);
    }
    TENG_PathSet& m_A;
    TENG_PathSet& m_B;
    TENG_ScratchPathSets& m_Sets;
    double m_Epsilon;
    bool m_Lowered = false;
};

void MatrixArray(const GRPH_Matrix& m, double out[6])
{
    out[0] = m.a;
    out[1] = m.b;
    out[2] = m.c;
    out[3] = m.d;
    out[4] = m.e;
    out[5] = m.f;
}

void SetComponents(TENG_PathSet& ps, int32_t from, int32_t group)
{
    for (int32_t i = from; i < ps.subPathCount; ++i)
        ps.SubPath(i).component = group;
}

}  // namespace

double TENG_MatrixMaxScale(const GRPH_Matrix& m)
{
    const double s = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double u = 2.0 * (m.a * m.c + m.b * m.d), v = m.a * m.a + m.b * m.b - m.c * m.c - m.d * m.d;
    const double t = std::sqrt(u * u + v * v);
    return std::sqrt((s + t) / 2.0);
}

double TENG_MatrixMinScale(const GRPH_Matrix& m)
{
    const double s = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double u = 2.0 * (m.a * m.c + m.b * m.d), v = m.a * m.a + m.b * m.b - m.c * m.c - m.d * m.d;
    const double t = std::sqrt(u * u + v * v);
    return std::sqrt(std::max(0.0, (s - t) / 2.0));
}

int TENG_FillStrokeGeometry(const TENG_FillStrokeRequest& request, TENG_EngineContext& context, TENG_PathSet& a,
                            TENG_PathSet& b, TENG_ScratchPathSets& sets, TENG_InputObjectRecord& record,
                            bool& strokeDropped)
{
    strokeDropped = false;
    TENG_PathSet& s1 = *sets.sets[0];
    TENG_PathSet& s2 = *sets.sets[1];
    TENG_PathSet& s3 = *sets.sets[2];
    TENG_PathSet& s4 = *sets.sets[3];
    const double epsilon = context.pardlim;
    const double sliver2 = (0.1 * epsilon) * (0.1 * epsilon);
    const bool blend = request.markKind != 0;
    const int32_t option = blend ? 0 : 1;
    const int32_t clipCount = a.groupSplit;
    bool stroked = request.stroked;
    const bool filled = request.filled;
    bool closed = request.closed;

    // 1. Uniform or anisotropic stroke geometry.
    const bool uniform = !stroked || request.ctm.IsSimilarity();
    double maxScale = 1.0, minScale = 1.0;
    if (!uniform) {
        maxScale = TENG_MatrixMaxScale(request.ctm);
        minScale = TENG_MatrixMinScale(request.ctm);
    }
    double ctmArray[6];
    MatrixArray(request.ctm, ctmArray);

    // 2. Read the path: into A when stroked, else into B.
    b.Clear();
    b.groupSplit = 0;
    CPDF_Path path = request.path;
    int32_t rule = 0;
    const int read = TENG_ReadPath(path, uniform ? request.ctm : GRPH_Matrix(), uniform ? 1.0 : maxScale,
                                   uniform ? a.pardlim : -1.0, stroked ? a : b, rule);
    if (read == 0)
        return 0;
    if (read == 2)
        closed = false;
    if (rule != 1 && rule != 2)
        rule = 1;

    // 3. Thin strokes.
    ThinStrokeTolerance tolerance(a, b, sets, epsilon);
    double w = 1.0, d = 0.0;
    double lineWidth = request.state ? request.state->GetLineWidth() : 0.0;
    if (!std::isfinite(lineWidth))
        lineWidth = 0.0;
    if (stroked) {
        w = uniform ? std::hypot(request.ctm.a, request.ctm.b) : 1.0;
        d = lineWidth * w * minScale / epsilon;
        const double wide = lineWidth * w * maxScale / epsilon;
        if (d >= 2.0) {
        } else if (blend || d >= 1.0) {
            tolerance.Lower();
        } else if (wide >= 1.3) {
        } else {
            if (!filled)
                return 0;
            // The hairline is dropped; the path is entered as a fill.
            if (!uniform)
                TENG_TransformSubPaths(a, clipCount, -1, ctmArray);
            TENG_PathSet::AppendSubPaths(b, a, clipCount, -1);
            TENG_CutPathSet(a, clipCount);
            a.groupSplit = clipCount;
            stroked = false;
            strokeDropped = true;
        }
    }

    const auto strokePieces = [&](int32_t pieceOption, int32_t& group, int32_t& strokedCount) -> int {
        const int32_t last = a.subPathCount - 1;
        for (int32_t i = clipCount; i <= last; ++i) {
            s1.Clear();
            int32_t mode = (blend && d < 2.0) ? TENG_kStrokeSingle : TENG_kStrokeTrial;
            const int32_t closeFlag = (i == last && closed) ? 1 : 0;
            TENG_StrokeSubPaths(a, i, i, s1, *request.state, w, maxScale, closeFlag, &mode);
            ++strokedCount;
            if (!uniform)
                TENG_TransformSubPaths(s1, 0, -1, ctmArray);
            s1.groupSplit = 0;
            const int32_t first = b.subPathCount;
            if (mode == TENG_kStrokePerSegment) {
                if (!simplify_incr2(s1, s2, s3, s4, 2, 0, 0, nullptr)) {
                    LogObject(GLIB_LOG_ERROR, "simplify_incr2 FAILED AT OBJECT NUMBER", request.objectId, __LINE__);
                    return 0;
                }
                if (s1.subPathCount > 0)
                    TENG_PathSet::AppendSubPaths(b, s1, 0, -1);
            } else if (s1.subPathCount > 0 && !simplify_path(s1, b, 0, 1, 1, 1, pieceOption, nullptr)) {
                // One outline of a centre line that runs over itself many
                // times (a figure drawn edge after edge in one path) can
                // overlap itself past what the analysis takes in one go.
                // The same stroke as one outline per segment, united a few
                // at a time, covers the same area.
                TENG_CutPathSet(b, first);
                s1.Clear();
                mode = TENG_kStrokePerSegment;
                TENG_StrokeSubPaths(a, i, i, s1, *request.state, w, maxScale, closeFlag, &mode);
                if (!uniform)
                    TENG_TransformSubPaths(s1, 0, -1, ctmArray);
                s1.groupSplit = 0;
                if (!simplify_incr2(s1, s2, s3, s4, 2, 0, 0, nullptr)) {
                    LogObject(GLIB_LOG_WARNING, "simplify_path FAILED AT OBJECT NUMBER ", request.objectId, __LINE__);
                    return 0;
                }
                if (s1.subPathCount > 0)
                    TENG_PathSet::AppendSubPaths(b, s1, 0, -1);
            }
            if (blend && b.subPathCount > first && !widen_thinloops(b, first, 1.5 * epsilon, s1)) {
                GLIB_LogMessage(GLIB_LOG_ERROR, "widen_thinloops FAILED", kFillStrokeSource, __LINE__);
                context.blendState = -2;
                return 0;
            }
            if (b.subPathCount > first) {
                SetComponents(b, first, group);
                ++group;
            }
        }
        return 1;
    };

    // The fill's sub-paths in `from` united into `to`, then thin parts
    // repaired (or, for a blend step, thin loops widened); 0 on failure.
    auto uniteFill = [&](TENG_PathSet& from, TENG_PathSet& to) -> int {
        TENG_SplitLongSubPaths(from, s2, 3500, 700);
        from.groupSplit = 0;
        const int32_t first = to.subPathCount;
        // A lone outline that cannot meet itself (a plain rectangle, say) is
        // its own non-zero union; the analysis would keep the overlap
        // factors, so nothing was reduced.
        if (!blend && rule == TENG_kRuleNonZero && from.subPathCount == 1 &&
            TENG_CopySimpleOutline(from, TENG_kSimpleOutlineMargin * from.pardlim, to)) {
            from.reducedOverlaps = 0;
        } else if (from.subPathCount > 0 && !simplify_path(from, to, 0, 1, rule, rule, option, nullptr)) {
            LogObject(GLIB_LOG_WARNING, "simplify_path FAILED AT OBJECT NUMBER ", request.objectId, __LINE__);
            return 0;
        }
        const int32_t gained = to.subPathCount - first;
        if (!blend) {
            if (from.reducedOverlaps && gained >= 1 && gained <= 49)
                TENG_RepairThinParts(to, first, 0.5 * from.pardlim, sets);
        } else if (gained > 0 && !widen_thinloops(to, first, 1.5 * epsilon, s1)) {
            GLIB_LogMessage(GLIB_LOG_ERROR, "widen_thinloops FAILED", kFillStrokeSource, __LINE__);
            context.blendState = -2;
            return 0;
        }
        return 1;
    };
    // The stroke pieces in B united when `unite`, then appended to A; 0 on failure.
    auto appendStrokes = [&](bool unite) -> int {
        if (unite) {
            if (!simplify_incr2(b, s2, s3, s4, 2, 1, 0, nullptr)) {
                LogObject(GLIB_LOG_WARNING, "simplify_path FAILED AT OBJECT NUMBER ", request.objectId, __LINE__);
                return 0;
            }
        }
        if (b.subPathCount > 0)
            TENG_PathSet::AppendSubPaths(a, b, 0, -1);
        return 1;
    };

    if (stroked && filled) {
        // 4. The fill first, then each stroke piece, united piece by piece.
        s1.Clear();
        TENG_PathSet::AppendSubPaths(s1, a, clipCount, -1);
        TENG_RemoveTwoLineSubPaths(s1, sliver2);
        if (!uniform)
            TENG_TransformSubPaths(s1, 0, -1, ctmArray);
        if (!uniteFill(s1, b))
            return 0;
        SetComponents(b, 0, 1);
        int32_t group = b.subPathCount > 0 ? 2 : 1, strokedCount = 0;
        if (!strokePieces(option, group, strokedCount))
            return 0;
        TENG_CutPathSet(a, clipCount);
        a.groupSplit = clipCount;
        if (group - 1 > 1)
            b.groupSplit = 0;
        return appendStrokes(group - 1 > 1);
    }

    if (stroked) {
        // 5. Stroke only.
        b.Clear();
        b.groupSplit = 0;
        int32_t group = 1, strokedCount = 0;
        if (!strokePieces(1, group, strokedCount))
            return 0;
        TENG_CutPathSet(a, clipCount);
        a.groupSplit = clipCount;
        record.flags |= TENG_kFlagStrokeOutline;
        record.strokeWidth = uniform ? lineWidth * w : -1.0;
        if (record.strokeWidth < 0.0)
            record.strokeWidth = -1.0;
        return appendStrokes((blend || strokedCount > 1) && b.subPathCount > 0);
    }

    // 6. Fill only: the path is in B.
    TENG_RemoveTwoLineSubPaths(b, sliver2);
    return uniteFill(b, a);
}

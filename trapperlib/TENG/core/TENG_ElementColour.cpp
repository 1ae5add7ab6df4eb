#include "TENG/core/TENG_ElementColour.h"

#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Exception.h"
#include "TENG/TENG_Exception.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/geometry/TENG_PathGeometry.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"

namespace {
// The colour layer's code for a family that needs colour matching first.
constexpr int kColourMatchingNeeded = 1128003;
}  // namespace

TPDF_TintList TENG_TintsToColourList(const std::vector<CPDF_PaintedColorant>& tints)
{
    TPDF_TintList list;
    list.reserve(tints.size());
    for (const CPDF_PaintedColorant& t : tints)
        list.push_back(TPDF_TintRecord{t.tint, t.painted ? 1 : 0, t.tag});
    return list;
}

void TENG_UnpackColourList(const TPDF_TintList& list, int32_t n, float* tints, uint8_t* painted, bool& anyUnpainted,
                           int32_t* kinds, int32_t* secondFlags)
{
    anyUnpainted = false;
    for (int32_t i = 0; i < n; ++i) {
        const TPDF_TintRecord r =
            static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : TPDF_TintRecord{};
        tints[i] = static_cast<float>(r.m_Tint);
        painted[i] = static_cast<uint8_t>(r.m_Flags & 1);
        if (!painted[i])
            anyUnpainted = true;
        if (kinds)
            kinds[i] = r.m_Kind;
        if (secondFlags)
            secondFlags[i] = (r.m_Flags >> 1) & 1;
    }
}

void TENG_ConvertElementColour(bool stroke, const CPDF_GraphicsState& state,
                               const std::vector<std::string>& separationNames, int32_t n, float* tints,
                               uint8_t* painted, bool& anyUnpainted)
{
    const CPDF_ColorSpace& space = stroke ? state.GetStrokeColorSpace() : state.GetFillColorSpace();
    if (!TENG_IsSupportedColorSpace(space))
        TENG_RefuseColorSpace(space, "TENG_Input", __LINE__);
    // Every painted object comes here: the answers' storage is kept.
    thread_local std::vector<CPDF_PaintedColorant> answers;
    try {
        CPDF_ColorUtils::GetPaintedColorants(answers, separationNames, space,
                                             stroke ? state.GetStrokeColor() : state.GetFillColor(),
                                             state.GetTransfer(),
                                             stroke ? state.GetStrokeOverprint() : state.GetFillOverprint(),
                                             state.GetOverprintMode(), 0);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() == kColourMatchingNeeded)
            TENG_RefuseColorSpace(space, "TENG_Input", __LINE__);
        // Any other colour the separations cannot take (a DeviceN colorant
        // off the list, for one) is input the engine cannot handle.
        TENG_Refuse(TENG_ErrUnsupportedInput, e.GetNarrowMessage(), "TENG_Input", __LINE__);
    }
    // As TENG_UnpackColourList of TENG_TintsToColourList(answers), without
    // the list in between.
    anyUnpainted = false;
    for (int32_t i = 0; i < n; ++i) {
        const bool known = static_cast<std::size_t>(i) < answers.size();
        tints[i] = known ? static_cast<float>(answers[static_cast<std::size_t>(i)].tint) : 0.0f;
        painted[i] = known && answers[static_cast<std::size_t>(i)].painted ? 1 : 0;
        if (!painted[i])
            anyUnpainted = true;
    }
}

void TENG_AppendSubPath(const TENG_PathGeometry& g, int32_t subPath, GRPH_Path& out)
{
    const TENG_SubPath& sp = g.SubPath(subPath);
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            const TENG_LineRec& l = g.Line(geom);
            if (s == 0)
                out.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(l.p[0].x, l.p[0].y));
            out.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(l.p[1].x, l.p[1].y));
        } else {
            const TENG_CurveRec& c = g.Curve(-geom);
            if (s == 0)
                out.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(c.p[0].x, c.p[0].y));
            out.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point(c.p[1].x, c.p[1].y),
                                 GRPH_Point(c.p[2].x, c.p[2].y), GRPH_Point(c.p[3].x, c.p[3].y));
        }
    }
    if (sp.segCount > 0 && sp.mark == 0)
        out.AddOperator(GRPH_PathOperator::ClosePath);
}

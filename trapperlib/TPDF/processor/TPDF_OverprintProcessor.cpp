#include "TPDF/processor/TPDF_OverprintProcessor.h"

#include <algorithm>
#include <cmath>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/colour/CPDF_PaintedColorant.h"
#include "MATH/MATH_Utils.h"
#include "TENG/TENG_TrapSettings.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_OverprintApplier.h"
#include "TPDF/processor/TPDF_SetOverprint.h"

namespace {

constexpr double kOverprintMatrixTolerance = 1.0 / 65535.0;

bool SameLinearPart(const GRPH_Matrix& m, const GRPH_Matrix& n)
{
    return std::fabs(m.a - n.a) <= kOverprintMatrixTolerance && std::fabs(m.b - n.b) <= kOverprintMatrixTolerance &&
           std::fabs(m.c - n.c) <= kOverprintMatrixTolerance && std::fabs(m.d - n.d) <= kOverprintMatrixTolerance;
}

// The same colour in the same colour space, for the colour caches.
bool SameOverprintColor(const CPDF_Color& color, const CPDF_ColorSpace& space, const CPDF_Color& otherColor,
                        const CPDF_ColorSpace& otherSpace)
{
    if (!(color == otherColor))
        return false;
    const CPDF_ColorSpaceType family = space.GetFamily();
    if (family != otherSpace.GetFamily())
        return false;
    if (family == CPDF_CST_DeviceCMYK || family == CPDF_CST_DeviceGray || family == CPDF_CST_DeviceRGB ||
        family == CPDF_CST_Null)
        return true;
    return space.IsEqual(otherSpace);
}

bool RenderModeFills(int32_t mode) { return mode == 0 || mode == 2 || mode == 4 || mode == 6; }
bool RenderModeStrokes(int32_t mode) { return mode == 1 || mode == 2 || mode == 5 || mode == 6; }

} // namespace

TPDF_OverprintProcessor::TPDF_OverprintProcessor(const TENG_TrapSettings& settings, bool collectIDs)
    : TPDF_OverprintProcessor(settings, TPDF_ObjectIDList(), collectIDs)
{
}

TPDF_OverprintProcessor::TPDF_OverprintProcessor(const TENG_TrapSettings& settings, const TPDF_ObjectIDList& filter,
                                                 bool collectIDs)
    : m_Colorants(settings.colorantNames),
      m_BlackColorLimit(settings.blackColorLimit),
      m_BlackFontSizeLimit(settings.blackFontSizeOverprintLimit),
      m_BlackStrokeWidthLimit(settings.blackStrokeWidthOverprintLimit),
      m_BlackFillOverprint(settings.blackFillOverprint),
      m_BlackBitmapOverprint(settings.blackBitmapOverprint),
      m_Filter(filter),
      m_CollectIDs(collectIDs)
{
    for (size_t i = 0; i < m_Colorants.size(); ++i)
        m_BlackFlags.push_back(i < settings.colorantSettings.size() && settings.colorantSettings[i].treatAsBlack ? 1
                                                                                                                : 0);
    if (collectIDs)
        m_IDs = TPDF_ObjectIDList(new std::vector<int32_t>());
    m_FillCache.color = CPDF_Color(8);
    m_StrokeCache.color = CPDF_Color(8);
}

TPDF_OverprintProcessor::TPDF_OverprintProcessor(const TPDF_OverprintProcessor& other) = default;

TPDF_OverprintProcessor::~TPDF_OverprintProcessor() = default;

CPDE_ElementProcessorBase* TPDF_OverprintProcessor::Clone() const
{
    return new TPDF_OverprintProcessor(*this);
}

void TPDF_OverprintProcessor::FillResult(ResultBase& result)
{
    if (QueryOverprinted* query = dynamic_cast<QueryOverprinted*>(&result)) {
        query->count = m_Count;
        query->ids = m_IDs;
    }
}

bool TPDF_OverprintProcessor::InFilter(int32_t id) const
{
    if (!m_Filter)
        return true;
    return std::binary_search(m_Filter->begin(), m_Filter->end(), id);
}

bool TPDF_OverprintProcessor::IsBlackColor(const CPDF_GraphicsState& state, bool fill) const
{
    const CPDF_ColorSpace& space = fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
    if (space.GetFamily() == CPDF_CST_Pattern)
        return false;
    std::vector<CPDF_PaintedColorant> answers;
    try {
        CPDF_ColorUtils::GetPaintedColorants(answers, m_Colorants, space,
                                             fill ? state.GetFillColor() : state.GetStrokeColor(),
                                             state.GetTransfer(),
                                             fill ? state.GetFillOverprint() : state.GetStrokeOverprint(),
                                             state.GetOverprintMode(), 0);
    } catch (const CPDF_Exception&) {
        // A colour that cannot be put on the plates is not judged black.
        return false;
    }
    bool black = false;
    bool full = !answers.empty();
    for (size_t i = 0; i < answers.size() && i < m_BlackFlags.size(); ++i) {
        const CPDF_PaintedColorant& answer = answers[i];
        if (answer.painted && answer.tint >= m_BlackColorLimit && m_BlackFlags[i] != 0)
            black = true;
        if (!(answer.painted && answer.tint > 0.0))
            full = false;
    }
    return black && !full;
}

void TPDF_OverprintProcessor::RefreshColorCache(const CPDF_GraphicsState& state)
{
    if (m_FillCache.valid &&
        !SameOverprintColor(state.GetFillColor(), state.GetFillColorSpace(), m_FillCache.color, m_FillCache.space))
        m_FillCache.valid = false;
    if (m_StrokeCache.valid && !SameOverprintColor(state.GetStrokeColor(), state.GetStrokeColorSpace(),
                                                   m_StrokeCache.color, m_StrokeCache.space))
        m_StrokeCache.valid = false;
}

bool TPDF_OverprintProcessor::IsSideBlack(const CPDF_GraphicsState& state, bool fill)
{
    ColorCache& cache = fill ? m_FillCache : m_StrokeCache;
    const ColorCache& other = fill ? m_StrokeCache : m_FillCache;
    if (cache.valid)
        return cache.black;
    cache.color = fill ? state.GetFillColor() : state.GetStrokeColor();
    cache.space = fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
    if (other.valid && SameOverprintColor(cache.color, cache.space, other.color, other.space))
        cache.black = other.black;
    else
        cache.black = IsBlackColor(state, fill);
    cache.valid = true;
    return cache.black;
}

double TPDF_OverprintProcessor::UpdateStrokeWidth(const CPDF_GraphicsState& state)
{
    const double width = state.GetLineWidth();
    const GRPH_Matrix& ctm = state.GetCTM();
    if (width == m_LineWidthFor && SameLinearPart(ctm, m_LineMatrix) && m_LineWidth >= 0.0)
        return m_LineWidth;
    m_LineWidthFor = width;
    m_LineMatrix = ctm;
    const std::pair<double, double> sizes = MATH_TransformSizes(ctm, width, width);
    m_LineSizeH = sizes.first;
    m_LineSizeV = sizes.second;
    m_LineWidth = std::min(m_LineSizeH, m_LineSizeV);
    return m_LineWidth;
}

double TPDF_OverprintProcessor::UpdateTextSize(const CPDF_GraphicsState& state)
{
    const GRPH_Matrix trm = GRPH_Matrix::Multiply(state.GetTextState().GetTextRenderingMatrix(), state.GetCTM());
    if (!SameLinearPart(trm, m_TextMatrix)) {
        m_TextMatrix = trm;
        const std::pair<double, double> sizes = MATH_TransformSizes(trm, 1.0, 1.0);
        m_TextSizeH = sizes.first;
        m_TextSizeV = sizes.second;
    }
    return m_TextSizeV;
}

void TPDF_OverprintProcessor::RecordOverprinted(const CPDE_Element& element)
{
    ++m_Count;
    if (!m_IDs)
        return;
    int32_t id = TPDF_GetElementObjectID(element);
    if (id == 0)
        id = TPDF_GetSingleObjectID(TPDF_GetElementBoundaryID(element));
    if (id != 0)
        m_IDs->push_back(id);
}

void TPDF_OverprintProcessor::ProcessPath(CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    if (path && path->GetBlendValue() == CPDE_BK_NonBlend) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        const bool fills = path->IsFillOperator();
        const bool strokeOnly = path->IsStrokeOperator() && !fills;
        const bool candidate = strokeOnly ? TPDF_CanAutoOverprint(state, false) && m_BlackStrokeWidthLimit > 0.0
                                          : fills && TPDF_CanAutoOverprint(state, true) && m_BlackFillOverprint;
        if (candidate && !TPDF_HasTrapTag(element) && (!m_Filter || InFilter(TPDF_GetElementObjectID(element)))) {
            RefreshColorCache(state);
            bool changed = false;
            if (strokeOnly) {
                if (UpdateStrokeWidth(state) <= m_BlackStrokeWidthLimit && IsStrokeBlack(state)) {
                    TPDF_SetStrokeOverprint(state);
                    changed = true;
                }
            } else if (IsFillBlack(state)) {
                TPDF_SetStrokeOverprint(state);
                TPDF_SetFillOverprint(state);
                changed = true;
            }
            if (changed) {
                element.SetGraphicsState(state);
                RecordOverprinted(element);
            }
        }
    }
    PassToNext(element);
}

void TPDF_OverprintProcessor::ProcessImage(CPDE_Element& element)
{
    const CPDE_ImageElementBase* image = element.AsImageElementBase();
    if (m_BlackBitmapOverprint && image && image->IsImageMask() &&
        (!TPDF_HasTrapTag(element) || TPDF_IsSingleObjectKind2Trap(element))) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        RefreshColorCache(state);
        if (TPDF_CanAutoOverprint(state, true) && IsFillBlack(state)) {
            TPDF_SetFillOverprint(state);
            element.SetGraphicsState(state);
            RecordOverprinted(element);
        }
    }
    PassToNext(element);
}

void TPDF_OverprintProcessor::ProcessImageXObject(CPDE_Element& element) { ProcessImage(element); }

void TPDF_OverprintProcessor::ProcessInlineImage(CPDE_Element& element) { ProcessImage(element); }

void TPDF_OverprintProcessor::ProcessTextObject(CPDE_Element& element)
{
    if (const CPDE_TextObjectElement* text = element.AsTextObjectElement()) {
        for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
            CPDE_Element sub = it.Current(); // shares the string's body
            if (sub.GetKind() != CPDE_EK_TextString)
                continue;
            if (TPDF_HasTrapTag(sub))
                break;
            if (m_Filter && !InFilter(TPDF_GetElementObjectID(sub)))
                continue;
            CPDF_GraphicsState state = sub.GetGraphicsState();
            RefreshColorCache(state);
            const int32_t mode = state.GetTextState().GetRenderMode();
            bool changed = false;
            if (RenderModeFills(mode) && TPDF_CanAutoOverprint(state, true) && IsFillBlack(state) &&
                UpdateTextSize(state) <= m_BlackFontSizeLimit) {
                TPDF_SetFillOverprint(state);
                changed = true;
                if (TPDF_CanAutoOverprint(state, false) && RenderModeStrokes(mode) && IsStrokeBlack(state))
                    TPDF_SetStrokeOverprint(state);
            }
            if (RenderModeStrokes(mode) && TPDF_CanAutoOverprint(state, false) && IsStrokeBlack(state) &&
                !(RenderModeFills(mode) && IsFillBlack(state) && !state.GetFillOverprint()) &&
                UpdateStrokeWidth(state) <= m_BlackStrokeWidthLimit) {
                TPDF_SetStrokeOverprint(state);
                changed = true;
            }
            if (changed) {
                sub.SetGraphicsState(state);
                RecordOverprinted(sub);
            }
        }
    }
    PassToNext(element);
}

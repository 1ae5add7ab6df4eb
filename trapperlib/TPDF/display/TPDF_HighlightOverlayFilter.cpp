#include "TPDF/display/TPDF_HighlightOverlayFilter.h"

#include <cmath>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "CPDF/CPDF_Utils.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_PathOperator.h"
#include "SSHD/SSHD_ShadingToPath.h"
#include "TPDF/display/TPDF_EnsureLevelTables.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/imagemask/TPDF_OutlineImageMask.h"

namespace {

// How a colour is painted, for the overprint mode: only vector paint counts it.
enum class OverlayPaint { Vector, Image, Shading };

struct OverlayGrays {
    CPDF_Color dark;
    CPDF_Color mid;
    CPDF_Color light;
    CPDF_Color white;
};

const OverlayGrays* g_OverlayGrays = nullptr;

const OverlayGrays& Grays()
{
    if (!g_OverlayGrays) {
        // The three steps of the three-level gray scale, and paper white.
        const TPDF_LevelTable& levels = TPDF_EnsureLevelTables().threeLevels;
        const auto gray = [](double value) { return CPDF_Color(std::vector<double>{value}); };
        static const OverlayGrays grays{gray(levels.GetLevelValue(0) / 255.0), gray(levels.GetLevelValue(1) / 255.0),
                                        gray(levels.GetLevelValue(2) / 255.0), gray(1.0)};
        g_OverlayGrays = &grays;
    }
    return *g_OverlayGrays;
}

void SetGrays(CPDF_GraphicsState& state, const CPDF_Color& fill, const CPDF_Color& stroke)
{
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceGray());
    state.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceGray());
    state.SetFillColor(fill);
    state.SetStrokeColor(stroke);
}

// The fill-and-stroke operator of a fill rule: B for nonzero, B* for even-odd.
int32_t FillStrokeOperatorOf(int32_t paint)
{
    return CPDE_PathElement::FillRuleOf(paint) == 2 ? CPDE_PathElement::kEvenOddFillStroke
                                                    : CPDE_PathElement::kFillStroke;
}

CPDF_Path UnitSquarePath()
{
    CPDF_Path path;
    const GRPH_Point corners[3] = {GRPH_Point(0, 0), GRPH_Point(1, 0), GRPH_Point(0, 1)};
    path.AddOperatorPoints(GRPH_PathOperator::Rect, corners, 3);
    return path;
}

CPDF_Path RectanglePath(const GRPH_Rect& box)
{
    CPDF_Path path;
    const GRPH_Point corners[3] = {GRPH_Point(box.x0, box.y0), GRPH_Point(box.x1, box.y0),
                                   GRPH_Point(box.x0, box.y1)};
    path.AddOperatorPoints(GRPH_PathOperator::Rect, corners, 3);
    return path;
}

void EmitPath(CPDE_ElementProcessorBase& filter, int32_t paint, const CPDF_Path& path,
              const CPDF_GraphicsState& state)
{
    CPDE_Element out = CPDE_Element::MakePath(paint, CPDE_PathElement::kNoClip, path, state, CPDF_MarkList(),
                                              CPDF_ResourcesDict());
    filter.PassToNext(out);
}

void EmitImage(CPDE_ElementProcessorBase& filter, const GLOB_Object& image, const CPDF_GraphicsState& state)
{
    CPDE_Element out = CPDE_Element::MakeImageXObject("", image, state, CPDF_MarkList(), CPDF_ResourcesDict());
    filter.PassToNext(out);
}

} // namespace

const CPDF_Color& TPDF_HighlightOverlayFilter::DarkGray() { return Grays().dark; }
const CPDF_Color& TPDF_HighlightOverlayFilter::MidGray() { return Grays().mid; }
const CPDF_Color& TPDF_HighlightOverlayFilter::LightGray() { return Grays().light; }
const CPDF_Color& TPDF_HighlightOverlayFilter::White() { return Grays().white; }

TPDF_HighlightOverlayFilter::TPDF_HighlightOverlayFilter(bool highlightOverprinted, bool highlightTraps,
                                                         const GRPH_Rect& area,
                                                         const std::vector<std::string>& colorants,
                                                         const GLOB_Doc& targetDoc)
    : m_HighlightOverprinted(highlightOverprinted),
      m_HighlightTraps(highlightTraps),
      m_Area(area),
      m_Colorants(colorants),
      m_TargetDoc(targetDoc),
      m_Stencils(std::make_shared<std::map<StencilKey, Stencil>>())
{
    Grays();
}

TPDF_HighlightOverlayFilter::TPDF_HighlightOverlayFilter(const TPDF_HighlightOverlayFilter& other) = default;

TPDF_HighlightOverlayFilter::~TPDF_HighlightOverlayFilter() = default;

CPDE_ElementProcessorBase* TPDF_HighlightOverlayFilter::Clone() const
{
    return new TPDF_HighlightOverlayFilter(*this);
}

void TPDF_HighlightOverlayFilter::ProcessFormXObject(CPDE_Element&) {}
void TPDF_HighlightOverlayFilter::ProcessPSXObject(CPDE_Element&) {}
void TPDF_HighlightOverlayFilter::ProcessMarkPoint(CPDE_Element&) {}
void TPDF_HighlightOverlayFilter::ProcessRaw(CPDE_Element&) {}

TPDF_HighlightOverlayFilter::OverprintAnswer TPDF_HighlightOverlayFilter::TestOverprint(
    const CPDE_Element& element) const
{
    OverprintAnswer answer;
    if (!element.GetBody())
        return answer;
    CPDF_GraphicsState state = element.GetGraphicsState();
    OverlayPaint paint = OverlayPaint::Vector;
    if (const CPDE_ImageElementBase* image = element.AsImageElementBase()) {
        if (!image->IsImageMask()) {
            const CPDF_ColorSpace space = image->GetImageParams().GetColorSpace();
            state.SetFillColorSpace(space);
            state.SetFillColor(space.IsNull() ? CPDF_Color() : space.GetInitialColor());
            paint = OverlayPaint::Image;
        }
    } else if (const CPDE_ShadingElement* shading = element.AsShadingElement()) {
        const CPDF_ColorSpace space =
            shading->GetShading() ? shading->GetShading()->GetColorSpace() : CPDF_ColorSpace();
        state.SetFillColorSpace(space);
        state.SetFillColor(space.IsNull() ? CPDF_Color() : space.GetInitialColor());
        paint = OverlayPaint::Shading;
    }
    std::vector<CPDF_PaintedColorant> painted;
    for (const bool fill : {true, false}) {
        OverlayPaint sidePaint = paint;
        if (!fill && sidePaint != OverlayPaint::Vector)
            continue;
        if (!(fill ? state.GetFillOverprint() : state.GetStrokeOverprint()))
            continue;
        CPDF_ColorSpace space = fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
        CPDF_Color color = fill ? state.GetFillColor() : state.GetStrokeColor();
        if (space.GetFamily() == CPDF_CST_Pattern) {
            const CPDF_Pattern& pattern = fill ? state.GetFillPattern() : state.GetStrokePattern();
            if (pattern.IsEmpty() || pattern.Type() != 2)
                continue;
            space = pattern.AsShadingPattern().GetShading().GetColorSpace();
            color = space.GetInitialColor();
            sidePaint = OverlayPaint::Shading;
        }
        CPDF_ColorUtils::GetPaintedColorants(painted, m_Colorants, space, color, state.GetTransfer(), true,
                                             state.GetOverprintMode(), sidePaint == OverlayPaint::Vector ? 0 : 1);
        bool overprints = false;
        for (const CPDF_PaintedColorant& record : painted)
            overprints = overprints || record.painted == 0;
        (fill ? answer.fill : answer.stroke) = overprints;
    }
    return answer;
}

void TPDF_HighlightOverlayFilter::ProcessPath(CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    if (!path)
        return;
    const bool trap = TPDF_HasTrapTag(element);
    CPDF_GraphicsState state = element.GetGraphicsState();
    int32_t paint = path->GetPaintOperator();
    if (m_HighlightTraps && trap) {
        SetGrays(state, LightGray(), LightGray());
    } else if (!m_HighlightOverprinted || trap) {
        return;
    } else {
        const OverprintAnswer overprint = TestOverprint(element);
        const bool fills = CPDE_PathElement::IsFillOperator(paint);
        const bool strokes = CPDE_PathElement::IsStrokeOperator(paint);
        if (fills && overprint.fill) {
            SetGrays(state, DarkGray(), MidGray());
            if (!strokes) {
                paint = FillStrokeOperatorOf(paint);
                state.SetLineWidth(0.0);
            } else if (overprint.stroke) {
                state.SetLineWidth(0.0);
            }
        } else if (strokes && overprint.stroke) {
            SetGrays(state, White(), MidGray());
        } else {
            SetGrays(state, White(), White());
        }
    }
    if (!CPDE_PathElement::IsFillOperator(paint) && !CPDE_PathElement::IsStrokeOperator(paint))
        return;
    CPDE_Element out = CPDE_Element::MakePath(paint, path->GetClipOperator(), path->GetPath(), state,
                                              CPDF_MarkList(), CPDF_ResourcesDict());
    PassToNext(out);
}

void TPDF_HighlightOverlayFilter::ProcessImageXObject(CPDE_Element& element) { ProcessImage(element); }

void TPDF_HighlightOverlayFilter::ProcessInlineImage(CPDE_Element& element) { ProcessImage(element); }

void TPDF_HighlightOverlayFilter::ProcessImage(CPDE_Element& element)
{
    const CPDE_ImageElementBase* image = element.AsImageElementBase();
    if (!image)
        return;
    const bool trap = TPDF_HasTrapTag(element);
    int32_t trapKind = 0;
    const bool singleObjectTrap = trap && TPDF_GetSingleObjectTrapInfo(element, &trapKind) != 0 &&
                                  (trapKind == 1 || trapKind == 2);
    CPDF_GraphicsState state = element.GetGraphicsState();
    CPDF_Color fill, stroke;
    bool highlighted = false;
    if (m_HighlightTraps && trap) {
        fill = stroke = LightGray();
    } else if (m_HighlightOverprinted && !trap) {
        highlighted = TestOverprint(element).fill;
        fill = highlighted ? DarkGray() : White();
        stroke = highlighted ? MidGray() : White();
    } else {
        return;
    }
    SetGrays(state, fill, stroke);
    if (image->IsMasked() && (!trap || singleObjectTrap)) {
        const Stencil& stencil = StencilOf(element, highlighted);
        EmitImage(*this, stencil.stencil, state);
        if (highlighted) {
            CPDF_GraphicsState outlineState = state;
            outlineState.SetFillColor(MidGray());
            EmitImage(*this, stencil.outline, outlineState);
        }
        return;
    }
    state.SetLineWidth(0.0);
    EmitPath(*this, CPDE_PathElement::kFillStroke, UnitSquarePath(), state);
}

TPDF_HighlightOverlayFilter::Stencil& TPDF_HighlightOverlayFilter::StencilOf(const CPDE_Element& element,
                                                                               bool withOutline)
{
    // An inline image has no identity: its slot is made afresh each time.
    StencilKey key(nullptr, 0, 0);
    if (const CPDE_ImageXObjectElement* xobject = element.AsImageXObjectElement()) {
        const GLOB_Object source = xobject->GetImage().GetObject();
        key = StencilKey(source.GetImpl(), source.GetNativeId().m_Value, source.GetNativeId().m_Second);
    } else {
        m_Stencils->erase(key);
    }
    Stencil* stencil = &(*m_Stencils)[key];
    if (stencil->stencil.IsEmpty()) {
        const GLOB_Doc doc = m_TargetDoc.IsValid() ? m_TargetDoc : GLOB_GetDefaultDoc();
        stencil->stencil = element.AsImageElementBase()->GetMaskObject(doc);
    }
    if (withOutline && stencil->outline.IsEmpty()) {
        const CPDF_ImageParams stencilParams(stencil->stencil.GetStreamDict());
        CPDF_ImageParams params(stencilParams.GetWidth(), stencilParams.GetHeight());
        params.SetImageMask(true);
        params.SetBitsPerComponent(1);
        GLOB_Object decode;
        if (stencilParams.GetEntry("Decode", &decode))
            params.PutEntry("Decode", decode);
        params.SetInterpolate(false);
        const GLOB_StreamData outline = TPDF_OutlineImageMask(stencilParams, stencil->stencil.GetStreamData());
        stencil->outline = CPDF_Image::Create(stencil->stencil.GetDoc(), outline, params, false).GetObject();
    }
    return *stencil;
}

GRPH_Rect TPDF_HighlightOverlayFilter::CoveredArea(const CPDF_GraphicsState& state) const
{
    GRPH_Rect area = m_Area;
    area.Normalize();
    if (state.GetClipPath().GetCount() != 0) {
        GRPH_Rect clip = state.GetClipPath().GetBoundingBox();
        clip.Normalize();
        if (!area.Intersect(clip))
            return GRPH_Rect();
    }
    return area;
}

void TPDF_HighlightOverlayFilter::ProcessShading(CPDE_Element& element)
{
    const CPDE_ShadingElement* shading = element.AsShadingElement();
    if (!shading)
        return;
    const bool trap = TPDF_HasTrapTag(element);
    CPDF_GraphicsState state = element.GetGraphicsState();
    if (m_HighlightTraps && trap) {
        SetGrays(state, LightGray(), LightGray());
        state.SetCTM(GRPH_Matrix());
        state.SetLineWidth(0.0);
        EmitPath(*this, CPDE_PathElement::kFillStroke, RectanglePath(CoveredArea(state)), state);
        return;
    }
    if (!m_HighlightOverprinted || trap || !shading->GetShading() || shading->GetShading()->Type() == 0)
        return;
    const bool highlighted = TestOverprint(element).fill;
    SetGrays(state, highlighted ? DarkGray() : White(), highlighted ? MidGray() : White());
    state.SetLineWidth(0.0);
    // The area limits unbounded shadings in shading space, where the
    // element's transformation matrix still applies.
    GRPH_Rect area = CoveredArea(state);
    const GRPH_Matrix& ctm = state.GetCTM();
    if (ctm.IsInvertible())
        area.Transform(ctm.Invert());
    const CPDF_Path outline = SSHD_ShadingToPath(*shading->GetShading(), GRPH_Matrix(), area, state.GetFlatness());
    EmitPath(*this, CPDE_PathElement::kFillStroke, outline, state);
}

void TPDF_HighlightOverlayFilter::ProcessTextObject(CPDE_Element& element)
{
    const CPDE_TextObjectElement* text = element.AsTextObjectElement();
    if (!text || !m_HighlightOverprinted)
        return;
    for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
        if (!it.AtTextString())
            continue;
        const CPDE_Element string = it.Current();
        const CPDE_TextStringElement* body = string.AsTextStringElement();
        if (!body)
            continue;
        const OverprintAnswer overprint = TestOverprint(string);
        CPDF_GraphicsState state = string.GetGraphicsState();
        const int32_t mode = state.GetTextState().GetRenderMode();
        const bool fills = CPDF_RenderModeFills(mode);
        const bool strokes = CPDF_RenderModeStrokes(mode);
        int32_t paint = 0;
        if (fills && overprint.fill) {
            SetGrays(state, DarkGray(), MidGray());
            if (!(strokes && overprint.stroke))
                state.SetLineWidth(0.0);
            paint = CPDE_PathElement::kFillStroke;
        } else if (strokes && overprint.stroke) {
            SetGrays(state, White(), MidGray());
            paint = CPDE_PathElement::kStroke;
        } else if (fills || strokes) {
            SetGrays(state, White(), White());
            state.GetTextState().SetRenderMode(CPDF_RenderModeWithoutClip(mode));
            const CPDF_TextString& record = body->GetTextString();
            CPDE_Element copy = CPDE_Element::MakeTextString(
                CPDF_TextString(record.GetOperator(), record.GetOperandsRef(), state), CPDF_MarkList(),
                CPDF_ResourcesDict());
            CPDE_Element object = CPDE_Element::MakeTextObject({copy}, element.GetGraphicsState(), CPDF_MarkList(),
                                                               CPDF_ResourcesDict());
            PassToNext(object);
            continue;
        } else {
            continue;
        }
        CPDF_Path outline;
        if (!body->GetTextString().ForEachGlyph(outline, false))
            continue;
        EmitPath(*this, paint, outline, state);
    }
}

#include "TPDF/processor/TPDF_FlattenProcessor.h"

#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingCore.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "CPDF/CPDF_Utils.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TPDF/processor/TPDF_TextGrouping.h"

namespace {

bool SidesDiffer(const CPDF_GraphicsState& state)
{
    return !state.GetFillColorSpace().IsEqual(state.GetStrokeColorSpace()) ||
           !(state.GetFillColor() == state.GetStrokeColor()) || state.GetFillOverprint() != state.GetStrokeOverprint();
}

bool SameClip(const CPDF_PathList& a, const CPDF_PathList& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (uint32_t i = 0; i < a.GetCount(); ++i)
        if (!a.GetPathConst(i).IsEqual(b.GetPathConst(i)))
            return false;
    return true;
}

CPDE_Element FlattenStringCopy(const CPDE_Element& string, const CPDF_GraphicsState& state, int32_t mode)
{
    const CPDF_TextString& record = string.AsTextStringElement()->GetTextString();
    CPDF_GraphicsState copy = state;
    copy.GetTextState().SetRenderMode(mode);
    return CPDE_Element::MakeTextString(CPDF_TextString(record.GetOperator(), record.GetOperandsRef(), copy),
                                        string.GetMarks(), string.GetResources());
}

} // namespace

bool TPDF_SplitShadingBackground(CPDF_GraphicsState& state, bool fill, CPDF_GraphicsState& background)
{
    const CPDF_ColorSpace& space = fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
    if (space.GetFamily() != CPDF_CST_Pattern)
        return false;
    const CPDF_Pattern& pattern = fill ? state.GetFillPattern() : state.GetStrokePattern();
    if (pattern.IsEmpty() || pattern.Type() != 2)
        return false;
    const CPDF_ShadingPattern shadingPattern = pattern.AsShadingPattern();
    const CPDF_Shading shading = shadingPattern.GetShading();
    CPDF_Color backgroundColor;
    if (!shading.GetCore() || !shading.GetCore()->GetBackground(&backgroundColor))
        return false;

    background = state;
    GRPH_Rect box;
    if (shading.GetCore()->GetBBox(&box)) {
        CPDF_Path clip;
        const GRPH_Point corners[3] = {GRPH_Point(box.x0, box.y0), GRPH_Point(box.x1, box.y0),
                                       GRPH_Point(box.x0, box.y1)};
        clip.AddOperatorPoints(GRPH_PathOperator::Rect, corners, 3);
        clip.Transform(shadingPattern.GetMatrix());
        background.IntersectClipPath(clip);
    }
    const GLOB_Object copied = GLOB_GetDefaultDoc().CopyObject(pattern.GetObject(), true);
    const CPDF_Pattern withoutBackground(copied);
    withoutBackground.AsShadingPattern().GetShading().RemoveBackground();
    if (fill) {
        background.SetFillColorSpace(shading.GetColorSpace());
        background.SetFillColor(backgroundColor);
        state.SetFillPattern(withoutBackground);
    } else {
        background.SetStrokeColorSpace(shading.GetColorSpace());
        background.SetStrokeColor(backgroundColor);
        state.SetStrokePattern(withoutBackground);
    }
    return true;
}

bool TPDF_GetBlackTint(const CPDF_ColorSpace& space, const CPDF_Color& color, bool overprint, int32_t overprintMode,
                       double& tint, bool& overprintOut, bool& modeFlag)
{
    const auto component = [&color](int32_t i) { return i < color.GetNumComponents() ? color.GetComponent(i) : 0.0; };
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceGray:
        tint = 1.0 - component(0);
        overprintOut = overprint;
        modeFlag = false;
        return true;
    case CPDF_CST_DeviceCMYK:
        if (component(0) > 0.0 || component(1) > 0.0 || component(2) > 0.0)
            return false;
        tint = component(3);
        overprintOut = overprint;
        modeFlag = overprint && overprintMode == 1;
        return true;
    case CPDF_CST_Separation:
        if (space.GetSeparationColorSpace().GetColorantName() != "Black")
            return false;
        tint = component(0);
        overprintOut = overprint;
        modeFlag = overprint;
        return true;
    default:
        return false;
    }
}

bool TPDF_MergeBlackFillAndStroke(CPDF_GraphicsState& state)
{
    const CPDF_ColorSpace& fillSpace = state.GetFillColorSpace();
    const CPDF_ColorSpace& strokeSpace = state.GetStrokeColorSpace();
    const CPDF_ColorSpaceType family = fillSpace.GetFamily();
    if (family == strokeSpace.GetFamily()) {
        if (family == CPDF_CST_DeviceCMYK || family == CPDF_CST_DeviceGray || family == CPDF_CST_DeviceRGB ||
            family == CPDF_CST_Null)
            return false;
        if (fillSpace.IsEqual(strokeSpace))
            return false;
    }
    double fillTint = 0, strokeTint = 0;
    bool fillOverprint = false, strokeOverprint = false, fillMode = false, strokeMode = false;
    if (!TPDF_GetBlackTint(fillSpace, state.GetFillColor(), state.GetFillOverprint(), state.GetOverprintMode(),
                           fillTint, fillOverprint, fillMode) ||
        !TPDF_GetBlackTint(strokeSpace, state.GetStrokeColor(), state.GetStrokeOverprint(), state.GetOverprintMode(),
                           strokeTint, strokeOverprint, strokeMode))
        return false;
    if (fillTint != strokeTint || fillOverprint != strokeOverprint || fillMode != strokeMode)
        return false;
    const CPDF_Color black(std::vector<double>{0, 0, 0, fillTint});
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    state.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    state.SetFillColor(black);
    state.SetStrokeColor(black);
    state.SetFillOverprint(fillOverprint);
    state.SetStrokeOverprint(fillOverprint);
    state.SetOverprintMode(fillMode ? 1 : 0);
    return true;
}

TPDF_FlattenProcessor::TPDF_FlattenProcessor(int32_t textGrouping) : m_TextGrouping(textGrouping) {}

TPDF_FlattenProcessor::TPDF_FlattenProcessor(const TPDF_FlattenProcessor& other) = default;

TPDF_FlattenProcessor::~TPDF_FlattenProcessor() = default;

CPDE_ElementProcessorBase* TPDF_FlattenProcessor::Clone() const
{
    return new TPDF_FlattenProcessor(*this);
}

void TPDF_FlattenProcessor::ProcessPath(CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    if (!path || path->GetBlendValue() != CPDE_BK_NonBlend) {
        PassToNext(element);
        return;
    }
    const int32_t paint = path->GetPaintOperator();
    const int32_t clip = path->GetClipOperator();
    const CPDF_Path shape = path->GetPath();
    CPDF_GraphicsState state = element.GetGraphicsState();
    bool changed = false;
    CPDF_GraphicsState background;
    if (CPDF_IsFillOperator(paint) && TPDF_SplitShadingBackground(state, true, background)) {
        CPDE_Element extra = CPDE_Element::MakePath(CPDF_FillOnlyOperator(paint), CPDE_PathElement::kNoClip, shape,
                                                    background, element.GetMarks(), element.GetResources());
        PassToNext(extra);
        changed = true;
    }
    if (CPDF_IsStrokeOperator(paint) && TPDF_SplitShadingBackground(state, false, background)) {
        CPDE_Element extra = CPDE_Element::MakePath(CPDF_StrokeOnlyOperator(paint), CPDE_PathElement::kNoClip, shape,
                                                    background, element.GetMarks(), element.GetResources());
        PassToNext(extra);
        changed = true;
    }
    // A stroke painted see-through over its own fill shows what lies under
    // the path, not the fill: fill and stroke of one path are composited as
    // one knockout group. Split in two, the stroke would show the fill.
    if (CPDF_IsFillOperator(paint) && CPDF_IsStrokeOperator(paint) && SidesDiffer(state) &&
        !CPDE_SeeThroughEntries(state.GetOtherExtGStateEntries(), {"CA"})) {
        if (!TPDF_MergeBlackFillAndStroke(state)) {
            CPDE_Element fillPart = CPDE_Element::MakePath(CPDF_FillOnlyOperator(paint), CPDE_PathElement::kNoClip,
                                                           shape, state, element.GetMarks(), element.GetResources());
            PassToNext(fillPart);
            CPDE_Element strokePart = CPDE_Element::MakePath(CPDF_StrokeOnlyOperator(paint), clip, shape, state,
                                                             element.GetMarks(), element.GetResources());
            PassToNext(strokePart);
            return;
        }
        changed = true;
    }
    if (changed)
        element.SetGraphicsState(state);
    PassToNext(element);
}

void TPDF_FlattenProcessor::ProcessTextObject(CPDE_Element& element)
{
    const CPDE_TextObjectElement* text = element.AsTextObjectElement();
    if (!text) {
        PassToNext(element);
        return;
    }
    std::vector<CPDE_Element> list;
    for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next())
        list.push_back(it.Current());
    if (m_TextGrouping == 3)
        TPDF_SplitTextIntoCharacters(list);
    else
        TPDF_GroupTextStrings(list, m_TextGrouping);

    const CPDF_GraphicsState objectState = element.GetGraphicsState();
    std::vector<CPDE_Element> pending;
    std::vector<CPDE_Element> clips;
    const auto emit = [&](std::vector<CPDE_Element>& subs, const CPDF_GraphicsState& state) {
        CPDE_Element object =
            CPDE_Element::MakeTextObject(subs, state, element.GetMarks(), element.GetResources());
        object.AsTextObjectElement()->SetSource(text->GetSource());
        subs.clear();
        PassToNext(object);
    };
    for (CPDE_Element& sub : list) {
        if (sub.GetKind() != CPDE_EK_TextString || !sub.AsTextStringElement()) {
            pending.push_back(sub);
            continue;
        }
        CPDF_GraphicsState state = sub.GetGraphicsState();
        int32_t mode = state.GetTextState().GetRenderMode();
        bool changed = false;
        if (CPDF_RenderModeClips(mode)) {
            clips.push_back(FlattenStringCopy(sub, state, 7));
            mode = CPDF_RenderModeWithoutClip(mode);
            changed = true;
        }
        for (const bool fill : {true, false}) {
            if (!(fill ? CPDF_RenderModeFills(mode) : CPDF_RenderModeStrokes(mode)))
                continue;
            CPDF_GraphicsState background;
            if (!TPDF_SplitShadingBackground(state, fill, background))
                continue;
            const int32_t sideMode = fill ? CPDF_RenderModeWithoutStroke(mode) : CPDF_RenderModeWithoutFill(mode);
            CPDE_Element copy = FlattenStringCopy(sub, background, sideMode);
            if (!SameClip(background.GetClipPath(), state.GetClipPath())) {
                if (!pending.empty())
                    emit(pending, objectState);
                CPDF_GraphicsState alone = objectState;
                alone.SetClipPath(background.GetClipPath());
                std::vector<CPDE_Element> single{copy};
                emit(single, alone);
            } else {
                pending.push_back(copy);
            }
            changed = true;
        }
        if (CPDF_RenderModeFills(mode) && CPDF_RenderModeStrokes(mode) && SidesDiffer(state)) {
            if (!TPDF_MergeBlackFillAndStroke(state)) {
                pending.push_back(FlattenStringCopy(sub, state, CPDF_RenderModeWithoutStroke(mode)));
                mode = CPDF_RenderModeWithoutFill(mode);
            }
            changed = true;
        }
        if (mode == 3)
            continue;
        if (changed) {
            state.GetTextState().SetRenderMode(mode);
            pending.push_back(FlattenStringCopy(sub, state, mode));
        } else {
            pending.push_back(sub);
        }
    }
    pending.insert(pending.end(), clips.begin(), clips.end());
    if (!pending.empty())
        emit(pending, objectState);
}

#include "TPDF/TPDF_TextGrouping.h"

#include <cmath>

#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/CPDF_GraphicsState.h"
#include "CPDF/CPDF_TextString.h"
#include "CPDF/CPDF_Utils.h"
#include "TPDF/TPDF_MarkUtils.h"

namespace {

constexpr int32_t kGroupingTjOperator = 58; // Tj
constexpr double kGroupingTolerance = 1.0 / 65535.0;

bool Near(double a, double b) { return std::fabs(a - b) <= kGroupingTolerance; }

} // namespace

void TPDF_SplitTextIntoCharacters(std::vector<CPDE_Element>& list)
{
    std::vector<CPDE_Element> out;
    for (const CPDE_Element& sub : list) {
        const CPDE_TextStringElement* string = sub.AsTextStringElement();
        if (!string || TPDF_HasObjectTag(sub)) {
            out.push_back(sub);
            continue;
        }
        const CPDF_TextString& record = string->GetTextString();
        CPDF_TextString::GlyphIterator glyphs = string->GetGlyphIterator();
        for (; glyphs.HasGlyph(); glyphs.Next()) {
            CPDF_GraphicsState state = record.GetGraphicsState();
            state.GetTextState() = glyphs.MakeTextState(state.GetTextState());
            GLOB_OperandStack operands;
            operands.PushString(glyphs.GetCodeBytes());
            out.push_back(CPDE_Element::MakeTextString(CPDF_TextString(kGroupingTjOperator, operands, state),
                                                       sub.GetMarks(), sub.GetResources()));
        }
    }
    list.swap(out);
}

bool TPDF_IsSameTextAppearance(const CPDF_GraphicsState& a, const CPDF_GraphicsState& b)
{
    const CPDF_TextState& ta = a.GetTextState();
    const CPDF_TextState& tb = b.GetTextState();
    if (ta.GetFont().GetCore() != tb.GetFont().GetCore() || !Near(ta.GetFontSize(), tb.GetFontSize()) ||
        !Near(ta.GetCharSpacing(), tb.GetCharSpacing()) || !Near(ta.GetWordSpacing(), tb.GetWordSpacing()) ||
        !Near(ta.GetHorizontalScaling(), tb.GetHorizontalScaling()) || !Near(ta.GetRise(), tb.GetRise()))
        return false;
    const GRPH_Matrix& la = ta.GetLineMatrix();
    const GRPH_Matrix& lb = tb.GetLineMatrix();
    if (!Near(la.a, lb.a) || !Near(la.b, lb.b) || !Near(la.c, lb.c) || !Near(la.d, lb.d))
        return false;
    const int32_t mode = ta.GetRenderMode();
    if (mode != tb.GetRenderMode())
        return false;
    if (CPDF_RenderModeFills(mode) &&
        (!a.GetFillColorSpace().IsEqual(b.GetFillColorSpace()) || !(a.GetFillColor() == b.GetFillColor())))
        return false;
    if (CPDF_RenderModeStrokes(mode)) {
        if (!a.GetStrokeColorSpace().IsEqual(b.GetStrokeColorSpace()) || !(a.GetStrokeColor() == b.GetStrokeColor()) ||
            !Near(a.GetLineWidth(), b.GetLineWidth()) || !Near(a.GetFlatness(), b.GetFlatness()) ||
            !(a.GetDashPattern() == b.GetDashPattern()) || a.GetLineJoin() != b.GetLineJoin() ||
            a.GetLineCap() != b.GetLineCap() || (a.GetLineJoin() == 0 && !Near(a.GetMiterLimit(), b.GetMiterLimit())))
            return false;
    }
    return true;
}

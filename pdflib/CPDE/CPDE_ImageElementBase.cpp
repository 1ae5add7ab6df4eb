#include "CPDE/CPDE_ImageElementBase.h"

#include <cmath>

#include "CPDE/CPDE_Element.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLOB/GLOB_ObjectWriterBase.h"
#include "GRPH/GRPH_Matrix.h"

GRPH_Rect CPDE_ImageElementBase::GetBBox(bool transformed) const
{
    const GRPH_Rect unit(0, 0, 1, 1);
    return transformed ? TransformByCTM(unit) : unit;
}

void CPDE_ImageElementBase::GetResolution(double& horizontal, double& vertical) const
{
    const GRPH_Matrix& m = m_GraphicsState.GetCTM();
    double xx = 1, xy = 0, yx = 0, yy = 1;
    m.TransformVector(xx, xy);
    m.TransformVector(yx, yy);
    const CPDF_ImageParams params = GetImageParams();
    horizontal = params.GetWidth() / std::hypot(xx, xy);
    vertical = params.GetHeight() / std::hypot(yx, yy);
}

bool CPDE_ImageElementBase::WriteAsGlyph(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                         CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    if (!m_GlyphSource) [[likely]]
        return false;
    const GlyphSource& source = *m_GlyphSource;
    const CPDF_GraphicsState& current = GetGraphicsState();
    if (!IsImageMask() || !current.GetCTM().IsEqual(source.ctm) || current.GetClipPath() != source.clip) {
        CloseText(writer, resources, written);
        return false;
    }
    // The string's state placed at the glyph, in the colour and overprint
    // the image has now (set since it was read, maybe).
    CPDF_GraphicsState state(source.glyph.GetGraphicsStateRef());
    state.SetFillColorSpace(current.GetFillColorSpace());
    state.SetFillColor(current.GetFillColor());
    state.SetFillOverprint(current.GetFillOverprint());
    state.SetStrokeOverprint(current.GetStrokeOverprint());
    state.SetOverprintMode(current.GetOverprintMode());

    // The marks of the source text object go outside it, the image's own
    // inside.
    const uint32_t count = source.outer.GetCount();
    bool nested = m_Marks.GetCount() >= count;
    for (uint32_t i = 0; nested && i < count; ++i)
        nested = m_Marks.GetMarkConst(i) == source.outer.GetMarkConst(i);
    const CPDF_MarkList outer = nested ? source.outer : m_Marks;
    CPDF_MarkList inner;
    for (uint32_t i = nested ? count : m_Marks.GetCount(); i < m_Marks.GetCount(); ++i)
        inner.AddMark(m_Marks.GetMarkConst(i));

    CPDF_GraphicsStateStack::OpenText& text = written.GetOpenText();
    const bool goesOn = text.source == source.text.get() && outer == open && state.IsPlacedAs(written.Top());
    if (!goesOn) {
        BeginText(writer, resources, written, open, outer, state, false);
        text.source = source.text.get();
    }
    inner.WriteChanges(writer, resources, text.inner);

    // The glyph goes on from the text written before it, where its TJ
    // numbers begin, as it did in the source: readers place it by their own
    // advance then, as they placed it there. Only where the written text ends
    // elsewhere (at the start of the text object, say) is that place written.
    state.GetTextState().SetTextMatrix(source.before);
    state.WriteChanges(writer, resources, written, CPDF_GSW_Text | CPDF_GSW_Fill);
    writer.WriteRaw("[");
    for (const double n : source.adjustments)
        iCPDF_WritePreciseReal(writer, n);
    writer.WriteString(source.glyph.GetText());
    for (const double n : source.trailing)
        iCPDF_WritePreciseReal(writer, n);
    writer.WriteRaw("]");
    writer.WriteOperator("TJ");
    // Tj and TJ leave the line matrix as it was written.
    const GRPH_Matrix line = written.Top().GetTextState().GetLineMatrix();
    written.Top().GetTextState() = state.GetTextState();
    written.Top().GetTextState().SetTextMatrix(source.after);
    written.Top().GetTextState().SetLineMatrix(line);
    return true;
}

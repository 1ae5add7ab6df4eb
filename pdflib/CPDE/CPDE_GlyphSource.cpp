#include "CPDE/CPDE_GlyphSource.h"

#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

bool CPDE_GlyphSource::Write(const CPDF_GraphicsState& current, const CPDF_MarkList& marks,
                             GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                             CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    if (!current.GetCTM().IsEqual(ctm) || current.GetClipPath() != clip)
        return false;
    // The string's state placed at the glyph, in the colour and overprint
    // the element has now (set since it was read, maybe).
    CPDF_GraphicsState state(glyph.GetGraphicsStateRef());
    state.SetFillColorSpace(current.GetFillColorSpace());
    state.SetFillColor(current.GetFillColor());
    state.SetFillOverprint(current.GetFillOverprint());
    state.SetStrokeOverprint(current.GetStrokeOverprint());
    state.SetOverprintMode(current.GetOverprintMode());

    // The marks of the source text object go outside it, the element's own
    // inside.
    const uint32_t count = outer.GetCount();
    bool nested = marks.GetCount() >= count;
    for (uint32_t i = 0; nested && i < count; ++i)
        nested = marks.GetMarkConst(i) == outer.GetMarkConst(i);
    const CPDF_MarkList around = nested ? outer : marks;
    CPDF_MarkList inner;
    for (uint32_t i = nested ? count : marks.GetCount(); i < marks.GetCount(); ++i)
        inner.AddMark(marks.GetMarkConst(i));

    CPDF_GraphicsStateStack::OpenText& openText = written.GetOpenText();
    const bool goesOn = openText.source.get() == text.get() && around == open && state.IsPlacedAs(written.Top());
    if (!goesOn) {
        CPDE_ElementBase::BeginText(writer, resources, written, open, around, state, false);
        openText.source = text;
    }
    inner.WriteChanges(writer, resources, openText.inner);

    // The glyph goes on from the text written before it, where its TJ
    // numbers begin, as it did in the source: readers place it by their own
    // advance then, as they placed it there. Only where the written text ends
    // elsewhere (at the start of the text object, say) is that place written.
    state.GetTextState().SetTextMatrix(before);
    state.WriteChanges(writer, resources, written, CPDF_GSW_Text | CPDF_GSW_Fill);
    writer.WriteRaw("[");
    for (const double n : adjustments)
        iCPDF_WritePreciseReal(writer, n);
    writer.WriteString(glyph.GetText());
    for (const double n : trailing)
        iCPDF_WritePreciseReal(writer, n);
    writer.WriteRaw("]");
    writer.WriteOperator("TJ");
    // Tj and TJ leave the line matrix as it was written.
    const GRPH_Matrix line = written.Top().GetTextState().GetLineMatrix();
    written.Top().GetTextState() = state.GetTextState();
    written.Top().GetTextState().SetTextMatrix(after);
    written.Top().GetTextState().SetLineMatrix(line);
    return true;
}

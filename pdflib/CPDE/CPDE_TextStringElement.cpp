#include "CPDE/CPDE_TextStringElement.h"

#include <cmath>
#include <ostream>

#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "GLIB/GLIB_New.h"
#include "GRPH/GRPH_Matrix.h"

CPDE_TextStringElement::CPDE_TextStringElement(const CPDF_TextString& record, const CPDF_MarkList& marks,
                                               const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(record.GetGraphicsStateRef(), marks, resources), m_Record(record)
{
}

CPDE_TextStringElement::CPDE_TextStringElement(int32_t op, const GLOB_OperandStack& operands,
                                               const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                               const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_Record(op, operands, state)
{
}

void CPDE_TextStringElement::SetGraphicsState(const CPDF_GraphicsState& state)
{
    CPDE_ElementBase::SetGraphicsState(state);
    m_Record = CPDF_TextString(m_Record.GetOperator(), m_Record.GetOperandsRef(), state);
}

CPDF_TextState CPDE_TextStringElement::GetTextStateAfter() const
{
    CPDF_TextState state = m_Record.GetGraphicsStateRef().GetTextState();
    m_Record.AdvanceTextState(state);
    return state;
}

GRPH_Rect CPDE_TextStringElement::GetBBox(bool transformed) const
{
    GRPH_Path outlines;
    GRPH_Rect r = m_Record.ForEachGlyph(outlines, transformed) ? outlines.GetBounds()
                                                               : m_Record.GetBoundingBox(transformed);
    if (m_Record.IsStroked())
    {
        // A negative width (kept as the content gives it) covers its size.
        double dx = std::fabs(m_GraphicsState.GetLineWidth()) / 2;
        double dy = dx;
        if (transformed)
        {
            m_GraphicsState.GetCTM().TransformVector(dx, dy);
            dx = std::fabs(dx);
            dy = std::fabs(dy);
        }
        r.x0 -= dx;
        r.x1 += dx;
        r.y0 -= dy;
        r.y1 += dy;
    }
    return r;
}

void CPDE_TextStringElement::Dump(std::ostream& out) const
{
    out << "\n***** Text String Element *****\n";
    out << "Text String: \n";
    CPDF_PrintTextString(out, m_Record);
}

namespace {
// The content operator codes of ' and ".
constexpr int32_t kQuoteOperator = 72;
constexpr int32_t kDoubleQuoteOperator = 73;
}  // namespace

void CPDE_TextStringElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                   CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    int32_t groups = CPDF_GSW_Text;
    if (m_Record.IsFilled())
        groups |= CPDF_GSW_Fill;
    if (m_Record.IsStroked())
        groups |= CPDF_GSW_Stroke;
    WriteCommonState(writer, resources, written, open, groups);
    // ' and " start from the line matrix, which the positioning above need
    // not have set: a Tm puts the source's line in place.
    const int32_t op = m_Record.GetOperator();
    const bool nextLine = op == kQuoteOperator || op == kDoubleQuoteOperator;
    const GRPH_Matrix sourceLine = m_Record.GetGraphicsStateRef().GetTextState().GetLineMatrix();
    if (nextLine && !written.Top().GetTextState().GetLineMatrix().IsEqual(sourceLine)) {
        iCPDF_WritePreciseMatrix(writer, sourceLine.a, sourceLine.b, sourceLine.c, sourceLine.d, sourceLine.e,
                                 sourceLine.f);
        writer.WriteOperator("Tm");
    }
    // The line matrix of the written content: Tj and TJ leave it as it was.
    const GRPH_Matrix writtenLine = written.Top().GetTextState().GetLineMatrix();
    // The record writes its operands as the operator expects them; operands
    // that do not fit the operator end here in the record's 1128005 instead.
    m_Record.GetText();
    m_Record.Write(writer);
    // The next string's text matrix is compared with the one after this
    // operator, and its positioning is relative to the written line matrix.
    written.Top().GetTextState() = GetTextStateAfter();
    if (!nextLine)
        written.Top().GetTextState().SetLineMatrix(writtenLine);
}

CPDE_ElementBase* CPDE_TextStringElement::Clone() const
{
    return GLIB_NEW CPDE_TextStringElement(*this);
}

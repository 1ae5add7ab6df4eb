#include "CPDF/content/iCPDF_CPTextState.h"

#include <string>

#include "CPDF/CPDF_Utils.h"
#include "CPDF/content/iCPDF_ContentParserState.h"

namespace {

bool IsNumber(const GLOB_Operand& operand)
{
    return operand.GetKind() == GLOB_OperandInteger || operand.GetKind() == GLOB_OperandReal;
}

void MoveText(iCPDF_ContentParserState* parse, double tx, double ty, int32_t move)
{
    CPDF_TextState& ts = parse->m_GraphicsState.GetTextState();
    const GRPH_Matrix before = ts.GetLineMatrix();
    ts.ConcatLineMatrix(GRPH_Matrix(1, 0, 0, 1, tx, ty));
    ts.SetTextMatrix(ts.GetLineMatrix());
    const double operands[2] = {tx, ty};
    ts.NoteLineMove(move, operands, 2, before);
}

// The text object's share of a text-showing operator: advance the text
// matrix at the next operator, and collect the outlines of clipping text.
void AfterShow(iCPDF_ContentParserState* parse)
{
    if (parse->m_Error != 0 || parse->IsInError())
        return;
    parse->SetPendingAction(&iCPDF_ContentParserState::AdvanceText);
    const CPDF_TextState& textState = parse->m_GraphicsState.GetTextState();
    if (!CPDF_RenderModeClips(textState.GetRenderMode()))
        return;
    // Type 3 glyphs are content, not outlines: they add nothing to the clip.
    const CPDF_Font& font = textState.GetFont();
    if (font.GetFontType() == CPDF_FT_Type3)
        return;
    // A glyph without an outline would leave the clip smaller than the text
    // and show what the text should hide: the parse fails instead.
    if (!parse->m_TextString.ForEachGlyph(parse->m_PendingClip, true)) {
        const bool embedded = !font.IsEmpty() && font.GetCore()->IsEmbedded();
        const std::string name = font.IsEmpty() ? std::string() : font.GetCore()->GetBaseFontName();
        parse->RaiseError(std::string(embedded ? "Failed to create clipping path from embedded font '"
                                               : "Failed to create clipping path from unembedded font '") +
                          name + "'.");
    }
    parse->m_PendingClip.SetFillRule(1);
}

}  // namespace

bool CPDF_IsValidTextShowOperands(int32_t code, const GLOB_OperandStack& operands)
{
    const size_t n = operands.GetCount();
    switch (code) {
    case 58:
    case 72: return n == 1 && operands.Get(0).GetKind() == GLOB_OperandString;
    case 59: {
        if (n != 1 || operands.Get(0).GetKind() != GLOB_OperandArray)
            return false;
        const GLOB_Object array = operands.Get(0).GetObject();
        const int32_t length = array.GetImpl()->ArrayLength(array);
        for (int32_t i = 0; i < length; ++i) {
            const GLOB_ObjectType type = array.GetAt(i).GetType();
            if (type != GLOB_TypeString && type != GLOB_TypeInteger && type != GLOB_TypeReal)
                return false;
        }
        return true;
    }
    case 73:
        return n == 3 && operands.Get(2).GetKind() == GLOB_OperandString && IsNumber(operands.Get(1)) &&
               IsNumber(operands.Get(0));
    default: return false;
    }
}

const char* iCPDF_CPTextState::GetStateName() const { return "Text Object"; }

void iCPDF_CPTextState::OnEndText()
{
    m_Parse->m_GraphicsState.GetTextState().ResetMatrices();
    m_Parse->LeaveMarkedContentLevel();
    if (!m_Parse->m_PendingClip.IsEmpty())
        m_Parse->SetPendingAction(&iCPDF_ContentParserState::ApplyPendingTextClip);
    m_Parse->LeaveTextObject();
}

void iCPDF_CPTextState::OnShowText()
{
    Show(58);
    AfterShow(m_Parse);
}

void iCPDF_CPTextState::OnShowTextArray()
{
    Show(59);
    AfterShow(m_Parse);
}

void iCPDF_CPTextState::OnNextLineShowText()
{
    Show(72);
    AfterShow(m_Parse);
}

void iCPDF_CPTextState::OnNextLineShowTextSpacing()
{
    Show(73);
    AfterShow(m_Parse);
}

void iCPDF_CPTextState::OnMoveText()
{
    double v[2];
    ReadNumbers(v, 2, "2 numeric operands required");
    MoveText(m_Parse, v[0], v[1], iCPDF_TextStateCore::kMoveTd);
}

void iCPDF_CPTextState::OnMoveTextSetLeading()
{
    double v[2];
    ReadNumbers(v, 2, "2 numeric operands required");
    m_Parse->m_GraphicsState.GetTextState().SetLeading(-v[1]);
    MoveText(m_Parse, v[0], v[1], iCPDF_TextStateCore::kMoveTd);
}

void iCPDF_CPTextState::OnSetTextMatrix()
{
    double v[6];
    ReadNumbers(v, 6, "6 numeric operands required");
    const GRPH_Matrix m(v[0], v[1], v[2], v[3], v[4], v[5]);
    CPDF_TextState& ts = m_Parse->m_GraphicsState.GetTextState();
    ts.SetTextMatrix(m);
    ts.SetLineMatrix(m);
    ts.NoteLineMove(iCPDF_TextStateCore::kMoveTm, v, 6, m);
}

void iCPDF_CPTextState::OnNextLine()
{
    MoveText(m_Parse, 0.0, -m_Parse->m_GraphicsState.GetTextState().GetLeading(),
             iCPDF_TextStateCore::kMoveNextLine);
}

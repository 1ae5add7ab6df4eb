#include "CPDF/content/iCPDF_CPPathState.h"

#include "CPDF/content/iCPDF_ContentParserState.h"

namespace {

void EndPath(iCPDF_ContentParserState* parse)
{
    if (!parse->m_PendingClip.IsEmpty())
        parse->SetPendingAction(&iCPDF_ContentParserState::ApplyPendingClip);
    parse->m_CurrentState = parse->m_PageState.get();
}

void Clip(iCPDF_ContentParserState* parse, int32_t rule)
{
    CPDF_Path clip(parse->m_CurrentPath);
    clip.Transform(parse->m_GraphicsState.GetCTM());
    clip.SetFillRule(rule);
    parse->m_PendingClip = clip;
}

void Paint(iCPDF_ContentParserState* parse, bool close, int32_t rule)
{
    if (close)
        parse->m_CurrentPath.AddOperator(0);
    // A clipping operator met before the path began clips with it now.
    if (parse->m_ClipAhead != 0 && parse->m_PendingClip.IsEmpty())
        Clip(parse, parse->m_ClipAhead < 0 ? -parse->m_ClipAhead : parse->m_ClipAhead);
    parse->m_ClipAhead = 0;
    if (rule != 0)
        parse->m_CurrentPath.SetFillRule(rule);
    EndPath(parse);
}

}  // namespace

const char* iCPDF_CPPathState::GetStateName() const { return "Path Object"; }

void iCPDF_CPPathState::OnSaveState()
{
    m_Parse->m_StateStack.push_back(m_Parse->m_GraphicsState);
    m_Parse->m_GraphicsState.OpenConcatRun();
}

void iCPDF_CPPathState::OnRestoreState()
{
    if (m_Parse->m_StateStack.empty())
        return;
    m_Parse->m_GraphicsState = m_Parse->m_StateStack.back();
    m_Parse->m_StateStack.pop_back();
}

void iCPDF_CPPathState::OnBeginText() { m_Parse->BeginTextInPath(); }

void iCPDF_CPPathState::OnCurveTo() { m_Parse->m_CurrentPath.AddOperatorFromOperands(1, m_Parse->m_Operands); }
void iCPDF_CPPathState::OnClosePath() { m_Parse->m_CurrentPath.AddOperator(0); }
void iCPDF_CPPathState::OnLineTo() { m_Parse->m_CurrentPath.AddOperatorFromOperands(4, m_Parse->m_Operands); }
void iCPDF_CPPathState::OnMoveTo() { m_Parse->m_CurrentPath.AddOperatorFromOperands(5, m_Parse->m_Operands); }
void iCPDF_CPPathState::OnRectangle() { m_Parse->m_CurrentPath.AddOperatorFromOperands(6, m_Parse->m_Operands); }
void iCPDF_CPPathState::OnCurveToV() { m_Parse->m_CurrentPath.AddOperatorFromOperands(2, m_Parse->m_Operands); }
void iCPDF_CPPathState::OnCurveToY() { m_Parse->m_CurrentPath.AddOperatorFromOperands(3, m_Parse->m_Operands); }

void iCPDF_CPPathState::OnCloseFillStroke() { Paint(m_Parse, true, 1); }
void iCPDF_CPPathState::OnFillStroke() { Paint(m_Parse, false, 1); }
void iCPDF_CPPathState::OnCloseEOFillStroke() { Paint(m_Parse, true, 2); }
void iCPDF_CPPathState::OnEOFillStroke() { Paint(m_Parse, false, 2); }
void iCPDF_CPPathState::OnFill() { Paint(m_Parse, false, 1); }
void iCPDF_CPPathState::OnEOFill() { Paint(m_Parse, false, 2); }
void iCPDF_CPPathState::OnEndPath() { Paint(m_Parse, false, 0); }
void iCPDF_CPPathState::OnCloseStroke() { Paint(m_Parse, true, 0); }
void iCPDF_CPPathState::OnStroke() { Paint(m_Parse, false, 0); }
void iCPDF_CPPathState::OnClip() { Clip(m_Parse, 1); }
void iCPDF_CPPathState::OnEOClip() { Clip(m_Parse, 2); }

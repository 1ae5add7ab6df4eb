#include "CPDF/iCPDF_CPPageState.h"

#include "CPDF/iCPDF_ContentParserState.h"

const char* iCPDF_CPPageState::GetStateName() const { return "Page Description"; }

void iCPDF_CPPageState::OnSaveState()
{
    m_Parse->m_StateStack.push_back(m_Parse->m_GraphicsState);
    m_Parse->m_GraphicsState.OpenConcatRun();
}

void iCPDF_CPPageState::OnRestoreState()
{
    if (m_Parse->m_StateStack.empty())
        return;
    m_Parse->m_GraphicsState = m_Parse->m_StateStack.back();
    m_Parse->m_StateStack.pop_back();
}

void iCPDF_CPPageState::OnBeginText()
{
    m_Parse->m_GraphicsState.GetTextState().ResetMatrices();
    m_Parse->m_MarkedContentDepths.push_back(0);
    m_Parse->m_CurrentState = m_Parse->m_TextState.get();
}

// Outside a path object there is no current point: renderers skip segments
// and closepath there, and so does the parser, so that such pages still read.
void iCPDF_CPPageState::OnClosePath() { m_Parse->SkipOperator("no path is open"); }
void iCPDF_CPPageState::OnLineTo() { m_Parse->SkipOperator("no current point"); }
void iCPDF_CPPageState::OnCurveTo() { m_Parse->SkipOperator("no current point"); }
void iCPDF_CPPageState::OnCurveToV() { m_Parse->SkipOperator("no current point"); }
void iCPDF_CPPageState::OnCurveToY() { m_Parse->SkipOperator("no current point"); }

void iCPDF_CPPageState::OnMoveTo()
{
    m_Parse->m_CurrentPath.Clear();
    m_Parse->m_CurrentState = m_Parse->m_PathState.get();
    m_Parse->m_CurrentState->OnMoveTo();
}

void iCPDF_CPPageState::OnRectangle()
{
    m_Parse->m_CurrentPath.Clear();
    m_Parse->m_CurrentState = m_Parse->m_PathState.get();
    m_Parse->m_CurrentState->OnRectangle();
}

// Painting without a path object: there is nothing to paint.
void iCPDF_CPPageState::OnCloseFillStroke() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnFillStroke() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnCloseEOFillStroke() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnEOFillStroke() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnFill() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnEOFill() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnEndPath() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnCloseStroke() { m_Parse->m_CurrentPath.Clear(); }
void iCPDF_CPPageState::OnStroke() { m_Parse->m_CurrentPath.Clear(); }
// Outside a path object a clipping operator waits for the next path, as
// renderers take it.
void iCPDF_CPPageState::OnClip() { m_Parse->m_ClipAhead = 1; }
void iCPDF_CPPageState::OnEOClip() { m_Parse->m_ClipAhead = 2; }

void iCPDF_CPPageState::OnPaintShading() { RequireOperands(1); }

void iCPDF_CPPageState::OnBeginInlineImage()
{
    m_Parse->SetPendingAction(&iCPDF_ContentParserState::PushMark);
    m_Parse->m_CurrentState = m_Parse->m_ImageState.get();
}

void iCPDF_CPPageState::OnSetGlyphWidth() { RequireOperands(2); }
void iCPDF_CPPageState::OnSetGlyphWidthAndBBox() { RequireOperands(6); }
void iCPDF_CPPageState::OnPostScript() { RequireOperands(1); }

#include "CPDF/content/iCPDF_CPNullPathState.h"

#include "CPDF/content/iCPDF_ContentParserState.h"

const char* iCPDF_CPNullPathState::GetStateName() const { return "Path Object"; }

void iCPDF_CPNullPathState::OnSaveState()
{
    m_Parse->m_StateStack.push_back(m_Parse->m_GraphicsState);
    m_Parse->m_GraphicsState.OpenConcatRun();
}

void iCPDF_CPNullPathState::OnRestoreState()
{
    if (m_Parse->m_StateStack.empty())
        return;
    m_Parse->m_GraphicsState = m_Parse->m_StateStack.back();
    m_Parse->m_StateStack.pop_back();
}

void iCPDF_CPNullPathState::OnBeginText() { m_Parse->BeginTextInPath(); }

// Path construction and clipping are not kept.
void iCPDF_CPNullPathState::OnCurveTo() {}
void iCPDF_CPNullPathState::OnClosePath() {}
void iCPDF_CPNullPathState::OnLineTo() {}
void iCPDF_CPNullPathState::OnMoveTo() {}
void iCPDF_CPNullPathState::OnRectangle() {}
void iCPDF_CPNullPathState::OnCurveToV() {}
void iCPDF_CPNullPathState::OnCurveToY() {}
void iCPDF_CPNullPathState::OnClip() {}
void iCPDF_CPNullPathState::OnEOClip() {}

void iCPDF_CPNullPathState::OnCloseFillStroke() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnFillStroke() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnCloseEOFillStroke() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnEOFillStroke() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnFill() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnEOFill() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnEndPath() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnCloseStroke() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }
void iCPDF_CPNullPathState::OnStroke() { m_Parse->m_CurrentState = m_Parse->m_PageState.get(); }

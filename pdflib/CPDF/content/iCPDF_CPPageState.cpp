#include "CPDF/content/iCPDF_CPPageState.h"

#include "CPDF/content/iCPDF_ContentParserState.h"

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

namespace {

// Painting without a path object paints nothing. A clipping operator met
// before it is read as renderers read it: one clips to the empty path there
// (the state takes an empty clipping path, which is written back as "W n"),
// another keeps it for the next path painted, or drops it at n.
void PaintWithoutPath(iCPDF_ContentParserState* parse, bool endPath)
{
    parse->m_CurrentPath.Clear();
    // Without path tracking no clip is kept either.
    if (parse->m_ClipAhead > 0 && (parse->m_Options & 1) != 0) {
        CPDF_Path empty;
        empty.SetFillRule(parse->m_ClipAhead);
        parse->m_GraphicsState.IntersectClipPath(empty);
        parse->m_ClipAhead = -parse->m_ClipAhead;
    }
    if (endPath)
        parse->m_ClipAhead = 0;
}

}  // namespace

void iCPDF_CPPageState::OnCloseFillStroke() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnFillStroke() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnCloseEOFillStroke() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnEOFillStroke() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnFill() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnEOFill() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnEndPath() { PaintWithoutPath(m_Parse, true); }
void iCPDF_CPPageState::OnCloseStroke() { PaintWithoutPath(m_Parse, false); }
void iCPDF_CPPageState::OnStroke() { PaintWithoutPath(m_Parse, false); }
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

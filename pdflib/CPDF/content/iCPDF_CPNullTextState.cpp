#include "CPDF/content/iCPDF_CPNullTextState.h"

#include "CPDF/content/iCPDF_ContentParserState.h"

const char* iCPDF_CPNullTextState::GetStateName() const { return "Text Object"; }

void iCPDF_CPNullTextState::OnEndText()
{
    m_Parse->LeaveMarkedContentLevel();
    m_Parse->LeaveTextObject();
}

// Records are made as in the tracking text state; positions are not tracked.
void iCPDF_CPNullTextState::OnShowText() { Show(58); }
void iCPDF_CPNullTextState::OnShowTextArray() { Show(59); }
void iCPDF_CPNullTextState::OnNextLineShowText() { Show(72); }
void iCPDF_CPNullTextState::OnNextLineShowTextSpacing() { Show(73); }
void iCPDF_CPNullTextState::OnMoveText() {}
void iCPDF_CPNullTextState::OnMoveTextSetLeading() {}
void iCPDF_CPNullTextState::OnSetTextMatrix() {}
void iCPDF_CPNullTextState::OnNextLine() {}

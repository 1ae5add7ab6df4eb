#include "CPDF/content/iCPDF_CPImageState.h"

#include "CPDF/content/iCPDF_ContentParserState.h"

const char* iCPDF_CPImageState::GetStateName() const { return "Inline Image Object"; }

void iCPDF_CPImageState::OnInlineImageData() { m_Parse->ReadInlineImage(); }

void iCPDF_CPImageState::OnEndInlineImage()
{
    m_Parse->SetPendingAction(&iCPDF_ContentParserState::DropInlineImage);
    m_Parse->m_CurrentState = m_Parse->m_PageState.get();
}

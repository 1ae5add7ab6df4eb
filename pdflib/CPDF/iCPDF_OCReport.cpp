#include "CPDF/iCPDF_OCReport.h"

iCPDF_OCReport::~iCPDF_OCReport()
{
    if (m_Target)
        *m_Target = m_Text.str();
}

std::ostream& iCPDF_OCReport::AddMessage(const std::string& text)
{
    if (!m_Empty)
        m_Text << "\n";
    m_Empty = false;
    m_Text << text;
    return m_Text;
}

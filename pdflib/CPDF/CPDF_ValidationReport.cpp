#include "CPDF/CPDF_ValidationReport.h"

CPDF_ValidationReport::CPDF_ValidationReport(std::string* target) : m_Target(target) {}

CPDF_ValidationReport::~CPDF_ValidationReport()
{
    if (m_Target)
        *m_Target = m_Text.str();
}

std::ostream& CPDF_ValidationReport::AddMessage(const std::string& start)
{
    const std::string::size_type length = static_cast<std::string::size_type>(m_Text.tellp());
    if (length != m_Mark) {
        m_Text << '\n';
        m_Mark = length + 1;
    }
    m_Text << start;
    return m_Text;
}

bool CPDF_ValidationReport::IsEmpty() const
{
    return m_Text.str().empty();
}

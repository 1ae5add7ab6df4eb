#include "CPDF/gstate/CPDF_HalftoneCore.h"

#include "CPDF/CPDF_PdfKeys.h"

CPDF_HalftoneCore::~CPDF_HalftoneCore() = default;

std::string CPDF_HalftoneCore::GetHalftoneName() const
{
    GLOB_Object name;
    if (m_Object.GetType() != GLOB_TypeDict && m_Object.GetType() != GLOB_TypeStream)
        return std::string();
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, CPDF_PdfKeyHalftoneName, name) ||
        name.GetType() != GLOB_TypeString)
        return std::string();
    return name.GetText();
}

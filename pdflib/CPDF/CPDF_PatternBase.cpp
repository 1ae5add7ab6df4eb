#include "CPDF/CPDF_PatternBase.h"

#include "CPDF/CPDF_PdfKeys.h"

CPDF_PatternBase::~CPDF_PatternBase() = default;

int32_t CPDF_PatternBase::GetPatternType() const
{
    return m_Object.GetRequiredInteger(CPDF_PdfKeyPatternType);
}

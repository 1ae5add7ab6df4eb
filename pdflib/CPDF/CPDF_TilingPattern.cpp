#include "CPDF/CPDF_TilingPattern.h"

#include "CPDF/CPDF_PdfKeys.h"

bool CPDF_TilingPattern::IsColored() const
{
    return GetPaintType() == 1;
}

int32_t CPDF_TilingPattern::GetPaintType() const
{
    return GetObject().GetRequiredInteger(CPDF_PdfKeyPaintType);
}

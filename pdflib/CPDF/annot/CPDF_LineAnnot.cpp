#include "CPDF/annot/CPDF_LineAnnot.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"

CPDF_LineAnnot::CPDF_LineAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, double x1, double y1, double x2, double y2,
                               const char* flag)
    : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeyLine);
    GLOB_Object line = doc.NewArray(4, false);
    const double values[4] = {x1, y1, x2, y2};
    for (int32_t i = 0; i < 4; ++i)
        iCPDF_ArrayPut(line, i, doc.NewReal(values[i]));
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyL, line);
}

CPDF_LineAnnot::~CPDF_LineAnnot() = default;

CPDF_Border CPDF_LineAnnot::GetBorderStyle() const
{
    return CPDF_Border(GetDict().Get(CPDF_PdfKeyBS));
}

void CPDF_LineAnnot::SetBorderStyle(CPDF_Border border) const
{
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyBS, GLOB_GetObjectMember0(border));
}

bool CPDF_IsLineAnnot(const GLOB_Object& object)
{
    if (!CPDF_IsAnnotationDict(object) || !object.HasSubtype(CPDF_PdfKeyLine))
        return false;
    GLOB_Object line;
    return iCPDF_GetIfKnown(object, CPDF_PdfKeyL, line) && iCPDF_IsArray(line) && iCPDF_ArrayLength(line) == 4;
}

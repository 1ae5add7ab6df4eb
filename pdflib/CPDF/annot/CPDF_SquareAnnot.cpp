#include "CPDF/annot/CPDF_SquareAnnot.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

CPDF_SquareAnnot::CPDF_SquareAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeySquare);
}

CPDF_SquareAnnot::~CPDF_SquareAnnot() = default;

CPDF_Border CPDF_SquareAnnot::GetBorderStyle() const
{
    return CPDF_Border(GetDict().Get(CPDF_PdfKeyBS));
}

void CPDF_SquareAnnot::SetBorderStyle(CPDF_Border border) const
{
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyBS, GLOB_GetObjectMember0(border));
}

bool CPDF_IsSquareAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype(CPDF_PdfKeySquare);
}

#include "CPDF/CPDF_SquareAnnot.h"

#include "CPDF/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

CPDF_SquareAnnot::CPDF_SquareAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName("Subtype", "Square");
}

CPDF_SquareAnnot::~CPDF_SquareAnnot() = default;

CPDF_Border CPDF_SquareAnnot::GetBorderStyle() const
{
    return CPDF_Border(GetDict().Get("BS"));
}

void CPDF_SquareAnnot::SetBorderStyle(CPDF_Border border) const
{
    iCPDF_DictPut(GetDict(), "BS", GLOB_GetObjectMember0(border));
}

bool CPDF_IsSquareAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype("Square");
}

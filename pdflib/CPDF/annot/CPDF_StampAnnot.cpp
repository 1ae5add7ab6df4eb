#include "CPDF/annot/CPDF_StampAnnot.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

CPDF_StampAnnot::CPDF_StampAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeyStamp);
}

CPDF_StampAnnot::~CPDF_StampAnnot() = default;

bool CPDF_IsStampAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype(CPDF_PdfKeyStamp);
}

#include "CPDF/annot/CPDF_TextAnnot.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

CPDF_TextAnnot::CPDF_TextAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeyText);
}

CPDF_TextAnnot::~CPDF_TextAnnot() = default;

bool CPDF_IsTextAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype(CPDF_PdfKeyText);
}

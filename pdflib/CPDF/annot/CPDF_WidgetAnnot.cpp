#include "CPDF/annot/CPDF_WidgetAnnot.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

CPDF_WidgetAnnot::CPDF_WidgetAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeyWidget);
}

CPDF_WidgetAnnot::~CPDF_WidgetAnnot() = default;

void CPDF_WidgetAnnot::SetFieldType(const std::string& type) const { PutName(CPDF_PdfKeyFT, type); }
void CPDF_WidgetAnnot::SetFieldName(const std::string& name) const { PutString(CPDF_PdfKeyT, name); }

void CPDF_WidgetAnnot::SetFieldFlags(int32_t flags) const
{
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyFf, GetDict().GetDoc().NewInteger(flags));
}

bool CPDF_IsWidgetAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype(CPDF_PdfKeyWidget);
}

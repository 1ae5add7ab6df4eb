#include "CPDF/CPDF_WidgetAnnot.h"

#include "CPDF/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

CPDF_WidgetAnnot::CPDF_WidgetAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName("Subtype", "Widget");
}

CPDF_WidgetAnnot::~CPDF_WidgetAnnot() = default;

void CPDF_WidgetAnnot::SetFieldType(const std::string& type) const { PutName("FT", type); }
void CPDF_WidgetAnnot::SetFieldName(const std::string& name) const { PutString("T", name); }

void CPDF_WidgetAnnot::SetFieldFlags(int32_t flags) const
{
    iCPDF_DictPut(GetDict(), "Ff", GetDict().GetDoc().NewInteger(flags));
}

bool CPDF_IsWidgetAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype("Widget");
}

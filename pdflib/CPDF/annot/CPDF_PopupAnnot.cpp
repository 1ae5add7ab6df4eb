#include "CPDF/annot/CPDF_PopupAnnot.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_PopupAnnot::CPDF_PopupAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeyPopup);
}

CPDF_PopupAnnot::~CPDF_PopupAnnot() = default;

CPDF_AnnotBase CPDF_PopupAnnot::GetParent() const
{
    return CPDF_AnnotBase(GetDict().Get(CPDF_PdfKeyParent));
}

void CPDF_PopupAnnot::SetParent(const CPDF_AnnotBase& parent) const
{
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyParent, GLOB_GetObjectMember4(parent));
}

bool CPDF_PopupAnnot::IsOpen() const
{
    GLOB_Object open;
    if (!iCPDF_GetIfKnown(GetDict(), CPDF_PdfKeyOpen, open) || open.GetType() != GLOB_TypeBoolean)
        return false;
    return open.GetImpl()->BooleanValue(open);
}

void CPDF_PopupAnnot::SetOpen(bool open) const
{
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyOpen, GLOB_NewDefaultDocBoolean(open, false));
}

void CPDF_PopupAnnot::RemoveOpen() const
{
    GetDict().GetImpl()->DictRemove(GetDict(), CPDF_PdfKeyOpen);
}

bool CPDF_IsPopupAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype(CPDF_PdfKeyPopup);
}

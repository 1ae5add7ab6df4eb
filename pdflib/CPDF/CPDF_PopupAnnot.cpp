#include "CPDF/CPDF_PopupAnnot.h"

#include "CPDF/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_PopupAnnot::CPDF_PopupAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag) : CPDF_AnnotBase(doc, rect, flag)
{
    PutName("Subtype", "Popup");
}

CPDF_PopupAnnot::~CPDF_PopupAnnot() = default;

CPDF_AnnotBase CPDF_PopupAnnot::GetParent() const
{
    return CPDF_AnnotBase(GetDict().Get("Parent"));
}

void CPDF_PopupAnnot::SetParent(const CPDF_AnnotBase& parent) const
{
    iCPDF_DictPut(GetDict(), "Parent", GLOB_GetObjectMember4(parent));
}

bool CPDF_PopupAnnot::IsOpen() const
{
    GLOB_Object open;
    if (!iCPDF_GetIfKnown(GetDict(), "Open", open) || open.GetType() != GLOB_TypeBoolean)
        return false;
    return open.GetImpl()->BooleanValue(open);
}

void CPDF_PopupAnnot::SetOpen(bool open) const
{
    iCPDF_DictPut(GetDict(), "Open", GLOB_NewDefaultDocBoolean(open, false));
}

void CPDF_PopupAnnot::RemoveOpen() const
{
    GetDict().GetImpl()->DictRemove(GetDict(), "Open");
}

bool CPDF_IsPopupAnnot(const GLOB_Object& object)
{
    return CPDF_IsAnnotationDict(object) && object.HasSubtype("Popup");
}

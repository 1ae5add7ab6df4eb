#include "CPDF/document/CPDF_PageAnnotations.h"

#include "CPDF/annot/CPDF_Annot.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"

namespace {

bool GetAnnots(const GLOB_Object& page, GLOB_Object& annots)
{
    return iCPDF_GetIfKnown(page, CPDF_PdfKeyAnnots, annots) && iCPDF_IsArray(annots);
}

bool HasName(const GLOB_Object& dict, const std::string& name)
{
    GLOB_Object entry;
    return iCPDF_GetIfKnown(dict, CPDF_PdfKeyName, entry) && entry.GetType() == GLOB_TypeName &&
           entry.GetNameValue() == name;
}

}  // namespace

void CPDF_AddAnnotation(const GLOB_Object& page, const CPDF_AnnotBase& annot)
{
    GLOB_Object annots;
    if (!GetAnnots(page, annots)) {
        annots = page.GetDoc().NewArray(0, true);
        iCPDF_DictPut(page, CPDF_PdfKeyAnnots, annots);
    }
    iCPDF_ArrayPut(annots, iCPDF_ArrayLength(annots), GLOB_GetObjectMember4(annot));
}

bool CPDF_FindAnnotationByName(const GLOB_Object& page, const std::string& name, GLOB_Object& out)
{
    GLOB_Object annots;
    if (!GetAnnots(page, annots))
        return false;
    const int32_t n = iCPDF_ArrayLength(annots);
    for (int32_t i = 0; i < n; ++i) {
        const CPDF_Annot annot(annots.GetAt(i));
        if (HasName(annot.GetDict(), name)) {
            out = annot.GetDict();
            return true;
        }
    }
    return false;
}

void CPDF_RemoveAnnotationByName(const GLOB_Object& page, const std::string& name)
{
    GLOB_Object annots;
    if (!GetAnnots(page, annots))
        return;
    const int32_t n = iCPDF_ArrayLength(annots);
    for (int32_t i = 0; i < n; ++i) {
        if (HasName(annots.GetAt(i), name)) {
            annots.GetImpl()->ArrayRemove(annots, i);
            return;
        }
    }
}

void CPDF_Page::AddAnnotation(const CPDF_AnnotBase& annot) const { CPDF_AddAnnotation(GetDict(), annot); }

bool CPDF_Page::FindAnnotationByName(const std::string& name, GLOB_Object& out) const
{
    return CPDF_FindAnnotationByName(GetDict(), name, out);
}

void CPDF_Page::RemoveAnnotationByName(const std::string& name) const
{
    CPDF_RemoveAnnotationByName(GetDict(), name);
}
